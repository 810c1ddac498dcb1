#pragma once

#include <QtGlobal>

// The program's end, once asked for. From then on nothing is sent to a device and no
// nested wait of the device layer starts: every flow still on the stack (a queued
// record's write, a scene transfer, a firmware upgrade) runs out at once, so the
// event loop can return and the program end.
//
// The shell's quit paths call quit(). A nested wait that the application's exit ended
// from outside (QCoreApplication::exit ends every running loop, and one started after
// it returns at once) begins the end too, whoever asked for the exit.
namespace ProgramEnd {

// Begins the end, then asks the application's event loop to return.
void quit();
// Begins the end without asking the event loop to return.
void begin();
// Thread-safe: the link's worker reads it before every report it writes.
bool hasBegun();
// When the end began, on DataReader::monotonicUs()'s clock; -1 before.
qint64 begunAtUs();
// For a test that runs the program's end and goes on in the same process.
void resetForTest();

} // namespace ProgramEnd
