/*
 * Acts as the device side of a firmware update: it reboots into a loader, reports ready, collects
 * image chunks, answers a checksum request and records the closing command. Handlers installed by
 * the constructor keep their state in SimDevice blocks under a prefix, so the remote and the
 * direct variant do not mix. The accessors read those blocks back for a test's checks, and the
 * setters switch on faulty behaviour.
 */
#include "support/device/SimFirmware.h"

#include "support/device/SimDevice.h"
#include "support/device/SimWords.h"

#include <QMetaObject>
#include <QtEndian>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int MaxImage = 4 << 20;
constexpr int LeaveAfterMs = 50; // real ms from the reboot answer to the removal

using W = SimWords;
quint32 word(const QByteArray& b, int at) { return W::word(b, at); }
QByteArray wordBytes(quint32 v) { return W::bytes(v); }

} // namespace

quint32 SimFirmware::sum(const QByteArray& bytes)
{
    // Adds up whole 32-bit words with wrap-around. One to three bytes at the end are left out: of
    // 10 bytes, only the first 8 count.
    quint32 s = 0;
    for (int i = 0; i + 4 <= bytes.size(); i += 4)
        s += word(bytes, i);
    return s;
}

SimFirmware::SimFirmware(SimDevice& sim, bool remote, int reenumerateMs)
    : m_sim(sim)
    , m_prefix(remote ? QStringLiteral("remote.") : QStringLiteral("fw."))
{
    const quint32 base = remote ? 0x60000100 : 0x60000000;
    // The same five commands sit one code lower relative to the base in the remote set: ready is
    // 0x60000005 directly and 0x60000104 remotely.
    const quint32 data = remote ? base : base + 1, finish = remote ? base + 1 : base + 2,
                  verify = remote ? base + 2 : base + 3, reset = remote ? base + 3 : base + 4,
                  ready = remote ? base + 4 : base + 5;
    SimDevice* s = &sim;
    const QString p = m_prefix;
    auto flag = [s, p](const char* name) { return word(s->block(p + QLatin1String(name)), 0) != 0; };
    s->setBlock(p + QStringLiteral("loader"), wordBytes(0));
    s->setBlock(p + QStringLiteral("image"), QByteArray());
    s->setBlock(p + QStringLiteral("total"), wordBytes(0));
    s->setBlock(p + QStringLiteral("bad"), wordBytes(0));

    // The reboot: answered first, then the device leaves the bus (once the host has had
    // time to take the answer) and comes back with its loader running. Removal and
    // arrival run in the test thread, as a hot-plug would.
    QObject* context = this;
    s->setHandler(reset, [s, p, context, reenumerateMs](SimDevice::Exchange&) {
        s->setBlock(p + QStringLiteral("image"), QByteArray());
        QMetaObject::invokeMethod(
            context,
            [s, p, context, reenumerateMs] {
                // The object as context drops a pending timer when it is destroyed. With
                // reenumerateMs at 200 the device is back about 250 ms after the queued call runs.
                QTimer::singleShot(LeaveAfterMs, context, [s, p, context, reenumerateMs] {
                    s->remove();
                    QTimer::singleShot(reenumerateMs, context, [s, p] {
                        // Set before attach(), so that a host asking at once finds the loader
                        // running.
                        s->setBlock(p + QStringLiteral("loader"), wordBytes(1));
                        s->attach();
                    });
                });
            },
            Qt::QueuedConnection);
    });
    s->setHandler(ready, [flag](SimDevice::Exchange& x) {
        if (!flag("loader") || flag("neverReady"))
            x.silent = true;
        else
            x.answer.replace(0, 6, QByteArray("READY\0", 6));
    });
    s->setHandler(data, [s, p](SimDevice::Exchange& x) {
        const quint32 count = word(x.payload, 4);
        const quint32 total = word(x.payload, 40);
        // A stored total of zero means no chunk has come yet, so the first one may announce any
        // total. A chunk with both faults counts once.
        if (count > 8
            || (word(s->block(p + QStringLiteral("total")), 0)
                && total != word(s->block(p + QStringLiteral("total")), 0)))
            s->setBlock(p + QStringLiteral("bad"), wordBytes(word(s->block(p + QStringLiteral("bad")), 0) + 1));
        s->setBlock(p + QStringLiteral("total"), wordBytes(total));
        s->editBlock(p + QStringLiteral("image"),
                     [&x](QByteArray& image) { SimDevice::takeChunk(x, image, MaxImage, 8); });
        x.answer.replace(0, 8, x.payload.left(8)); // the count as asked, even a wrong one
    });
    s->setHandler(verify, [s, p, flag](SimDevice::Exchange& x) {
        s->setBlock(p + QStringLiteral("verify"), x.payload.left(28));
        const QByteArray image = s->block(p + QStringLiteral("image")).left(int(word(x.payload, 8)));
        // Covers only the length given at byte 8 of the request, not everything received.
        quint32 crc = sum(image);
        if (flag("wrongChecksum"))
            crc ^= 0x00010000;
        x.answer.replace(0, 28, x.payload.left(28));
        // Must follow the echo of the request, which would overwrite the checksum.
        x.answer.replace(12, 4, wordBytes(crc));
    });
    s->setHandler(finish,
                  [s, p](SimDevice::Exchange& x) { s->setBlock(p + QStringLiteral("finish"), x.payload.left(28)); });
}

void SimFirmware::setNeverReady(bool on) { m_sim.setBlock(m_prefix + QStringLiteral("neverReady"), wordBytes(on)); }

void SimFirmware::setWrongChecksum(bool on)
{
    m_sim.setBlock(m_prefix + QStringLiteral("wrongChecksum"), wordBytes(on));
}

QByteArray SimFirmware::received() const
{
    const QByteArray image = m_sim.block(m_prefix + QStringLiteral("image"));
    const QByteArray rec = verifyRecord();
    // Once a verify request has come, its length cuts off surplus bytes from the chunks.
    return rec.isEmpty() ? image : image.left(int(word(rec, 8)));
}

quint32 SimFirmware::announcedTotal() const { return word(m_sim.block(m_prefix + QStringLiteral("total")), 0); }

int SimFirmware::badChunks() const { return int(word(m_sim.block(m_prefix + QStringLiteral("bad")), 0)); }

QByteArray SimFirmware::verifyRecord() const { return m_sim.block(m_prefix + QStringLiteral("verify")); }

QByteArray SimFirmware::finishRecord() const { return m_sim.block(m_prefix + QStringLiteral("finish")); }
