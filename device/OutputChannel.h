#pragma once

#include "device/MeasureResults.h"

#include <QObject>

class DataManager;

// The handle of one output channel. It holds only its id and the facade: every getter
// asks the facade, which asks the device object current at that moment, so a handle
// stays valid across device changes and reloads. Handles are compared by identity.
class OutputChannel : public QObject
{
    Q_OBJECT

public:
    const int id; // 0..15

    // `facade` outlives the handle (it is usually also its parent).
    OutputChannel(int channelId, const DataManager* facade, QObject* parent = nullptr);

    double volume() const; // dB
    double delay() const;  // ms
    double phase() const;  // degrees
    bool isOn() const;
    bool isBypass() const;
    double eqGain(int band) const;
    double eqQ(int band) const;
    int eqFreq(int band) const;
    int eqBandType(int band) const;
    // On/off for bands 0..30, the slope index for the crossover bands 31 and 32.
    double eqEnable(int band) const;
    int speakerType() const;
    MeasureResults::SweepCurve sweepResult() const;
    double testDelay() const;    // ms
    double testPolarity() const; // degrees
    double testDistance() const; // m

private:
    const DataManager* const m_facade;
};
