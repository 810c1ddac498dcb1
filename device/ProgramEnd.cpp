/*
 * Keeps the flag and the start time in atomics that other threads can poll; quit sets them before
 * it asks the event loop to return.
 */
#include "device/ProgramEnd.h"

#include "device/DataReader.h"

#include <QCoreApplication>
#include <QtDebug>

#include <atomic>

namespace {
std::atomic<bool> s_begun{false};
std::atomic<qint64> s_begunAtUs{-1};
} // namespace

void ProgramEnd::quit()
{
    begin();
    QCoreApplication::quit();
}

void ProgramEnd::begin()
{
    // The exchange lets just the first caller through, so repeated calls keep the first time.
    if (s_begun.exchange(true))
        return;
    s_begunAtUs = DataReader::monotonicUs();
    qInfo("program ending: nothing more is sent to a device");
}

bool ProgramEnd::hasBegun() { return s_begun.load(); }

qint64 ProgramEnd::begunAtUs() { return s_begunAtUs.load(); }

void ProgramEnd::resetForTest()
{
    s_begunAtUs = -1;
    s_begun = false;
}
