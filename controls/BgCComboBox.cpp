/*
 * Keeps two file-wide tables, one of registered boxes and one of highlight flags, so a flag can be
 * set before its box exists and outlives it. setHighlight() stores the flag before it repaints,
 * because paintEvent() reads it back to choose the colours.
 */
#include "controls/BgCComboBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

BgCComboBox* g_boxes[BgCComboBox::SlotCount] = {};
int g_highlighted[BgCComboBox::SlotCount] = {};

const QColor Background(207, 205, 210);
const QColor Highlight(152, 62, 188);
const QColor Text(0, 0, 0);
const QColor HighlightedText(255, 255, 255);

bool inTable(int index) { return index >= 0 && index < BgCComboBox::SlotCount; }

} // namespace

BgCComboBox::BgCComboBox(int index, QWidget* parent)
    : QComboBox(parent)
    , m_index(index)
{
    setItemDelegate(new QStyledItemDelegate(this));
    if (inTable(index))
        g_boxes[index] = this;
}

BgCComboBox::~BgCComboBox()
{
    // A newer box may have taken this slot under the same index; it must stay registered when the
    // older one goes.
    if (inTable(m_index) && g_boxes[m_index] == this)
        g_boxes[m_index] = nullptr;
}

void BgCComboBox::setHighlight(int index, bool on)
{
    if (!inTable(index))
        return;
    g_highlighted[index] = on;
    if (BgCComboBox* b = g_boxes[index])
        b->repaint();
}

bool BgCComboBox::isHighlighted(int index) { return inTable(index) && g_highlighted[index]; }

BgCComboBox* BgCComboBox::box(int index) { return inTable(index) ? g_boxes[index] : nullptr; }

void BgCComboBox::paintEvent(QPaintEvent*)
{
    const bool on = isHighlighted(m_index);
    QPainter p(this);
    p.setPen(on ? Highlight : Background);
    p.setBrush(on ? Highlight : Background);
    // Reaches past every edge, so the outline falls outside and only the flat fill shows.
    p.drawRect(QRect(QPoint(-1, -1), QPoint(width(), height())));
    p.setFont(font());
    p.setPen(on ? HighlightedText : Text);
    p.drawText(rect(), Qt::AlignCenter, currentText());
}
