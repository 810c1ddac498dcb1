#pragma once

#include "device/FamilyLayout.h"
#include "device/LiveBlock.h"
#include "device/ParamCommand.h"

#include <functional>
#include <QByteArray>
#include <vector>

// The parameter state of one device family object and every operation on it,
// without I/O: the live block (image + status), the bypass view (the family's
// defaults, never changed), the snapshot behind isModified, and what was last sent
// of each EQ band. Both families use this one implementation with their layout.
//
// Each setter validates, updates the live block and returns the command to queue,
// with what it sets for the queue's replacement of older records; an empty command
// means nothing is to be sent. The device object queues a
// non-empty one with sendCmd; without a port it simply drops it, and the image
// change stands either way.
//
// Output indexes are checked against the family's record count and the count the
// device reported; band, source and input indexes are refused when negative too.
class FamilyParams
{
public:
    typedef std::function<int()> CountSource;

    explicit FamilyParams(const FamilyLayout& layout);

    const FamilyLayout& layout() const { return m_live.layout(); }

    // Output and input counts the device reported (the device manager's view).
    // Until set, the family's own record and slot counts apply.
    void setCountSources(CountSource outputs, CountSource inputs);
    void setReportedCounts(int outputs, int inputs);
    int outputLimit() const;
    int inputLimit() const; // mix slots of sources 0 and 1 in use
    int relayLimit() const;

    // Whole blocks
    const LiveBlock& live() const { return m_live; }
    const LiveBlock& bypassView() const { return m_bypass; }
    int imageSize() const { return layout().imageSize; }
    QByteArray imageBytes() const;
    // Each takes data of exactly its block's size and refuses (false, no change) any
    // other length. A replaced image is taken as the device's state: the unchanged
    // test of EQ bands compares against it from then on.
    bool replaceLiveBlock(const void* data, int len);
    bool replaceStatusBlock(const void* data, int len);
    bool replaceImage(const void* data, int len);
    void takeSnapshot();
    // The snapshot from a caller's image (what a device scene now holds); false for
    // any length other than the image size.
    bool takeSnapshot(const void* image, int len);
    bool isModified() const;

    quint32 statusModelId() const;
    quint32 statusVersion() const;
    quint32 defaultModelId() const; // from the bypass view: always the family default
    QByteArray sceneFlags() const;  // 10 bytes, 1 where the scene mask bit is set
    bool isSceneStored(int scene) const;
    void markSceneStored(int scene); // sets the scene mask bit of a scene 0..9
    void clearSceneStored(int scene);
    quint32 sceneMask() const;
    void setDefaultSceneLocal(int scene);  // the status field only, no command
    int loadedScene(int remembered) const; // remembered when 0..9 and stored, else -1

    // Setters
    ParamCommand setMainVolume(qreal src, qreal main, bool srcOn, bool mainOn);
    ParamCommand setSourceVolume(qreal src, qreal main, bool srcOn, bool mainOn);
    ParamCommand setChnVolume(int ch, qreal dB, bool on);
    ParamCommand setChnDelay(int ch, qreal ms);
    ParamCommand setChnPhase(int ch, qreal degrees);
    ParamCommand setEQBypass(int ch, bool on);
    // After a non-empty result the device emits inputVolChanged(out, in, inputSource()).
    ParamCommand setInputVolume(int out, int in, qreal dB);
    ParamCommand setInputRelayMask(int mask);
    ParamCommand setInputEnableMask(int out, int mask);
    ParamCommand setEQEnabled(int ch, int band, qreal value);
    ParamCommand setEQBandType(int ch, int band, int type);
    // Stores a band's gain and type and nothing else; there is nothing to send.
    void storeBandGainAndType(int ch, int band, qreal gain, int type);
    // send = false stores only (a drag in progress); the caller sends at its end.
    ParamCommand setEQParam(int ch, int band, int freq, qreal gain, qreal q, int enable, bool send);
    ParamCommand setChnType(int ch, int type, int type2);
    ParamCommand setInputSource(int src);
    ParamCommand setDefaultScene(int scene);
    ParamCommand setSourcePriority(int code);
    ParamCommand setRemoutMs(int ms);
    static ParamCommand unused56Command();

    // Getters: out-of-range indexes give 0 / false unless said otherwise.
    qreal sourceVolume() const;
    qreal mainVolume() const;
    bool isSourceOn() const;
    bool isMainOn() const;
    qreal chnVolume(int ch) const;
    qreal chnDelay(int ch) const;
    bool isChnOn(int ch) const;
    qreal chnPhase(int ch) const;
    bool isEQBypass(int ch) const;
    qreal inputVolume(int out, int in) const;
    qreal sourceInputVolume(int out, int in, int src) const;
    // Bands 0..30 of a bypassed channel read the bypass view (a flat equaliser).
    qreal eqGain(int ch, int band) const;
    qreal eqQ(int ch, int band) const;
    qreal eqTypeValue(int ch, int band) const;
    int eqFreq(int ch, int band) const;
    // Always the live block.
    int eqBandType(int ch, int band) const;
    qreal eqEnable(int ch, int band) const;
    bool isInputEnabled(int out, int in) const;
    bool isSourceInputEnabled(int out, int in, int src) const;
    int inputRelayMask() const;
    bool isInputRelayHigh(int in) const;
    int inputSource() const;    // 0..5; 1 when the stored value is out of range
    int sourcePriority() const; // as stored
    int chnType(int ch) const;
    int chnType2(int ch) const;
    int defaultScene() const; // 0..9; 0 when the stored value is out of range
    int remoutMs() const;

private:
    enum SentWord { SentEnable, SentFreq, SentGain, SentQ, SentWords };

    bool validOutput(int ch) const;
    static bool validBand(int band);
    // Offset of the volume (enable = false) or enable word of a mix slot, or -1.
    int mixOffset(int out, int in, int src, bool enable) const;
    int rawInputSource() const;
    int statusOffset(int field) const { return m_live.status(field); }
    // The live block or, for EQ bands 0..30 of a bypassed channel, the bypass view.
    const LiveBlock& eqSource(int ch, int band) const;
    // A word of a band record (0 for bad indexes), through the bypass view if asked.
    float eqWord(int ch, int band, int field, bool bypassable) const;

    ParamCommand volumeCommand(CmdCode code, qreal src, qreal main, bool srcOn, bool mainOn);
    ParamCommand channelCommand(int ch);
    ParamCommand bandCommand(int ch, int band, float enable, float freq, float gain, float q, float type);
    float& sent(int ch, int band, SentWord w);
    void resyncSent();

    LiveBlock m_live;
    LiveBlock m_bypass;
    QByteArray m_snapshot;
    // Enable, frequency, gain and Q of each band as last sent (or last loaded).
    std::vector<float> m_sent;
    CountSource m_outputs;
    CountSource m_inputs;
};
