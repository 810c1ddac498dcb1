/*
 * Paints an empty logarithmic grid with its labels from a SpectrumScale kept in step with the
 * widget. The scale depends on both the widget's size and the design ratios, so resizeEvent() and
 * resizeContents() each rebuild it through updateScale(). Painting only reads it, and converts its
 * fractional coordinates to whole pixels by truncation.
 */
#include "pages/measure/SpectrumWidget.h"

#include "controls/DesignScale.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const int LabelFrequencies[] = {20, 30, 50, 100, 200, 300, 500, 1000, 2000, 3000, 5000, 10000, 20000};

// 20..90, 100..900 and 1000..9000 Hz.
QVector<int> gridFrequencies()
{
    QVector<int> out;
    // The first decade begins at k = 2, because the axis is meant to start at 20 Hz and 10 Hz
    // would fall left of it.
    for (int decade = 10; decade <= 1000; decade *= 10)
        for (int k = decade == 10 ? 2 : 1; k <= 9; ++k)
            out << k * decade;
    return out;
}

} // namespace

SpectrumWidget::SpectrumWidget(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
{
    updateScale();
}

SpectrumScale::Margins SpectrumWidget::designMargins()
{
    SpectrumScale::Margins m;
    m.left = DesignScale::width(50);
    m.right = DesignScale::width(10);
    m.top = DesignScale::height(5);
    m.bottom = DesignScale::height(20);
    m.offset = DesignScale::width(300);
    return m;
}

void SpectrumWidget::resizeContents()
{
    // The margins change with the design ratios even when the widget keeps its size, in which case
    // no resize event would rebuild the scale.
    updateScale();
    update();
}

void SpectrumWidget::updateScale() { m_scale = SpectrumScale(size(), designMargins()); }

void SpectrumWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    updateScale();
}

void SpectrumWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    paintGrid(painter);
}

void SpectrumWidget::paintGrid(QPainter& painter) const
{
    const SpectrumScale& s = m_scale;
    // 0 dB lies a little below top(), so the vertical lines start here and not at top(); otherwise
    // they would stick out above the uppermost level line.
    const int zeroY = int(s.y(SpectrumScale::MaxDb));
    // The painter belongs to the caller; save() and restore() give it back its pen and font.
    painter.save();
    painter.setPen(QColor(0, 0, 0, 40));
    painter.drawLine(s.left(), s.bottom(), s.right(), s.bottom());
    painter.drawLine(s.left(), zeroY, s.left(), s.bottom());
    painter.drawLine(s.right(), zeroY, s.right(), s.bottom());
    for (int dB = int(SpectrumScale::MinDb); dB <= int(SpectrumScale::MaxDb); dB += 10) {
        const int y = int(s.y(dB));
        painter.drawLine(s.left(), y, s.right(), y);
    }
    // Built on the first paint and shared by all plots: the list holds frequencies, not pixels, so
    // no resize makes it stale.
    static const QVector<int> grid = gridFrequencies();
    for (int f : grid) {
        const int x = int(s.x(f));
        painter.drawLine(x, zeroY, x, s.bottom());
    }

    QFont font = DesignScale::font(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int textHeight = QFontMetrics(font).height();
    // The level texts use the left margin, which is also width(50): their boxes start at the
    // widget's edge and, being 40 wide, end 10 design units before the axis.
    const int labelLeft = s.left() - DesignScale::width(50);
    const int labelWidth = DesignScale::width(40);
    for (int dB = int(SpectrumScale::MinDb); dB <= int(SpectrumScale::MaxDb); dB += 10) {
        const QRect box(labelLeft, int(s.y(dB)) - textHeight / 2, labelWidth, textHeight);
        painter.drawText(box, Qt::AlignCenter, SpectrumScale::decibelText(dB));
    }
    const int below = textHeight + DesignScale::height(13);
    for (int f : LabelFrequencies) {
        QRect box(int(s.x(f)) - labelWidth / 2, s.bottom(), labelWidth, below);
        // A label centred on 20 kHz would run past the plot, since half its width exceeds the
        // right margin (20 against 10 design units). Its box is pushed left until it ends at the
        // plot's right edge.
        if (box.right() > s.right())
            box.moveRight(s.right());
        painter.drawText(box, Qt::AlignCenter, SpectrumScale::frequencyText(f));
    }
    painter.restore();
}
