#pragma once

#include "device/BandNumbers.h"
#include "device/FamilyLayout.h"
#include "device/MeasureResults.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVector>

#include <vector>

class DSPDevice;
class OutputChannel;

// The one object through which the pages read and change channel, input-mix, source,
// sub-mix and equaliser settings. Every operation goes to the device object that is
// current at the moment of the call and holds no parameter values of its own, so an
// edit during or after a device change lands on whichever family is current; without a
// device the family object edits its local image and sends nothing.
//
// Besides forwarding it owns the channel handles (one per output of the largest
// family), the selected channel, the EQ channel set (the linked channels that EQ and
// crossover edits change together), the EQ mode and the EQ limits. Bands 0..30 are the
// EQ bands, 31 the crossover high-pass and 32 its low-pass (their enable value is the
// slope index 0..8).
//
// GUI thread only. Signals are emitted directly, so a listener that calls back in sees
// the new values.
class DataManager : public QObject
{
    Q_OBJECT

public:
    // One handle per output record of the largest family.
    static constexpr int ChannelCount = FamilyLayout::MaxOutputs;

    // EQ band limits: the EQ strips, the response view and the crossover boxes take
    // their ranges from these.
    static constexpr double gainMin = -12.0; // dB
    static constexpr double gainMax = 12.0;
    static constexpr double freqMin = 20.0; // Hz
    static constexpr double freqMax = 20000.0;
    static constexpr double qMin = 0.7;
    static constexpr double qMax = 9.0;
    // Output delay limits, ms: a delay shift stays within them and the delay fields and
    // faders take them as their range.
    static constexpr double delayMinMs = 0.0;
    static constexpr double delayMaxMs = 15.0;

    explicit DataManager(QObject* parent = nullptr);
    ~DataManager() override;
    static DataManager* instance();

    // Master volume percent <-> dB: 0 % is -40 dB, 100 % is +6 dB.
    static double percentToDb(double percent);
    static double dbToPercent(double dB); // a whole number

    // Master volumes (each command carries both volumes and both on flags).
    void setSourceVolumePercent(double percent, bool on);
    void setMainVolumePercent(double percent, bool on);
    double sourceVolumePercent() const;
    double mainVolumePercent() const;
    bool isSourceOn() const;
    bool isMainOn() const;
    // Switch one master volume on or off, both levels kept exactly as the device holds
    // them: a level outside 0..100 % would not survive a round trip through percent.
    void setSourceOn(bool on);
    void setMainOn(bool on);

    // Output channel head.
    void setChnVolume(int chn, double dB, bool on);
    void setChnDelay(int chn, double ms, bool notify);
    void setChnPhase(int chn, double degrees);
    void setEQBypass(int chn, bool on);
    // Moves each channel's delay by `delta` ms within the delay limits; never announces
    // a delta, so linked delay groups cannot set each other off.
    void shiftChnDelay(const QList<int>& ids, float delta);
    double chnVolume(int chn) const;
    double chnDelay(int chn) const;
    bool isChnOn(int chn) const;
    double chnPhase(int chn) const;
    bool isEQBypass(int chn) const;

    // Input mix.
    void setChnInputVolume(int out, int in, double dB);
    void setChnInputEnable(int out, int mask);
    double chnInputVolume(int out, int in) const;
    bool isChnInputEnabled(int out, int in) const;
    double chnSourceInputVolume(int out, int in, int source) const;
    bool isChnSourceInputEnabled(int out, int in, int source) const;
    // The same for the selected channel (nothing / 0 / false without one).
    void setInputVolume(int in, double dB);
    void setInputEnable(int mask);
    double inputVolume(int in) const;
    bool isInputEnabled(int in) const;
    void setInputRelay(int input, int high);
    bool isInputRelayHigh(int input) const;

    // Source and sub-mix.
    void setInputSource(int source);
    int inputSource() const;
    void setSourcePriority(int code);
    int sourcePriority() const;
    void setSubChn(int source);
    void setSubGain(float gain);
    int subChn() const;
    float subGain() const;
    bool isSubMixEnabled() const;
    // The remote device's time, ms (the "Remout" menu).
    void setRemoutMs(int ms);
    int remoutMs() const;

    // Microphone and karaoke values of the current device (0 / false without one). The
    // device object clamps and announces them (micChanged(), micEQChanged(int)).
    void setMicOn(bool on);
    void setMicVolume(float dB);
    void setEchoVolume(float dB);
    void setTrebleVolume(float dB);
    void setBassVolume(float dB);
    bool isMicOn() const;
    float micVolume() const;
    float echoVolume() const;
    float trebleVolume() const;
    float bassVolume() const;
    void setMicEQFreq(int band, float hz);
    void setMicEQGain(int band, float dB);
    void setMicEQQ(int band, float q);
    void setMicEQEnabled(int band, int value);
    float micEQFreq(int band) const;
    float micEQGain(int band) const;
    float micEQQ(int band) const;
    float micEQEnabled(int band) const;
    // The karaoke settings as the KTV files carry them (empty without a device object),
    // and their import: eight commands, false with nothing sent for a refused block.
    QByteArray ktvBlock() const;
    bool applyKtvBlock(const QByteArray& ktv);

    // Speaker type: setChnType also writes the type's default crossover.
    void setChnType(int chn, int type, int type2);
    void setChnTypeOnly(int chn, int type);
    int chnType(int chn) const;
    int chnType2(int chn) const;

    // EQ mode (0 parametric, 1 graphic) and band values.
    void setEQType(int type);
    int eqType() const { return m_eqType; }
    int eqBandCount() const { return BandNumbers::EqCount; }
    // The 31 ISO one-third-octave centre frequencies of bands 0..30, Hz: the reset's
    // targets and the frequencies the EQ views show before any channel is read.
    static const QList<int>& isoBandFrequencies();
    double eqGain(int chn, int band) const;
    double eqQ(int chn, int band) const;
    int eqFreq(int chn, int band) const;
    int eqBandType(int chn, int band) const;
    double eqEnable(int chn, int band) const;

    // Channel handles, selection and the EQ channel set. Whenever the selected channel
    // is in the set it is its last member.
    OutputChannel* channel(int index) const; // null outside 0..15
    const std::vector<OutputChannel*>& channels() const { return m_channels; }
    OutputChannel* currentChannel() const { return m_currentChannel; }
    const QList<OutputChannel*>& eqChannels() const { return m_eqChannels; }
    void setEQChannels(const QList<OutputChannel*>& set);
    void setSelectedChannel(OutputChannel* channel);
    void selectChannel(int index);

    // Relative edits over the EQ channel set.
    void setEQGain(int band, double gain);
    void setEQQ(int band, double q);
    void setEQFreq(int band, int freq, bool send); // every call is sent
    void setEQParam(int chn, int band, int freq, double gain, double q, int enable, bool send);
    void setEQEnabled(int band, double value);
    void setEQBandType(int band, int type);
    void resetEQ();
    // One channel's band gain and type in the current device's local image, sent
    // nowhere and announced to nobody (a view's fixed crossover values).
    void storeEQGainAndType(int chn, int band, double gain, int type);

    // Scenes and whole-device operations.
    // The current device object's port: open, and its USB product id (0 without one).
    bool isConnected() const;
    int productId() const;
    bool setDefaultScene(int scene);
    bool saveScene(int scene);
    bool loadScene(int scene);
    bool deleteScene(int scene);
    bool readImage(void* buf, int len, int scene);
    bool writeImage(const void* buf, int len, int scene);
    bool writeImageToScene(int scene);
    int defaultScene() const;
    int loadedScene() const;
    QByteArray sceneFlags() const;
    int imageSize() const;
    void loadDspConfigs();
    bool factoryReset();
    bool firmwareUpgrade();
    bool remoteFirmwareUpgrade();

    // Measurements.
    void startMicSpectrum();
    void stopMicSpectrum();
    QVector<double> micSpectrum() const;
    void startFreqSweep(int chn);
    MeasureResults::SweepCurve chnSweepResult(int chn) const;
    bool startDelayPhaseTest(double gain);
    double chnTestDelay(int chn) const;
    double chnTestPolarity(int chn) const;
    double chnTestDistance(int chn) const;

signals:
    void dspParamLoaded();
    // Passed on from either device object: the sub-mix block read, a microphone value
    // or a microphone band changed.
    void micLoaded();
    void micChanged();
    void micEQChanged(int band);
    void eqChannelChanged();
    void eqParamChanged();
    void eqTypeChanged();
    void speakerTypeChanged();
    void sourceChanged();
    void paramStateChanged();
    void micSpectrumChanged();
    void freqSweepChanged();
    void speakerStateChanged();
    void selectedChannelChanged(OutputChannel* pChn);
    void mixChnLoad();
    void subChnChanged();
    void chnDelayChanged(int nChnId);
    void chnPhaseChanged(int nChnId);
    void chnDelayDeltaChanged(int nChnId, double delta);
    void outputEnableChanged();
    void connectStateChanged();
    void processChanged(int percent);
    void inputEnableChanged(int outChnId);
    void inputVolChanged(int outChn, int inChn, int src);
    void dataError();

public slots:
    // A device's parameter image was replaced as a whole: pages refresh, then the
    // sub-mix block (500 ms) and the product model (1500 ms) are read from whichever
    // device is current when each timer fires.
    void doDspParamLoaded();
    void startLoadSubInfo();
    void startLoadProductModel();

private:
    static DSPDevice* dev();
    static bool isChannelId(int chn) { return chn >= 0 && chn < ChannelCount; }
    const MeasureResults* measure(int chn) const;

    std::vector<OutputChannel*> m_channels;
    QList<OutputChannel*> m_eqChannels;
    OutputChannel* m_currentChannel = nullptr;
    int m_eqType = 0;
};
