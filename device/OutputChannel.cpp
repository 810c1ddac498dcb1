#include "device/OutputChannel.h"

#include "device/DataManager.h"

namespace {

const DataManager* facadeOf(const OutputChannel* channel)
{
    return static_cast<const DataManager*>(channel->parent());
}

} // namespace

OutputChannel::OutputChannel(int channelId, QObject* facade)
    : QObject(facade)
    , id(channelId)
{
}

double OutputChannel::volume() const { return facadeOf(this)->chnVolume(id); }

double OutputChannel::delay() const { return facadeOf(this)->chnDelay(id); }

double OutputChannel::phase() const { return facadeOf(this)->chnPhase(id); }

bool OutputChannel::isOn() const { return facadeOf(this)->isChnOn(id); }

bool OutputChannel::isBypass() const { return facadeOf(this)->isEQBypass(id); }

double OutputChannel::eqGain(int band) const { return facadeOf(this)->eqGain(id, band); }

double OutputChannel::eqQ(int band) const { return facadeOf(this)->eqQ(id, band); }

int OutputChannel::eqFreq(int band) const { return facadeOf(this)->eqFreq(id, band); }

int OutputChannel::eqBandType(int band) const { return facadeOf(this)->eqBandType(id, band); }

double OutputChannel::eqEnable(int band) const { return facadeOf(this)->eqEnable(id, band); }

int OutputChannel::speakerType() const { return facadeOf(this)->chnType(id); }

MeasureResults::SweepCurve OutputChannel::sweepResult() const { return facadeOf(this)->chnSweepResult(id); }

double OutputChannel::testDelay() const { return facadeOf(this)->chnTestDelay(id); }

double OutputChannel::testPolarity() const { return facadeOf(this)->chnTestPolarity(id); }

double OutputChannel::testDistance() const { return facadeOf(this)->chnTestDistance(id); }
