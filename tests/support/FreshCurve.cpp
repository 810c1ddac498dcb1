/*
 * Works out a channel's EQ curve from its current band values and compares it column by column
 * with the points a curve object holds. mismatch() turns each column into a frequency, adds up the
 * pixel heights of the bands that count and truncates the sum. bandDb() gives it each band's level
 * in dB and designs the filters anew on every call.
 */
#include "support/FreshCurve.h"

#include "device/BandNumbers.h"
#include "device/OutputChannel.h"
#include "pages/output/EqAxis.h"
#include "pages/output/EqChannelCurve.h"
#include "pages/output/EqMath.h"

#include <cmath>

namespace FreshCurve {

double bandDb(const OutputChannel* channel, int band, float F)
{
    const int f = channel->eqFreq(band);
    const double q = channel->eqQ(band);
    if (band < BandNumbers::EqCount) {
        BiquadCoeffs r;
        designPeak(float(f), q, channel->eqGain(band), r);
        return EqMath::biquadDb(r, 2.0 * M_PI * double(F) / EqMath::peakSampleRate(f));
    }
    const bool high = band == BandNumbers::HighPass;
    // A crossover band's enable value is more than a switch: rounded, it picks the table row,
    // while Q picks the family.
    const CrossoverRow& row =
        EqMath::crossoverRow(BandNumbers::familyForQ(q), EqMath::roundHalfUp(channel->eqEnable(band)));
    const double w = 2.0 * M_PI * double(F) / (high ? EqMath::LowRate : EqMath::HighRate);
    float sum = 0.0f;
    for (double sectionQ : row.q) {
        BiquadCoeffs r;
        // The row's factor shifts the corner in opposite directions: with f = 1000 and k = 1.25
        // the high-pass sections are designed at 1250 Hz, the low-pass ones at 800 Hz.
        if (high)
            designCrossHighPass(double(f) * row.k, 1.0 / row.k, sectionQ, r);
        else
            designCrossLowPass(float(double(f) / row.k), row.k, float(sectionQ), r);
        sum += float(EqMath::biquadDb(r, w));
    }
    return sum;
}

QString mismatch(const EqChannelCurve& curve, const OutputChannel* channel)
{
    const EqAxis* axis = EqAxis::instance();
    const QVector<QPoint>& points = curve.points();
    if (points.size() != axis->columnCount())
        return QStringLiteral("%1 points for %2 columns").arg(points.size()).arg(axis->columnCount());
    for (int i = 0; i < points.size(); ++i) {
        const float F = axis->xToFreq(float(i));
        double sum = 0.0;
        for (int b = 0; b < EqChannelCurve::BandCount; ++b) {
            const int type = channel->eqBandType(b);
            const bool allPass = b < BandNumbers::EqCount && (type == 8 || type == 9);
            // The gain test applies to crossover bands too, so one with gain 0 adds nothing.
            if (channel->eqEnable(b) > 0.001 && channel->eqGain(b) != 0.0 && !allPass)
                sum += double(axis->dbToY(float(bandDb(channel, b, F))));
        }
        // A sum within 0.001 of a whole number may truncate either way after tiny rounding
        // differences: 11.9996 gives 11, and a point at 12 passes as well. At 11.5 only 11 passes.
        const bool nearEdge = std::abs(sum - std::round(sum)) < 1e-3;
        if (points[i].y() != int(std::trunc(sum)) && !(nearEdge && std::abs(points[i].y() - sum) < 1.01))
            return QStringLiteral("channel %1, column %2: %3 px, afresh %4 px")
                .arg(channel->id)
                .arg(i)
                .arg(points[i].y())
                .arg(sum);
    }
    return QString();
}

} // namespace FreshCurve
