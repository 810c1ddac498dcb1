/*
 * Paints a grid with a distance marker and bar per channel, and holds the gain pad that starts the
 * delay and phase test. The pad, the markers and the painting take their places from the same
 * BoxLayout, so they line up. placeMarkers() reads the channels' test distances and requests a
 * repaint, and paintEvent() draws the bars from the markers' geometry. New distances therefore
 * show only after placeMarkers() has run again.
 */
#include "pages/output/SpeakerTestBox.h"

#include "controls/DesignScale.h"
#include "controls/Slider.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

SpeakerTestBox::SpeakerTestBox(QWidget* parent)
    : QFrame(parent)
    , m_pad(new QFrame(this))
    , m_padLayout(new QVBoxLayout(m_pad))
    , m_gain(new QLabel(m_pad))
    , m_value(new QLabel(m_pad))
    , m_slider(new Slider(m_pad))
    , m_start(new QPushButton(m_pad))
{
    // The index in m_markers is the channel number, which placeMarkers() uses to look up the
    // channel.
    for (int i = 0; i < DataManager::ChannelCount; ++i) {
        auto* marker = new QPushButton(this);
        marker->setObjectName(QStringLiteral("Speaker"));
        m_markers << marker;
    }

    m_pad->setObjectName(QStringLiteral("GainVolumePad"));
    m_gain->setObjectName(QStringLiteral("GainLabel"));
    m_start->setObjectName(QStringLiteral("StartButton"));
    m_gain->setAlignment(Qt::AlignCenter);
    m_value->setAlignment(Qt::AlignCenter);
    m_slider->setTicksVisible(false);
    m_slider->setGroovePixmap(QPixmap(QStringLiteral("://images/gain-slider-backgrund.png")));
    m_slider->setHandlePixmap(QPixmap(QStringLiteral("://images/gain-slider-handle.png")));
    m_slider->setPagePixmaps(QPixmap(), QPixmap(QStringLiteral("://images/gain-slider-subpage.png")));
    m_padLayout->addWidget(m_gain);
    m_padLayout->addWidget(m_value);
    // The stretch of 1 gives the slider the height that the labels and the button leave over.
    m_padLayout->addWidget(m_slider, 1);
    m_padLayout->addWidget(m_start);

    connect(m_slider, &Slider::valueChanged, this, &SpeakerTestBox::doSliderValueChanged);
    connect(m_start, &QPushButton::clicked, this, &SpeakerTestBox::startTest);
    // Set after the connection above, so the change also reaches the value label.
    m_slider->setValue(50);

    retranslateUi();
    resizeContents();
}

SpeakerTestGeometry::BoxLayout SpeakerTestBox::boxLayout() const
{
    // Worked out from the current size and ratios on each call; nothing is cached that could go
    // stale after a resize.
    return SpeakerTestGeometry::boxLayout(size(), WindowScale::hRatio(), WindowScale::vRatio());
}

void SpeakerTestBox::placeMarkers()
{
    const SpeakerTestGeometry::BoxLayout layout = boxLayout();
    const DataManager* facade = DataManager::instance();
    for (int h = 0; h < m_markers.size(); ++h) {
        const OutputChannel* channel = facade ? facade->channel(h) : nullptr;
        // A missing channel counts as distance 0, so its marker still gets a defined place.
        const double metres = channel ? channel->testDistance() : 0.0;
        m_markers[h]->setGeometry(SpeakerTestGeometry::markerRect(layout, h, metres));
    }
    // The bars are painted by the box and not by the markers, so moving the markers calls for a
    // repaint of the box.
    update();
}

void SpeakerTestBox::resizeContents()
{
    m_padLayout->setContentsMargins(DesignScale::width(5), DesignScale::height(6), DesignScale::width(5),
                                    DesignScale::height(8));
    m_padLayout->setSpacing(DesignScale::height(5));
    const QFont font = DesignScale::font(12);
    m_gain->setFont(font);
    m_value->setFont(font);
    m_start->setFont(font);
    m_start->setMinimumHeight(DesignScale::height(20));
    m_slider->setHandleMargins(-DesignScale::width(6), -DesignScale::height(4), -DesignScale::width(6),
                               -DesignScale::height(4));
    // The pad is in no layout of the box, so it is placed by hand here and in resizeEvent().
    m_pad->setGeometry(boxLayout().pad);
    placeMarkers();
}

void SpeakerTestBox::doSliderValueChanged(double v) { m_value->setText(QString::number(v)); }

void SpeakerTestBox::startTest()
{
    // The test takes the slider's value at the moment of the click; without a facade the click
    // does nothing.
    if (DataManager* facade = DataManager::instance())
        facade->startDelayPhaseTest(m_slider->value());
}

void SpeakerTestBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_pad->setGeometry(boxLayout().pad);
    placeMarkers();
}

void SpeakerTestBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const SpeakerTestGeometry::BoxLayout layout = boxLayout();
    QPainter p(this);

    p.setPen(QColor(0, 0, 0, 40));
    // The lines end where the last column ends, counted from columnWidth, and not at the right
    // edge of inner. The vertical lines do the same with the rows.
    for (int y : SpeakerTestGeometry::rowLines(layout))
        p.drawLine(layout.inner.left(), y, layout.inner.left() + layout.columnWidth * SpeakerTestGeometry::Columns, y);
    for (int x : SpeakerTestGeometry::columnLines(layout))
        p.drawLine(x, layout.inner.top(), x, layout.inner.top() + layout.rowHeight * SpeakerTestGeometry::Rows);

    p.setRenderHint(QPainter::Antialiasing);
    // Without this the bars would be outlined with the grid's pen.
    p.setPen(Qt::NoPen);
    const double radius = 4 * WindowScale::vRatio();
    // Child widgets are painted after their parent, so bands and bars lie beneath the marker
    // buttons.
    for (int h = 0; h < m_markers.size(); ++h) {
        p.fillRect(SpeakerTestGeometry::rowBand(layout, h), QColor(0, 0, 0, 30));
        p.setBrush(QColor(147, 21, 246));
        p.drawRoundedRect(SpeakerTestGeometry::markerBar(layout, m_markers[h]->geometry(), h), radius, radius);
    }

    // Drawn last, so the shade covers the grid and bars behind the pad, while the pad, a child
    // widget, stays on top. With the pad's centre at x 300 and a band 120 wide, it starts clear at
    // 240, is solid black at 300 and fades out again towards 360.
    const int bandWidth = DesignScale::width(120);
    const QRect band(layout.pad.center().x() - bandWidth / 2, 0, bandWidth, height());
    QLinearGradient shade(band.topLeft(), band.topRight());
    shade.setColorAt(0, Qt::transparent);
    shade.setColorAt(0.5, Qt::black);
    shade.setColorAt(1, Qt::transparent);
    p.fillRect(band, shade);
}

void SpeakerTestBox::retranslateUi()
{
    m_gain->setText(tr("GAIN"));
    m_start->setText(tr("Start"));
}

void SpeakerTestBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}
