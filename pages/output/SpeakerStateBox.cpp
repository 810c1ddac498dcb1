/*
 * Shows one channel's test result on a card whose buttons serve as read-outs. setChannel() binds
 * the channel and picks the side but leaves the readings alone, so syncDisplay() has to follow it.
 * The children are in no Qt layout: a change of size, side or window ratio must end in
 * layoutChildren(), which takes their rectangles from SpeakerTestGeometry.
 */
#include "pages/output/SpeakerStateBox.h"

#include "controls/DesignScale.h"
#include "controls/WindowScale.h"
#include "device/OutputChannel.h"
#include "pages/output/SpeakerTestGeometry.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// A button that shows a value: no clicks (it would toggle the polarity) and no focus (a
// key would).
QPushButton* readOut(QWidget* parent, const QString& objectName)
{
    auto* button = new QPushButton(parent);
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

SpeakerStateBox::SpeakerStateBox(QWidget* parent)
    : QFrame(parent)
    , m_chButton(readOut(this, QStringLiteral("CHButton")))
    , m_number(new QLabel(this))
    , m_delay(readOut(this, QStringLiteral("Delay")))
    , m_distance(readOut(this, QStringLiteral("Distance")))
    , m_polarity(readOut(this, QString()))
    , m_delayUnit(new QLabel(this))
    , m_distanceUnit(new QLabel(this))
{
    // setChecked() has no effect on a button that is not checkable, and syncDisplay() uses the
    // checked state to mark a normal result.
    m_polarity->setCheckable(true);
    m_number->setAlignment(Qt::AlignCenter);
    m_delayUnit->setAlignment(Qt::AlignCenter);
    m_distanceUnit->setAlignment(Qt::AlignCenter);
    retranslateUi();
    resizeContents();
}

void SpeakerStateBox::setChannel(OutputChannel* channel)
{
    m_channel = channel;
    // Id 0 is numbered 01 and stands left, id 1 is 02 and stands right. Without a channel the card
    // counts as left and its number is blank.
    m_left = !channel || channel->id % 2 == 0;
    m_number->setText(channel ? QString::asprintf("%02d", channel->id + 1) : QString());
    layoutChildren();
}

void SpeakerStateBox::syncDisplay()
{
    // Without a channel the texts of the last result stay as they are.
    if (!m_channel)
        return;
    m_delay->setText(QString::number(m_channel->testDelay(), 'f', 1));
    m_distance->setText(QString::number(m_channel->testDistance(), 'f', 1));
    // The comparison is exact: 0.0 alone gives a checked "N", and a reading of 180 gives an
    // unchecked "R".
    const bool normal = m_channel->testPolarity() == 0.0;
    m_polarity->setChecked(normal);
    m_polarity->setText(normal ? QStringLiteral("N") : QStringLiteral("R"));
}

void SpeakerStateBox::resizeContents()
{
    setMinimumWidth(DesignScale::width(226));
    m_chButton->setFont(DesignScale::font(8));
    m_number->setFont(DesignScale::font(18));
    m_delay->setFont(DesignScale::font(14));
    m_distance->setFont(DesignScale::font(14));
    m_delayUnit->setFont(DesignScale::font(12));
    m_distanceUnit->setFont(DesignScale::font(12));
    m_polarity->setFont(DesignScale::font(11));
    // The cells depend on the window ratios as well as on the size, so they are placed again even
    // if the card itself does not resize.
    layoutChildren();
}

void SpeakerStateBox::layoutChildren()
{
    const SpeakerTestGeometry::CardSlots cells =
        SpeakerTestGeometry::cardSlots(size(), m_left, WindowScale::hRatio(), WindowScale::vRatio());
    m_chButton->setGeometry(cells.channelButton);
    m_number->setGeometry(cells.number);
    m_delay->setGeometry(cells.delayButton);
    m_delayUnit->setGeometry(cells.delayUnit);
    m_distance->setGeometry(cells.distanceButton);
    m_distanceUnit->setGeometry(cells.distanceUnit);
    m_polarity->setGeometry(cells.polarity);
}

void SpeakerStateBox::retranslateUi()
{
    m_chButton->setText(tr("CH"));
    m_delayUnit->setText(tr("ms"));
    m_distanceUnit->setText(tr("M"));
}

void SpeakerStateBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutChildren();
}

void SpeakerStateBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}
