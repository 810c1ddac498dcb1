/*
 * Carries HID reports through hidapi: open() turns a vendor and product id into a transport that
 * owns the opened device, and the transport forwards its calls to hidapi with that handle.
 */
#include "device/HidTransport.h"

#include <hidapi/hidapi.h>

namespace {

class HidApiTransport : public HidTransport
{
public:
    explicit HidApiTransport(hid_device* dev)
        : m_dev(dev)
    {
    }
    // Runs when the last shared reference goes, so a read still blocked in another thread never
    // has the handle closed under it.
    ~HidApiTransport() override { hid_close(m_dev); }

    int write(const unsigned char* data, size_t length) override { return hid_write(m_dev, data, length); }
    int readTimeout(unsigned char* data, size_t length, int milliseconds) override
    {
        return hid_read_timeout(m_dev, data, length, milliseconds);
    }
    int manufacturerString(wchar_t* buffer, size_t maxlen) override
    {
        return hid_get_manufacturer_string(m_dev, buffer, maxlen);
    }
    int productString(wchar_t* buffer, size_t maxlen) override { return hid_get_product_string(m_dev, buffer, maxlen); }
    int serialNumberString(wchar_t* buffer, size_t maxlen) override
    {
        return hid_get_serial_number_string(m_dev, buffer, maxlen);
    }
    QString errorString() override
    {
        // hid_error may return null, which becomes an empty string.
        const wchar_t* e = hid_error(m_dev);
        return e ? QString::fromWCharArray(e) : QString();
    }

private:
    hid_device* m_dev;
};

} // namespace

std::unique_ptr<HidTransport> HidApiBackend::open(unsigned short vid, unsigned short pid)
{
    // A null serial number accepts the first device matching both ids.
    hid_device* dev = hid_open(vid, pid, nullptr);
    if (!dev)
        return nullptr;
    return std::make_unique<HidApiTransport>(dev);
}
