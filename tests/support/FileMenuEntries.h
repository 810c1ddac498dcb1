#pragma once

#include <QStringList>

// The File menu's entries in their order, "-" for a separator: always, with a device,
// and with a device that has karaoke.
namespace FileMenuEntries {

inline QStringList always() { return {"Language", "-", "Firmware Upgrade", "Remote Firmware Upgrade"}; }

inline QStringList online()
{
    return always()
         + QStringList{"Remout",
                       "Factory Reset",
                       "-",
                       "Load Default Scene",
                       "Save As Default Scene",
                       "Delete Default Scene",
                       "Load Scene From File",
                       "Save Scene To File",
                       "-",
                       "Load Whole Scene",
                       "Save Whole Scene"};
}

inline QStringList karaoke() { return online() + QStringList{"-", "Load KTV From File", "Save KTV To File"}; }

} // namespace FileMenuEntries
