#pragma once

#include "device/HidTypes.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

class DSPDevice;
class DataManager;
class DeviceRig;

// A page test's world without a device: the program's two device objects on their local
// images (no port, nothing leaves), the registry, the parameter facade, the settings
// store in a temporary folder with the EQ mode handed to the facade as at start-up,
// window ratios at 1.0, and a log of every command the device objects build.
//
// Build one per test program (initTestCase) and reset() it before each test; widgets a
// test builds must be gone before the next reset(), which replaces the facade.
class PageFixture
{
public:
    // One command as a device object built it.
    struct Command
    {
        const DSPDevice* device;
        CmdCode code;
        QByteArray payload;
    };

    PageFixture();
    ~PageFixture();
    PageFixture(const PageFixture&) = delete;
    PageFixture& operator=(const PageFixture&) = delete;

    // Default parameters on both device objects (sub-mix block included), a new facade
    // (channel 0 selected, EQ mode 0), model 0, 16 outputs, "Setup/EQType" 0, an empty log.
    void reset();

    DataManager* facade() const { return m_facade.get(); }
    DSPDevice* device() const; // the current device object
    // The registry reports `outputs` outputs and emits DspDevChanged(), as after a device
    // identified itself.
    void setOutputCount(int outputs);
    // The same with the input counts of HIGH-IN and of LOW-IN.
    void setCounts(int outputs, int inputs, int lowInputs);
    // The current device's image comes back whole, as from a parameter load: every page
    // refreshes from it. Change the image first with the device's own setters (their
    // commands are logged; clear the log before the load).
    void load();
    // Selects channel `current`, then makes `ids` the EQ channel set, as the output
    // channel selector does for a linked group.
    void linkChannels(const QList<int>& ids, int current);
    // The model chosen on the start panel (what a device object without a device reports).
    void setModel(quint32 modelId);

    const QList<Command>& commands() const { return *m_commands; }
    QList<Command> commands(CmdCode code) const;
    void clearCommands();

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
    std::unique_ptr<DeviceRig> m_rig;
    QList<QByteArray> m_defaultImages;
    QList<QByteArray> m_defaultKtv;
    std::unique_ptr<DataManager> m_facade;
    std::shared_ptr<QList<Command>> m_commands;
};
