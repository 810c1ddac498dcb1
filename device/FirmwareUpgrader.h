#pragma once

#include "device/FirmwareImage.h"
#include "device/HidTypes.h"
#include "device/ProgramEnd.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>

class DSPDevice;

// One firmware upgrade of a device's main processor or of its remote device, run as
// one blocking flow in the GUI thread: choose and check the file, ask, reboot the
// device into its loader, poll until the loader answers, send the file, let the device
// verify it, finish, report. Every step after the reboot runs under the device's
// upgrade watchdog; every wait is a nested event loop, during which the device may be
// removed, attached again or (in tests) destroyed.
class FirmwareUpgrader
{
    Q_DECLARE_TR_FUNCTIONS(DSPDevice)

public:
    FirmwareUpgrader(DSPDevice* device, FirmwareImage::Target target);

    // True only when the device reported the checksum of the file and took the finish
    // command.
    bool run();

    // Where the flow learns whether the hidden mode is on (a mismatching main-processor
    // file name may then be taken after a question). Off while none is installed.
    static void setHiddenModeSource(std::function<bool()> source);

private:
    struct Codes
    {
        CmdCode reset, ready, data, verify, finish;
    };

    bool remote() const { return m_target == FirmwareImage::RemoteDevice; }
    bool acceptFileName(const QString& path) const;
    bool waitReady();
    bool upgrade(const FirmwareImage& image);
    void failed() const;
    void notice(const QString& text, bool showOk = false) const;
    // The device object is still there and the program is not ending: once it is, the
    // flow stops at its next step (no wait or write would start anyway).
    bool alive() const { return !m_device.isNull() && !ProgramEnd::hasBegun(); }

    QPointer<DSPDevice> m_device;
    FirmwareImage::Target m_target;
    Codes m_codes;
};
