#pragma once

#include "device/CustomEvent.h"

#include <memory>

class HidPort;

// Hands a worker object its new port, or none (an empty reference).
class HidChangeEvent : public CustomEvent
{
public:
    explicit HidChangeEvent(std::weak_ptr<HidPort> port)
        : CustomEvent(HidChange)
        , m_port(std::move(port))
    {
    }

    const std::weak_ptr<HidPort>& port() const { return m_port; }

private:
    std::weak_ptr<HidPort> m_port;
};
