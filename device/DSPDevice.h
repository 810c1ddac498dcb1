#pragma once

#include "device/CmdRecord.h"
#include "device/CommandQueue.h"
#include "device/DeviceScenes.h"
#include "device/DeviceSession.h"
#include "device/DevInfo.h"
#include "device/FamilyParams.h"
#include "device/HidTypes.h"
#include "device/SubMixBlock.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DataTransfer;
class DspMeasurement;
class MeasureResults;
class QEvent;

// One device family's object: owns the family's request engine and runs the command
// queue through which every setter reaches the device. Its DeviceSession holds the HID
// port: it opens and closes it on hot-plug, identifies the device by its device
// information, loads the parameters (the family's load variant is here) and restarts
// the link when its watchdog fires. The parameter state of the family (live block,
// bypass view, snapshot) lives in a FamilyParams; every setter updates it first and then
// queues the command it returns, so without a port the local image still changes.
//
// Two objects exist for the whole run: device 0 (12 outputs) and device 1 (16 outputs).
// Everything here runs in the GUI thread. The command queue, synchronous commands and
// scene transfers wait in nested event loops, so a click, a timer, a hot-plug signal or
// a device answer may run in the middle of any of them.
class DSPDevice : public QObject
{
    Q_OBJECT

public:
    static constexpr int ProductModelSize = DeviceSession::ProductModelSize;

    ~DSPDevice() override;

    // Program-wide device objects. createDevices() makes device 0 and then device 1,
    // which is current until a device identifies itself.
    static void createDevices();
    static DSPDevice* deviceAt(int index);
    static DSPDevice* currentDevice();
    // End of the run: ends every request and queued record, drops the ports and stops
    // both links' worker threads. The objects stay valid (without a link) for whoever
    // still holds them.
    static void shutdownAll();
    // Deletes both objects created by createDevices() (tests start afresh with it).
    static void destroyDevices();

    // Unsigned 32-bit sum of the first len / 4 little-endian words (firmware checksum).
    static quint32 wordChecksum(const void* data, int len);

    // Command queue. sendCmd returns at once: false without a port, else the record is
    // queued; a replaceable target lets a newer record of the same code and target
    // replace it while it waits (CommandQueue::append). sendCmdSync waits until its
    // record has been carried out or given up.
    //
    // A parameter write (Cmd::isParameterWrite) goes to a device only once that
    // device's parameters have been loaded since its port opened: until then the local
    // image holds values the device never had (defaults, or the last unit's), and a
    // write would put them on the device. Such a write is refused, both when queued and
    // when it would leave for the link, and logged; the local image keeps the change.
    bool sendCmd(CmdCode cmd, const void* data, int len, const CommandTarget& target = CommandTarget());
    bool sendCmdSync(CmdCode cmd, void* data, int len);
    // Sees every command handed to sendCmd(), sendCmdSync() or writeBulk(), port or not,
    // before the queue or the link takes it: a page test records what a user action
    // sends without a device. Empty for none.
    using CommandObserver = std::function<void(const DSPDevice* dev, CmdCode cmd, const QByteArray& payload)>;
    static void setCommandObserver(CommandObserver observer);
    int queuedCount() const { return m_commands.size(); }
    // The device's parameters were loaded since its port opened: parameter writes may go.
    bool isParamLoaded() const { return m_session.isParamLoaded(); }
    static int pendingRecordCount();
    static bool isQueueBusy();
    // A waiting multi-packet write: false without a port.
    bool writeBulk(CmdCode cmd, const void* data, int len, int timeout);

    // Port and identity
    void attachPort();
    bool isPortOpen() const;
    bool isConnected() const { return isPortOpen(); }
    DataTransfer* transfer() const { return m_transfer; }
    const DevInfo& devInfo() const { return m_session.devInfo(); }
    bool isDevInfoValid() const { return m_session.isDevInfoValid(); }
    bool isNameValid() const { return m_session.isProductModelValid(); }
    QByteArray nameData() const { return m_session.productModel(); }
    bool isUpgrading() const { return m_session.isUpgrading(); }

    // Family constants and parameter state
    const FamilyLayout& layout() const { return m_params.layout(); }
    const FamilyParams& params() const { return m_params; }
    int familyIndex() const { return layout().familyIndex; }
    QString cfgFileSuffix() const { return QString::fromLatin1(layout().cfgFileSuffix); }
    bool isSupportedModel(int modelId) const { return m_models.contains(modelId); }

    // Setters: update the local image, then queue the command (nothing without a port).
    void setMainVolume(qreal src, qreal main, bool srcOn, bool mainOn);
    void setSourceVolume(qreal src, qreal main, bool srcOn, bool mainOn);
    void setChnVolume(int ch, qreal dB, bool on);
    void setChnDelay(int ch, qreal ms);
    void setChnPhase(int ch, qreal degrees);
    void setEQBypass(int ch, bool on);
    void setInputVolume(int out, int in, qreal dB);
    void setInputRelayMask(int mask);
    void setInputEnableMask(int out, int mask);
    void setEQEnabled(int ch, int band, qreal value);
    void setEQBandType(int ch, int band, int type);
    bool setEQParam(int ch, int band, int freq, qreal gain, qreal q, int enable, bool send = true);
    // A band's gain and type in the local image alone: nothing is sent.
    void storeEQGainAndType(int ch, int band, qreal gain, int type);
    void setChnType(int ch, int type, int type2);
    void setInputSource(int src);
    bool setDefaultScene(int scene);
    void setSourcePriority(int code);
    void setRemoutMs(int ms);
    bool sendCmd56();
    bool isModified() const { return m_params.isModified(); }

    // Identity texts of the held port and the status block.
    QString manufacturerString() const;
    QString productString() const;
    QString serialNumberString() const;
    int productId() const;
    QString versionText() const;
    int modelId() const;
    QString deviceName(int modelId) const;

    // Getters: the local image only.
    qreal sourceVolume() const { return m_params.sourceVolume(); }
    qreal mainVolume() const { return m_params.mainVolume(); }
    bool isSourceOn() const { return m_params.isSourceOn(); }
    bool isMainOn() const { return m_params.isMainOn(); }
    qreal chnVolume(int ch) const { return m_params.chnVolume(ch); }
    qreal chnDelay(int ch) const { return m_params.chnDelay(ch); }
    bool isChnOn(int ch) const { return m_params.isChnOn(ch); }
    qreal chnPhase(int ch) const { return m_params.chnPhase(ch); }
    bool isEQBypass(int ch) const { return m_params.isEQBypass(ch); }
    qreal inputVolume(int out, int in) const { return m_params.inputVolume(out, in); }
    qreal sourceInputVolume(int out, int in, int src) const { return m_params.sourceInputVolume(out, in, src); }
    qreal eqGain(int ch, int band) const { return m_params.eqGain(ch, band); }
    qreal eqQ(int ch, int band) const { return m_params.eqQ(ch, band); }
    qreal eqTypeValue(int ch, int band) const { return m_params.eqTypeValue(ch, band); }
    int eqFreq(int ch, int band) const { return m_params.eqFreq(ch, band); }
    int eqBandType(int ch, int band) const { return m_params.eqBandType(ch, band); }
    qreal eqEnable(int ch, int band) const { return m_params.eqEnable(ch, band); }
    bool isInputEnabled(int out, int in) const { return m_params.isInputEnabled(out, in); }
    bool isSourceInputEnabled(int out, int in, int src) const { return m_params.isSourceInputEnabled(out, in, src); }
    int inputRelayMask() const { return m_params.inputRelayMask(); }
    bool isInputRelayHigh(int in) const { return m_params.isInputRelayHigh(in); }
    QByteArray sceneFlags() const { return m_params.sceneFlags(); }
    int inputSource() const { return m_params.inputSource(); }
    int sourcePriority() const { return m_params.sourcePriority(); }
    int chnType(int ch) const { return m_params.chnType(ch); }
    int chnType2(int ch) const { return m_params.chnType2(ch); }
    int defaultScene() const { return m_params.defaultScene(); }
    int loadedScene() const { return m_params.loadedScene(m_loadedScene); }
    int remoutMs() const { return m_params.remoutMs(); }

    // Whole images
    int imageSize() const { return m_params.imageSize(); }
    QByteArray imageBytes() const { return m_params.imageBytes(); }
    QByteArray liveBlockBytes() const { return m_params.live().bytes(); }
    // A scene's parameter image into `buf` / from `buf`; scene < 0 is the local image.
    // These and the scene operations below are carried out by DeviceScenes.
    bool readImage(void* buf, int len, int scene);
    bool writeImage(const void* buf, int len, int scene);
    bool writeImageToScene(int scene);

    // Device scenes: op 0 saves, 1 recalls, 2 deletes scene 0..9; false when the command
    // failed (mask, default and loaded scene then stay as they were).
    bool paraOperation(int op, int scene);
    // Asks first; resets the device, waits for it and reloads the parameters.
    bool factoryReset();
    // Firmware upgrade of the main processor / of the remote device, from a file the
    // user picks; true only when the device verified the file and took the finish.
    bool firmwareUpgrde();
    bool remoteFirmwareUpgrade();
    bool isUpgradeTimedOut() const { return m_session.isUpgradeTimedOut(); }

    // Measurements: analyser poll, sweep of one output, delay/phase test.
    void startMicSpectrum();
    void stopMicSpectrum();
    void startFreqSweep(int output);
    bool startDelayPhaseTest(double gain);
    static double toDb(float x);
    const MeasureResults& measureResults() const;
    int sweepChannel() const;
    bool isMeasuring() const;

    // Sub-mix, microphone and karaoke block. Every setter stores its value, queues the
    // command (nothing without a port) and then announces the change; a refused value
    // (out-of-range source, band or NaN) changes, sends and announces nothing.
    const SubMixBlock& subMixBlock() const { return m_subMix; }
    void setSubChn(int source);
    void setSubGain(float gain);
    void setSubMixValue3(float valueA);
    void setSubMixValue4(float valueB);
    void setSubMixValue5(float valueC);
    int subChn() const { return m_subMix.subChn(); }
    float subGain() const { return m_subMix.subGain(); }
    bool isSubMixEnabled() const { return m_subMix.isSubMixEnabled(); }
    void setMixBlock2Enable(int value);
    void setMixBlock2Value1(float value);
    void setMixBlock2Value2(float value);
    void setMixBlock2Value3(float value);
    bool isMixBlock2Enabled() const { return m_subMix.isMixBlock2Enabled(); }
    void setMicOn(bool on);
    void setMicVolume(float dB);
    void setEchoVolume(float dB);
    void setTrebleVolume(float dB);
    void setBassVolume(float dB);
    bool isMicOn() const { return m_subMix.isMicOn(); }
    float micVolume() const { return m_subMix.micVolume(); }
    float echoVolume() const { return m_subMix.echoVolume(); }
    float trebleVolume() const { return m_subMix.trebleVolume(); }
    float bassVolume() const { return m_subMix.bassVolume(); }
    void setMicEQFreq(int band, float hz);
    void setMicEQGain(int band, float dB);
    void setMicEQQ(int band, float q);
    void setMicEQEnabled(int band, int value);
    float micEQFreq(int band) const { return m_subMix.micEQFreq(band); }
    float micEQGain(int band) const { return m_subMix.micEQGain(band); }
    float micEQQ(int band) const { return m_subMix.micEQQ(band); }
    float micEQEnabled(int band) const { return m_subMix.micEQEnabled(band); }
    // The karaoke settings (block bytes 48..207) as the KTV files carry them.
    QByteArray ktvBlock() const { return m_subMix.ktvBlock(); }
    // Takes a KTV block and sends it as eight commands; false, with nothing changed or
    // sent, for anything but 160 bytes whose values are finite (SubMixBlock).
    bool applyKtvBlock(const QByteArray& ktv);
    // Reads `len` bytes (1..208) of the block; the answer arrives in doDataRecieved.
    void readSubChnMix(int len);
    // Asks for the block's word count alone (4 bytes); the block read follows.
    void probeSubChnMixSize();

    void initDevice();
    void resumeHid();

signals:
    void connectStateChanged();
    void dspParamLoaded();
    void micSpectrumChanged();
    void freqSweepChanged();
    void speakerStateChanged();
    void mixChnLoad();
    void devInfoLoaded();
    void modeInfoLoaded();
    void processChanged(int percent);
    void inputVolChanged(int outChn, int inChn, int source);
    void dataError();
    void bootInfoLoaded(QByteArray bootInfo);
    void micLoaded();
    void micChanged();
    void micEQChanged(int index);

public slots:
    void loadDspConfigs();
    void loadDevInfo();
    void loadProuctModel();
    void loadSubChnMix();
    void loadBootInfo();
    void onDevInfoLoaded();
    void onDataError();
    void onDataTransferDead();
    void doDataRecieved(CmdCode cmd, UCharBuffer dat, uint PID);
    void doProgressChanged(CmdCode cmd, int cur, int total, uint PID);
    void doCmdSendError(CmdCode cmd);
    void onReadFailed(CmdCode cmd);
    void onWriteFailed(CmdCode cmd);
    void closeDevice();
    void connectDevice();
    void doUpgradeTimeout();
    void readMicAmps();
    void notifyFreqSweepResult();

protected:
    DSPDevice(const FamilyLayout& layout, QObject* parent = nullptr);

    // The family's load variant for the held port; returns at once.
    virtual void doLoadDspConfigs() = 0;
    // The family's part of answer handling, after the common part. The base takes a
    // live block answer (CmdReadParams).
    virtual void onDataPacket(CmdCode cmd, const UCharBuffer& data);
    virtual void onProgress(CmdCode cmd, int cur, int total);

    void customEvent(QEvent* event) override;

    // Shared steps of the families' loads and transfers.
    int portPid() const;
    void showProgress(const QString& text, int percent, int closeAfterMs, bool emitProgress);
    // An asynchronous multi-packet read of a load (unless upgrading or without a
    // port), after ending every pending request; the answer reaches onDataPacket.
    void startLoad(CmdCode code, int len, int timeout);
    bool acceptLiveBlock(const UCharBuffer& data);
    // A parameter load has run to its end: `complete` when the device's parameters are
    // now in the local image (parameter writes may go from here on).
    void loadEnded(bool complete);
    void closeLoadNotice();
    // A load that failed: true when it will be tried again (the caller stays silent),
    // false when it has given up.
    bool retryLoad();
    // A failed load will still be tried again.
    bool mayRetryLoad() const { return m_session.mayRetryLoad(); }
    void setRememberedScene(int scene) { m_loadedScene = scene; }

    FamilyParams m_params;
    DeviceScenes m_scenes{*this};
    int m_chunkProgress = 0; // 100 per finished part of a chunked scene transfer

private:
    friend class FirmwareUpgrader;
    friend class DeviceScenes;
    // The upgrade watchdog: each step of an upgrade restarts it; when it runs out the
    // timed-out flag is set for the flow to notice at its next check.
    void beginUpgrade();
    void restartUpgradeWatchdog();
    void endUpgrade();

    void queue(const ParamCommand& command);
    // A firmware upgrade puts other values on the device: no record sent before goes out
    // again over them (a scene recall or a factory reset says so itself as it goes out).
    void liveValuesReplaced();
    // The write guard (see sendCmd) and the queue's way to the link.
    bool mayWrite(CmdCode cmd) const;
    RequestOutcome writeRecord(const CmdRecord& record);
    // The command queue's question for a given-up or cut-off record (see CommandQueue::Link).
    bool sendAgain(const CmdRecord& record) const;
    // Queues a sub-mix block setter's command; false when the setter refused.
    bool queueSubMix(const std::optional<SubMixBlock::Command>& command);
    void setMicMain(const std::optional<SubMixBlock::Command>& command);
    void setMicBand(int band, const std::optional<SubMixBlock::Command>& command);
    // A block read; `countReadsDone` word-count reads led to it (see SubMixBlock::nextRead).
    void startSubMixRead(int len, int timeout, int countReadsDone);
    bool takeSubMixAnswer(const UCharBuffer& data);
    void failQueued();
    void makeCurrent();
    void shutdown();
    void onWaitEnded(CmdCode cmd, bool ok);

    QList<int> m_models;
    SubMixBlock m_subMix;
    int m_subMixCountReads = 0; // word-count reads since the block read chain started
    int m_loadedScene = -1;
    // The port and the open, identify, load, retry and read-back sequence.
    DeviceSession m_session;
    DspMeasurement* m_measure = nullptr; // child
    DataTransfer* m_transfer = nullptr;  // child; null once shut down
    CommandQueue m_commands;
};
