/*
 * Forwards each getter to the facade with the channel's id and caches nothing, so two calls in a
 * row may differ when the device changes in between.
 */
#include "device/OutputChannel.h"

#include "device/DataManager.h"

// The facade is stored without taking ownership, and every getter dereferences it, so it must not
// be null.
OutputChannel::OutputChannel(int channelId, const DataManager* facade, QObject* parent)
    : QObject(parent)
    , id(channelId)
    , m_facade(facade)
{
}

double OutputChannel::volume() const { return m_facade->chnVolume(id); }

double OutputChannel::delay() const { return m_facade->chnDelay(id); }

double OutputChannel::phase() const { return m_facade->chnPhase(id); }

bool OutputChannel::isOn() const { return m_facade->isChnOn(id); }

bool OutputChannel::isBypass() const { return m_facade->isEQBypass(id); }

// The band index is handed on as it is, here and in the other band getters.
double OutputChannel::eqGain(int band) const { return m_facade->eqGain(id, band); }

double OutputChannel::eqQ(int band) const { return m_facade->eqQ(id, band); }

int OutputChannel::eqFreq(int band) const { return m_facade->eqFreq(id, band); }

int OutputChannel::eqBandType(int band) const { return m_facade->eqBandType(id, band); }

double OutputChannel::eqEnable(int band) const { return m_facade->eqEnable(id, band); }

int OutputChannel::speakerType() const { return m_facade->chnType(id); }

// Returns the curve by value, so a caller's copy does not follow later sweep blocks.
MeasureResults::SweepCurve OutputChannel::sweepResult() const { return m_facade->chnSweepResult(id); }

// These three getters return bare numbers, without the valid flag of TestResult.
double OutputChannel::testDelay() const { return m_facade->chnTestDelay(id); }

double OutputChannel::testPolarity() const { return m_facade->chnTestPolarity(id); }

double OutputChannel::testDistance() const { return m_facade->chnTestDistance(id); }
