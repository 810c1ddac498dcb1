#pragma once

#include <QByteArray>
#include <QVector>

class SimDevice;

// The measurement side of a simulated signal processor: analyser levels, a frequency
// sweep whose point p has the linear magnitude 10^(-(p % 60) / 10) (so -(p % 60) dB),
// and delay/phase test results. Faults: sweep blocks marked unmeasured a number of
// times (or for ever), answers under the alternative reply codes.
class SimMeasure
{
public:
    explicit SimMeasure(SimDevice& sim);

    void setLevels(const QByteArray& levels32);
    // The block starting at `point` is answered as not yet measured `times` times
    // (-1: always).
    void setUnmeasuredBlock(int point, int times);
    // Sweep blocks answered under the reply codes 0x20000013/0x20000014 by turns.
    void setAlternateReplyCodes(bool on);
    void setTestResults(const QVector<float>& distances12, const QVector<float>& polarities12);

    // The output of the last sweep start, the gain of the last test start.
    int sweptOutput() const;
    float testGain() const;
    static double pointDb(int point) { return -double(point % 60); }

private:
    SimDevice& m_sim;
};
