#pragma once

#include "DeviceRig.h"
#include "HidTypes.h"

#include <QByteArray>
#include <QList>

#include <memory>

class ConfigManger;
class DSPDevice;
class DataManager;

// A page test's world without a device: the program's two device objects on their local
// images (no port), the registry with channel counts set as a device's information sets
// them (announced by DspDevChanged()), the parameter facade, saved settings in a private
// temporary folder, and a record of every command a user action hands to a device object.
//
//     void initTestCase() { PageFixture::setUpProgram(); fixture = std::make_unique<PageFixture>(); }
//     void init() { fixture->reset(); }
class PageFixture
{
public:
    struct Command
    {
        int device; // 0: 12-output family, 1: 16-output family
        CmdCode code;
        QByteArray payload;
    };

    // Once per test program, before the first fixture: meta types, registry, time scale,
    // a temporary settings folder and window ratios of 1.0.
    static void setUpProgram();

    explicit PageFixture(int pid = 0x0103);
    ~PageFixture();
    PageFixture(const PageFixture&) = delete;
    PageFixture& operator=(const PageFixture&) = delete;

    // The current device object's image back to what it held when the fixture was built,
    // the command record emptied.
    void reset();

    // Counts as a device's information reports them; DspDevChanged() follows once.
    void setCounts(int outputs, int inputs, int lowInputs);

    DSPDevice* device() const;
    DataManager* data() const { return m_data; }
    ConfigManger* config() const { return m_config; }

    // Every command handed to a device object since the last reset() or clearCommands().
    QList<Command> commands;
    void clearCommands() { commands.clear(); }

private:
    std::unique_ptr<DeviceRig> m_rig;
    DataManager* m_data = nullptr;
    ConfigManger* m_config = nullptr;
    QByteArray m_image;
};
