/*
 * Paints one channel's numbered key and sets it in a row with the delay, phase and group controls.
 * The panel keeps no device values: it gives the channel index to each part at construction, then
 * passes syncDisplay and resizeContents on to them. Fixed sizes are worked out only in
 * resizeContents, so a new scale shows after that call.
 */
#include "pages/output/OutputChnPanel.h"

#include "controls/DesignScale.h"
#include "pages/output/DelayGroup.h"
#include "pages/output/DelaySlider.h"
#include "pages/output/DelaySpinBox.h"
#include "pages/output/PhaseBtn.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

OutputChnBtn::OutputChnBtn(int channel, QWidget* parent)
    : QPushButton(parent)
    , m_channel(channel)
{
    resizeContents();
}

void OutputChnBtn::resizeContents()
{
    const int width = DesignScale::width(26);
    // In the 26 by 42 key the panel sets, the tag takes heights 0 to 12 and the number 20 to 38.
    m_tagRect = QRect(0, 0, width, DesignScale::height(12));
    m_numberRect = QRect(0, DesignScale::height(20), width, DesignScale::height(18));
    update();
}

void OutputChnBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(51, 51, 51));
    p.setBrush(QColor(222, 222, 222));
    p.drawRoundedRect(rect(), 5, 5);
    p.setFont(DesignScale::font(8));
    p.drawText(m_tagRect, Qt::AlignCenter, tr("CH."));
    p.setFont(DesignScale::font(15));
    // Channels count from zero, so channel 0 is painted as 1.
    p.drawText(m_numberRect, Qt::AlignCenter, QString::number(m_channel + 1));
}

void OutputChnBtn::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // The text is translated while painting, so a repaint is enough.
    if (event->type() == QEvent::LanguageChange)
        update();
}

OutputChnPanel::OutputChnPanel(int channel, QWidget* parent)
    : QFrame(parent)
    , m_channel(channel)
    , m_tag(new OutputChnBtn(channel))
    , m_slider(new DelaySlider(channel))
    , m_spinBox(new DelaySpinBox(channel))
    , m_phase(new PhaseBtn(channel))
    , m_group(new DelayGroup(channel))
    , m_bg(new QFrame(this))
{
    m_bg->setObjectName(QStringLiteral("Bg"));
    // The parts start without a parent; adding them to an installed layout hands them to m_bg, and
    // the group buttons to the panel.
    auto* bgRow = new QHBoxLayout(m_bg);
    bgRow->setContentsMargins(0, 0, 0, 0);
    bgRow->addWidget(m_tag);
    bgRow->addWidget(m_slider);
    bgRow->addWidget(m_spinBox);
    bgRow->addWidget(m_phase);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_bg);
    row->addWidget(m_group);
    resizeContents();
}

void OutputChnPanel::syncDisplay()
{
    m_tag->update();
    m_slider->syncDisplay();
    m_spinBox->syncDisplay();
    m_phase->syncDisplay();
    m_group->syncDisplay();
}

void OutputChnPanel::resizeContents()
{
    m_tag->setFixedSize(DesignScale::size({26, 42}));
    m_slider->setFixedSize(DesignScale::size({236, 42}));
    m_spinBox->setFixedSize(DesignScale::size({59, 42}));
    m_phase->setFixedSize(DesignScale::size({59, 42}));
    m_group->setFixedSize(DesignScale::size({110, 50}));
    m_tag->resizeContents();
    m_slider->resizeContents();
    m_spinBox->resizeContents();
    m_phase->resizeContents();
    m_group->resizeContents();
    // 62 leaves 12 units over the tallest part, the group buttons at 50.
    setFixedHeight(DesignScale::height(62));
}
