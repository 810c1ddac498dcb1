#pragma once

#include "controls/WindowScale.h"
#include "device/HidTypes.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <memory>

class DSPDevice;
class DataManager;
class DeviceRig;
class QWidget;

// Window ratios for part of a test: set (and announced, as the main window does) while
// it lives, 1.0 again after, also when a check fails on the way.
class ScopedRatios
{
public:
    ScopedRatios(double h, double v, double font) { WindowScale::setRatios(h, v, font); }
    ~ScopedRatios() { WindowScale::setRatios(1.0, 1.0, 1.0); }
    ScopedRatios(const ScopedRatios&) = delete;
    ScopedRatios& operator=(const ScopedRatios&) = delete;
};

// A page test's world: the program's two device objects, the registry, one parameter
// facade for the whole test program, the settings store in a temporary folder, window
// ratios at 1.0, and a log of every command the device objects hand to their links
// (queued, synchronous or multi-packet).
//
// The family is picked by product id: its device object is the current one. Offline,
// nothing leaves the device objects (their local images change, the log records);
// linked, the family's simulated device stays attached, the device is identified and
// loaded, and what reaches it can be read packet by packet.
//
// Build one per test program (initTestCase) and reset() it before each test. Pages may
// be built once and kept across tests: the facade stays, reset() brings its state back.
class PageFixture
{
public:
    enum class Link { Offline, Simulated };
    // Builds the facade, for a test that needs a subclass of its own.
    using FacadeFactory = std::function<std::unique_ptr<DataManager>()>;
    // Runs on the rig before the device objects are built: the simulated device's own
    // state, its faults.
    using Preparation = std::function<void(DeviceRig&)>;

    // One command as a device object built it.
    struct Command
    {
        const DSPDevice* device;
        CmdCode code;
        QByteArray payload;
    };

    // 0x0103: the 16-output family; 0x0101 or 0x0102: the 12-output one.
    explicit PageFixture(int productId = 0x0103, Link link = Link::Offline, const FacadeFactory& makeFacade = {},
                         const Preparation& prepare = {});
    ~PageFixture();
    PageFixture(const PageFixture&) = delete;
    PageFixture& operator=(const PageFixture&) = delete;

    // The parameters both device objects started with (sub-mix block included): the
    // program's defaults offline, what the simulated device gave linked. They come back
    // as from a load, so that kept pages refresh. Then channel 0 selected alone in the EQ
    // set, EQ mode 0, model 0, the family's output count, an empty log.
    void reset();

    DataManager* facade() const { return m_facade.get(); }
    DSPDevice* device() const; // the current device object
    DeviceRig& rig() const { return *m_rig; }

    // Shows `page` at `size`, a window of its own, and waits until it is on screen.
    // Building and showing a page may send: the log keeps what they sent.
    static bool show(QWidget* page, const QSize& size);
    // The program's style sheets on the whole application, as the running program has
    // them; false takes them off again.
    static void useProgramLook(bool on);

    // The registry reports `outputs` outputs and emits DspDevChanged(), as after a device
    // identified itself.
    void setOutputCount(int outputs);
    // The same with the input counts of HIGH-IN and of LOW-IN.
    void setCounts(int outputs, int inputs, int lowInputs);
    // The current device's image comes back whole, as from a parameter load: every page
    // refreshes from it. Change the image first with the device's own setters (their
    // commands are logged; clear the log before the load).
    void load();
    // Every output of the current device at 0 dB and on, no delay, phase 0 and its EQ
    // not bypassed (in the local image: a load shows it).
    void plainChannels();
    // Selects channel `current`, then makes `ids` the EQ channel set, as the output
    // channel selector does for a linked group.
    void linkChannels(const QList<int>& ids, int current);
    // The model chosen on the start panel (what a device object without a device reports).
    void setModel(quint32 modelId);

    const QList<Command>& commands() const { return m_log->commands; }
    QList<Command> commands(CmdCode code) const;
    // Empties the log; linked, also the simulated device's packets, once every command
    // queued so far has gone out.
    void clearCommands();

    // Linked only. A marker command through the current device's queue: true once every
    // command queued before it went out and was answered.
    bool drain();
    // Linked only: after drain(), the payloads of the valid packets of `code` that
    // reached the simulated device since the last clearCommands(), in order; one
    // "queue did not drain" entry when the marker failed.
    QList<QByteArray> packets(CmdCode code);

    // An EQ band command's 48 bytes, channel and microphone bands alike: i32 channel (0 for
    // the microphone), i32 band, 8 reserved bytes, f32 enable, frequency Hz, gain dB, Q,
    // type, 12 reserved bytes.
    static QByteArray bandPayload(int channel, int band, float enable, float freq, float gain, float q, float type);
    // A payload of little-endian 32-bit words (a float as its bit pattern).
    static QByteArray words(std::initializer_list<quint32> values);
    // Little-endian fields of a payload.
    static qint32 intAt(const QByteArray& payload, int offset);
    static float floatAt(const QByteArray& payload, int offset);

private:
    QTemporaryDir m_settingsDir;
    Link m_link;
    std::unique_ptr<DeviceRig> m_rig;
    QList<QByteArray> m_defaultImages;
    QList<QByteArray> m_defaultKtv;
    std::unique_ptr<DataManager> m_facade;
    struct Log
    {
        QList<Command> commands;
        bool paused = false; // the fixture's own marker commands stay out
    };
    std::shared_ptr<Log> m_log;
};
