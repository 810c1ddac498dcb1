#pragma once

#include "device/CustomEvent.h"
#include "device/HidTypes.h"

// One 65-byte output report (report id 0, then the packet) posted to the writer.
class DspPackEvent : public CustomEvent
{
public:
    explicit DspPackEvent(UCharBuffer report)
        : CustomEvent(DspPack)
        , m_report(std::move(report))
    {
    }

    const UCharBuffer& report() const { return m_report; }

private:
    UCharBuffer m_report;
};
