/*
 * Draws one channel's number and colour square around a child button. The painted parts and the
 * button share the row's width, so placeButton() and paintEvent() have to agree on their
 * distances. The button's click is passed on as the row's own signal, which makes the row, not the
 * button, the sender that a receiver sees.
 */
#include "pages/measure/FrequencyScanBox.h"

#include "controls/ChannelColor.h"
#include "controls/DesignScale.h"
#include "device/OutputChannel.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

FrequencyScanBox::FrequencyScanBox(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_start(new QPushButton(this))
{
    connect(m_start, &QPushButton::clicked, this, &FrequencyScanBox::startClicked);
    resizeContents();
}

void FrequencyScanBox::setChannel(OutputChannel* channel)
{
    // The pointer is guarded: once the channel object is deleted it reads as null, and
    // paintEvent() then draws no number or square.
    m_channel = channel;
    update();
}

void FrequencyScanBox::resizeContents()
{
    setMinimumWidth(DesignScale::width(90));
    QFont font = DesignScale::font(13);
    font.setBold(true);
    setFont(font);
    m_start->setFont(font);
    placeButton();
}

void FrequencyScanBox::placeButton()
{
    // The 34 on the left and 17 on the right keep the button off the painted parts. At a ratio of
    // 1 and a width of 120 it covers 34 to 103, between the number's box (3 to 28) and the square
    // centred at 113. On a very narrow row the width stops at 0 instead of going negative.
    const int left = DesignScale::width(34);
    const int right = width() - DesignScale::width(17);
    m_start->setGeometry(left, 0, qMax(0, right - left), height());
}

void FrequencyScanBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeButton();
}

void FrequencyScanBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_channel)
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    const int margin = DesignScale::height(2);
    const QRect number(DesignScale::width(3), margin, DesignScale::width(25), height() - 2 * margin);
    painter.drawText(number, Qt::AlignRight | Qt::AlignVCenter, QString::number(m_channel->id + 1));
    const int dot = DesignScale::height(5);
    const QPoint centre(width() - DesignScale::width(7), height() / 2);
    painter.fillRect(QRect(centre.x() - dot / 2, centre.y() - dot / 2, dot, dot), channelColor(m_channel->id));
}

void FrequencyScanBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_start->setText(tr("Start"));
    QFrame::changeEvent(event);
}
