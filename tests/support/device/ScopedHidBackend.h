#pragma once

#include "device/HidPort.h"

// Every HidPort opens through `backend` for as long as this lives; then the backend that
// was there before takes over again (hidapi, or a simulated device that `backend` stood
// in front of). A test that returns early from a failed check leaves no backend behind
// that points at what the test destroyed.
class ScopedHidBackend
{
public:
    explicit ScopedHidBackend(HidBackend& backend)
        : m_previous(HidPort::backend())
    {
        HidPort::setBackend(&backend);
    }
    ~ScopedHidBackend() { HidPort::setBackend(m_previous); }
    ScopedHidBackend(const ScopedHidBackend&) = delete;
    ScopedHidBackend& operator=(const ScopedHidBackend&) = delete;

private:
    HidBackend* m_previous;
};
