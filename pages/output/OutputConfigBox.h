#pragma once

#include "controls/PagePart.h"
#include "device/OutputChannel.h"

#include <QPointer>
#include <QPushButton>
#include <QRect>

class QComboBox;
class QLabel;

// One output channel's button in the channel strip: painted "CH01".."CH16", a link icon
// in its top right corner and, at its foot on the last channels, "SW CONTROL". The
// selected (checked) box always counts as linked.
class OutputConfigBox final : public QPushButton, public PagePart
{
    Q_OBJECT

public:
    void syncDisplay() override { doSpeakerTypeChanged(); }
    // Margins and the SW CONTROL font go by the device's output count.
    void deviceChanged() override { resizeContents(); }
    explicit OutputConfigBox(OutputChannel* channel);
    // The name of a speaker type as the box's hidden type selector shows it, translated
    // in this box's own context.
    static QString typeName(int code);

    OutputChannel* channel() const { return m_channel; }
    QPushButton* swControlButton() const { return m_selBtn; }
    // Where the link icon is drawn and clicked, in box coordinates.
    QRect linkArea() const { return m_linkArea; }

    void setLinked(bool linked);
    bool isLinked() const;
    void retranslateUi();
    void resizeContents() override;

signals:
    void linkStateChanged();

public slots:
    void doSpeakerTypeChanged();
    void doSelBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool inLinkArea(const QPointF& pos) const;

    // The facade owns the handle and may go first at shutdown, while a language change
    // can still reach the box.
    QPointer<OutputChannel> m_channel;
    const int m_channelId;
    QLabel* m_caption;
    QComboBox* m_typeBox;
    QPushButton* m_selBtn;
    QRect m_linkArea;
    bool m_linked = false;
};
