/*
 * Paints an input row's name from two strings that texts() derives from the row, the current
 * source and the device's features. Nothing is cached, so each repaint reads the source and
 * features afresh. No signal reaches the title when they change: its owner has to call update().
 */
#include "pages/input/InputCfgTitle.h"

#include "controls/DesignScale.h"
#include "controls/WindowScale.h"
#include "device/DevManager.h"
#include "device/StereoInputs.h"
#include "pages/input/InputRows.h"

#include <QEvent>
#include <QPainter>

namespace {

// Without a registry a feature counts as absent, so source 1 is named "LOW IN".
bool registryHas(bool (DevManager::*feature)() const)
{
    const DevManager* registry = DevManager::instance();
    return registry && (registry->*feature)();
}

} // namespace

InputCfgTitle::InputCfgTitle(QWidget* parent)
    : QFrame(parent)
{
}

void InputCfgTitle::setRow(int row)
{
    m_row = row;
    update();
}

QStringList InputCfgTitle::texts() const
{
    const int source = InputRows::currentSource();
    if (!StereoInputs::isStereo(source)) {
        QString name = tr("HIGH IN");
        if (source == 1)
            name = registryHas(&DevManager::hasAux) ? tr("AUX") : tr("LOW IN");
        return {QString::number(m_row + 1), name};
    }
    QString pair;
    // The name follows the row, not the current source, so a stereo row keeps its own pair's name;
    // a row of no listed pair leaves it empty.
    switch (StereoInputs::sourceOfRow(m_row)) {
    case 2: pair = tr("BT IN"); break;
    case 3: pair = tr("SPDIF IN"); break;
    case 4: pair = registryHas(&DevManager::hasUsb) ? tr("USB IN") : tr("DSD IN"); break;
    case 5: pair = tr("OTG IN"); break;
    default: break;
    }
    const QString side = StereoInputs::sideOf(m_row) == StereoInputs::Left ? tr("L") : tr("R");
    return {pair, side};
}

void InputCfgTitle::resizeContents() { setFixedSize(DesignScale::size(QSize(100, 52))); }

void InputCfgTitle::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QStringList lines = texts();
    QPainter p(this);
    p.setPen(Qt::white);
    const int w = width();
    const int h = height();
    if (!StereoInputs::isStereo(InputRows::currentSource())) {
        // The number keeps its size at every window size.
        QFont numberFont = WindowScale::appFont();
        numberFont.setPixelSize(32);
        p.setFont(numberFont);
        p.drawText(QRect(0, 0, w / 3, h), Qt::AlignCenter, lines.value(0));
        p.setFont(DesignScale::font(16));
        // A QRect made from two points includes both corners: at a width of 100 the name spans x
        // 32 to 98, sharing one pixel column with the number's box, 0 to 32.
        p.drawText(QRect(QPoint(w / 3 - 1, 0), QPoint(w - 2, h - 1)), Qt::AlignLeft | Qt::AlignVCenter, lines.value(1));
    } else {
        p.setFont(DesignScale::font(14));
        p.drawText(QRect(0, 0, w, h / 2), Qt::AlignCenter, lines.value(0));
        // The lower half takes the odd pixel: a height of 53 splits into 26 and 27.
        p.drawText(QRect(0, h / 2, w, h - h / 2), Qt::AlignCenter, lines.value(1));
    }
}

void InputCfgTitle::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        update();
}
