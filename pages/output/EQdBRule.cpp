/*
 * Draws the row names and the gain scale as right-aligned text, without child widgets. Painting
 * and scaleLabelTop take their rows from one struct, so the numbers and the names stay in step.
 * The upper rows are measured from the top and the lower ones from the bottom; the scale gets the
 * space between.
 */
#include "pages/output/EQdBRule.h"

#include "controls/DesignScale.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

namespace {

// Row geometry shared by the painting and the scale positions.
struct RuleRows
{
    int h; // line height
    int f; // gap between rows
    int dbBottom;
    int freqTop;
    int qTop;

    RuleRows(int height, int lineHeight)
        : h(lineHeight)
        , f(DesignScale::height(6))
    {
        // For height 400, line height 16 and a scaled gap of 6: qTop is 383, freqTop 361 and
        // dbBottom 60.
        qTop = height - 1 - h;
        freqTop = qTop - f - h;
        dbBottom = 2 * h + 2 * f + h;
    }
};

} // namespace

EQdBRule::EQdBRule(QWidget* parent)
    : QFrame(parent)
{
}

int EQdBRule::scaleLabelTop(int v, int height, int lineHeight)
{
    const RuleRows rows(height, lineHeight);
    const int g = DesignScale::height(2);
    // With those rows span is 289 and y0 is 66. For a scaled g of 2, gain 0 gives int(138.72 + 66)
    // + 2 - 8 = 198. Taking off half a line centres the text on its position.
    const double span = rows.freqTop - rows.dbBottom - 2 * rows.f;
    const double y0 = rows.dbBottom + rows.f;
    // The scale runs over 25 steps of a 24 dB range, so +12 sits one step below the top.
    return int((ScaleMax - v) / 25.0 * span + y0) + g - lineHeight / 2;
}

void EQdBRule::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::white);
    p.setFont(font());
    // Measured with the same font the painter uses, so the row height fits the text.
    const int lineHeight = QFontMetrics(font()).height();
    const RuleRows rows(height(), lineHeight);
    const int w = width();
    const int align = Qt::AlignRight | Qt::AlignVCenter;
    p.drawText(QRect(0, rows.h + rows.f, w, rows.h), align, QCoreApplication::translate("EQdBRule", "Type"));
    p.drawText(QRect(0, 2 * rows.h + 2 * rows.f, w, rows.h), align, QCoreApplication::translate("EQdBRule", "dB"));
    p.drawText(QRect(0, rows.qTop, w, rows.h), align, QCoreApplication::translate("EQdBRule", "Q"));
    p.drawText(QRect(0, rows.freqTop, w, rows.h), align, QCoreApplication::translate("EQdBRule", "Freq"));
    for (int v = ScaleMin; v <= ScaleMax; v += ScaleStep)
        p.drawText(QRect(0, scaleLabelTop(v, height(), lineHeight), w, rows.h), align, QString::number(v));
}
