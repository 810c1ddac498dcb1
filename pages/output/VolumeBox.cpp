/*
 * Shows one master level and sends the user's changes to it. Dragging, the wheel and typing all
 * end in the percent field, whose valueChanged signal leads through doEditValueChanged() to
 * applyPercent() and the DataManager. syncDisplay() goes the other way, from the device to the
 * controls, with their signals blocked. The mouse and paint handlers share the bar rectangle and
 * scale that resizeEvent() computes.
 */
#include "pages/output/VolumeBox.h"

#include "controls/DesignScale.h"
#include "controls/DoubleSpinBox.h"
#include "controls/WheelSteps.h"
#include "device/DataManager.h"
#include "pages/output/GainPairRules.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace {

constexpr int PercentMax = 100;
const QColor FillColour(45, 45, 45);

} // namespace

VolumeBox::VolumeBox(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_caption(new QLabel(this))
    , m_percentBox(new DoubleSpinBox(this))
    , m_muteSwitch(new QPushButton(this))
{
    m_percentBox->setSuffix(QStringLiteral("%"));
    m_percentBox->setAlignment(Qt::AlignCenter);
    m_percentBox->setRange(0, PercentMax);
    m_percentBox->setSingleStep(1);
    m_percentBox->setDecimals(0);
    m_muteSwitch->setCheckable(true);

    resizeContents();
    retranslateUi();
    syncDisplay();

    // Connected only after the range and the first display are set, so that building the box sends
    // nothing to the device.
    connect(m_muteSwitch, &QPushButton::clicked, this, &VolumeBox::doSwBtnClicked);
    connect(m_percentBox, QOverload<double>::of(&DoubleSpinBox::valueChanged), this, &VolumeBox::doEditValueChanged);
}

void VolumeBox::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    syncDisplay();
}

// Every mode other than SourceVolume reads the main volume here, so the result means something
// only once the caller has checked the mode.
double VolumeBox::devicePercent() const
{
    DataManager* facade = DataManager::instance();
    return m_mode == SourceVolume ? facade->sourceVolumePercent() : facade->mainVolumePercent();
}

bool VolumeBox::deviceOn() const
{
    DataManager* facade = DataManager::instance();
    return m_mode == SourceVolume ? facade->isSourceOn() : facade->isMainOn();
}

void VolumeBox::syncDisplay()
{
    if (m_mode != SourceVolume && m_mode != MainVolume)
        return;
    const double percent = devicePercent();
    {
        // Without the blocker on the field, setValue() would reach applyPercent() and send the
        // level just read back to the device, rounded to a whole percent.
        const QSignalBlocker b1(m_percentBox), b2(m_muteSwitch);
        // A level below -40 dB cannot be shown; the field keeps its last value and a
        // mute click leaves the level alone (doSwBtnClicked).
        if (percent >= 0)
            m_percentBox->setValue(percent);
        m_muteSwitch->setChecked(!deviceOn());
    }
    // The caption depends on the mode, and setMode() relies on this call to change it.
    retranslateUi();
    update();
}

void VolumeBox::retranslateUi()
{
    if (m_mode == SourceVolume)
        m_caption->setText(tr("IN VOL"));
    else if (m_mode == MainVolume)
        m_caption->setText(tr("OUT VOL"));
    else
        m_caption->clear();
}

void VolumeBox::applyPercent(int percent)
{
    // The level and the on flag go out together, so moving the level while muted keeps the volume
    // muted.
    const bool on = !m_muteSwitch->isChecked();
    if (m_mode == SourceVolume)
        DataManager::instance()->setSourceVolumePercent(percent, on);
    else if (m_mode == MainVolume)
        DataManager::instance()->setMainVolumePercent(percent, on);
    update();
}

void VolumeBox::doEditValueChanged(double val) { applyPercent(int(val)); }

void VolumeBox::doSwBtnClicked()
{
    // The device's level decides here, not the field's. If the field still shows 30 while the
    // device reports a negative percent, sending the field would jump the level to 30 %; only the
    // on flag is sent then. The button has already toggled when clicked arrives, so isChecked() is
    // the new state.
    const double percent = devicePercent();
    if ((m_mode == SourceVolume || m_mode == MainVolume) && (percent < 0 || percent > PercentMax)) {
        // The field does not hold this level: sending the field would move the level.
        const bool on = !m_muteSwitch->isChecked();
        if (m_mode == SourceVolume)
            DataManager::instance()->setSourceOn(on);
        else
            DataManager::instance()->setMainOn(on);
        update();
    } else {
        applyPercent(int(m_percentBox->value()));
    }
    retranslateUi();
}

void VolumeBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->localPos().toPoint();
    if (VolumeLevel::startsDrag(pos, m_levelBar, m_scale)) {
        // Later moves change the level only while this is set, so a press that startsDrag()
        // rejects cannot move it. Setting the field is enough to send the new level.
        m_dragging = true;
        m_percentBox->setValue(VolumeLevel::percentAt(pos.x(), m_levelBar, m_scale));
    }
    QFrame::mousePressEvent(event);
}

void VolumeBox::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}

void VolumeBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        const double percent = VolumeLevel::percentAt(event->localPos().toPoint().x(), m_levelBar, m_scale);
        // A negative result is dropped and the field keeps its last value.
        if (percent >= 0)
            m_percentBox->setValue(percent);
    }
    QFrame::mouseMoveEvent(event);
}

void VolumeBox::wheelEvent(QWheelEvent* event)
{
    // One step of 1 % per whole notch.
    const int steps = WheelSteps::notches(event->angleDelta().y());
    // The field's range limits the sum: three notches up from 98 stop at 100.
    if (steps != 0)
        m_percentBox->setValue(m_percentBox->value() + steps * m_percentBox->singleStep());
    // Accepted even without a whole notch, so that the parent widget does not scroll instead.
    event->accept();
}

void VolumeBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The level shows as the part of the bar left uncovered by the dark fill.
    const int fillLeft = VolumeLevel::fillLeft(m_levelBar, m_percentBox->value(), m_scale);
    painter.fillRect(QRect(QPoint(fillLeft, m_levelBar.top()), m_levelBar.bottomRight()), FillColour);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn after the fill and over the whole widget, so the fill shows only where the image is
    // transparent.
    painter.drawPixmap(rect(), QPixmap(QStringLiteral("://images/main-volume-bg.png")));
}

void VolumeBox::resizeContents()
{
    setMinimumSize(DesignScale::width(158), DesignScale::height(53));
    const QFont font = DesignScale::font(11);
    m_caption->setFont(font);
    m_muteSwitch->setFont(font);
}

void VolumeBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int left = DesignScale::width(6);
    const int rowHeight = DesignScale::height(18);
    m_caption->setGeometry(left, 0, width(), rowHeight);
    // QRect::bottom() is top + height - 1, so each row starts on the last pixel line of the one
    // before. With rows of 18 the caption ends at 17, the field covers 17 to 34, and the mute
    // switch starts at 34 + 2 = 36.
    m_percentBox->setGeometry(left, m_caption->geometry().bottom(), DesignScale::width(40), rowHeight);
    m_percentBox->setEditFont(DesignScale::font(11));
    m_muteSwitch->setGeometry(left, m_percentBox->geometry().bottom() + DesignScale::height(2), DesignScale::width(16),
                              DesignScale::height(16));
    // The bar and its scale must change together, since converting between pixels and percent uses
    // both.
    m_levelBar = QRect(DesignScale::width(29), 0, DesignScale::width(122), height());
    m_scale = VolumeLevel::scaleFor(m_levelBar.width());
}

void VolumeBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}
