#pragma once

#include "device/HidTransport.h"
#include "support/device/ScopedHidBackend.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

// A minimal HidBackend for the port's open and close rules: a set of attached
// (vendor, product) ids, a log of every open attempt and a count of transports
// still alive. Transports answer string descriptors and record writes; reads
// return nothing once their time-out has passed. Every HidPort opens through it while
// it lives. For a device that answers commands use the simulated device.
class FakeHidBackend : public HidBackend
{
public:
    FakeHidBackend();
    ~FakeHidBackend() override;

    void attach(int vid, int pid);
    void detach(int vid, int pid);

    // Descriptors every transport opened from now on reports.
    void setStrings(const QString& manufacturer, const QString& product, const QString& serial);
    // When set, every descriptor read fails with -1.
    void setStringsFail(bool fail);

    std::unique_ptr<HidTransport> open(unsigned short vid, unsigned short pid) override;

    // (vid, pid) of every call to open, answered or not, in order.
    const QList<QPair<int, int>>& attempts() const { return m_attempts; }
    int attemptCount() const { return m_attempts.size(); }
    void clearAttempts() { m_attempts.clear(); }
    // Transports opened and not yet destroyed.
    int openTransports() const { return *m_live; }
    // Bytes handed to write() by every transport, in order.
    const QList<QByteArray>& writes() const { return *m_writes; }

private:
    QSet<QPair<int, int>> m_attached;
    QList<QPair<int, int>> m_attempts;
    QString m_manufacturer;
    QString m_product;
    QString m_serial;
    bool m_stringsFail = false;
    // Shared with the transports, which may outlive a test's expectations of order.
    std::shared_ptr<int> m_live;
    std::shared_ptr<QList<QByteArray>> m_writes;
    ScopedHidBackend m_installed{*this}; // last: the first to go
};
