#pragma once

#include <QString>

#include <cstddef>
#include <cwchar>
#include <memory>

// The seam between HidPort and whatever carries the reports: hidapi in the program,
// a simulated device in tests. The calls mirror hidapi's.
class HidTransport
{
public:
    virtual ~HidTransport() = default;
    // Bytes written, or -1.
    virtual int write(const unsigned char* data, size_t length) = 0;
    // Bytes read (0 when nothing came within `milliseconds`; -1 blocks), or -1 on error.
    virtual int readTimeout(unsigned char* data, size_t length, int milliseconds) = 0;
    // Fills `buffer` with at most `maxlen` wide characters; 0 on success, -1 on error.
    virtual int manufacturerString(wchar_t* buffer, size_t maxlen) = 0;
    virtual int productString(wchar_t* buffer, size_t maxlen) = 0;
    virtual int serialNumberString(wchar_t* buffer, size_t maxlen) = 0;
    virtual QString errorString() = 0;
};

// Opens transports by vendor and product id.
class HidBackend
{
public:
    virtual ~HidBackend() = default;
    // The first device with these ids, or null when none answers.
    virtual std::unique_ptr<HidTransport> open(unsigned short vid, unsigned short pid) = 0;
};

// hidapi (hidraw) devices.
class HidApiBackend : public HidBackend
{
public:
    std::unique_ptr<HidTransport> open(unsigned short vid, unsigned short pid) override;
};
