#pragma once

#include "device/HidTypes.h"
#include "device/MeasureResults.h"

#include <QObject>
#include <QTimer>

class DSPDevice;

// The measurement procedures of one device object: the analyser poll, the frequency
// sweep of one output and the delay/phase test. Results are announced through the
// device's own signals (micSpectrumChanged, freqSweepChanged, speakerStateChanged).
//
// The sweep and the test wait in nested event loops; the device may lose its port,
// and a second sweep or test may be asked for, at any of those waits. The measuring
// flag refuses the second one; a lost port fails the next request.
class DspMeasurement : public QObject
{
    Q_OBJECT

public:
    explicit DspMeasurement(DSPDevice* device);

    void startMicSpectrum();
    void stopMicSpectrum();
    // One analyser tick: unless upgrading or measuring, and only with a port, reads the
    // spectrum asynchronously (a read still pending is sent again instead).
    void readMicAmps();
    // The analyser answer, from the device's data handler.
    void takeSpectrumAnswer(const UCharBuffer& data);

    // Sweeps output ch (0..15; others are refused). Returns when the sweep has ended.
    void startFreqSweep(int ch);
    // Reveals one more measured point of the curve under sweep.
    void notifyFreqSweepResult();
    // Runs the test; true only when it started and both result reads were answered.
    bool startDelayPhaseTest(double gain);

    const MeasureResults& results() const { return m_results; }
    int sweepChannel() const { return m_sweepChannel; }
    bool isMeasuring() const { return m_measuring; }
    bool isSpectrumPolling() const { return m_spectrumTimer.isActive(); }

private:
    bool sendStart(CmdCode cmd, float first, float second, int secondAt);
    bool readBlock(const QList<CmdCode>& codes, const QByteArray& params, int len, unsigned char* buf, int timeout);
    void finish(const QString& text);

    DSPDevice* m_device;
    MeasureResults m_results;
    int m_sweepChannel = -1;
    bool m_measuring = false;
    QTimer m_spectrumTimer;
    QTimer m_sweepTimer;
};
