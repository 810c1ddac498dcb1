/*
 * Plays a HID library without hardware: opens succeed or fail by a set of attached ids, writes are
 * recorded and string reads are answered. Each new transport gets a copy of the current strings
 * and shared pointers to one live counter and one write log. The transports update these two and
 * the backend reads them back, so the log also keeps the writes of transports already closed.
 */
#include "support/device/FakeHidBackend.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Its strings and its failure flag are those of the moment it was opened: a later setStrings() or
// setStringsFail() affects new transports only.
class FakeHidTransport : public HidTransport
{
public:
    FakeHidTransport(std::shared_ptr<int> live, std::shared_ptr<QList<QByteArray>> writes, QString manufacturer,
                     QString product, QString serial, bool stringsFail)
        : m_live(std::move(live))
        , m_writes(std::move(writes))
        , m_manufacturer(std::move(manufacturer))
        , m_product(std::move(product))
        , m_serial(std::move(serial))
        , m_stringsFail(stringsFail)
    {
        ++*m_live;
    }
    ~FakeHidTransport() override { --*m_live; }

    int write(const unsigned char* data, size_t length) override
    {
        m_writes->append(QByteArray(reinterpret_cast<const char*>(data), int(length)));
        return int(length);
    }
    // Nothing ever comes; the read takes its time-out (a blocking read a moment) as a
    // real one would, so a reader does not spin on it.
    int readTimeout(unsigned char*, size_t, int milliseconds) override
    {
        // A negative time-out is cut to 1 ms and one of 0 returns without a real wait; in each
        // case the 0 returned says that no bytes came.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds >= 0 ? milliseconds : 1));
        return 0;
    }
    int manufacturerString(wchar_t* buffer, size_t maxlen) override { return fill(m_manufacturer, buffer, maxlen); }
    int productString(wchar_t* buffer, size_t maxlen) override { return fill(m_product, buffer, maxlen); }
    int serialNumberString(wchar_t* buffer, size_t maxlen) override { return fill(m_serial, buffer, maxlen); }
    QString errorString() override { return QStringLiteral("fake transport"); }

private:
    // Like a device that leaves junk after the terminating zero: a reader that ignores
    // the zero gets the junk too.
    int fill(const QString& text, wchar_t* buffer, size_t maxlen)
    {
        // A buffer of length 0 has no room even for the terminating zero, and `maxlen - 1` below
        // would wrap around to a huge size.
        if (m_stringsFail || maxlen == 0)
            return -1;
        std::fill(buffer, buffer + maxlen, L'#');
        // One place is kept for the zero. With a `maxlen` of 8, a text of 10 characters is cut to
        // 7 and the zero goes to buffer[7]; "abc" is followed by the zero and four '#'.
        const size_t n = std::min(size_t(text.size()), maxlen - 1);
        for (size_t i = 0; i < n; ++i)
            buffer[i] = wchar_t(text.at(int(i)).unicode());
        buffer[n] = L'\0';
        return 0;
    }

    std::shared_ptr<int> m_live;
    std::shared_ptr<QList<QByteArray>> m_writes;
    QString m_manufacturer;
    QString m_product;
    QString m_serial;
    bool m_stringsFail;
};

} // namespace

// Both shared objects are made before `m_installed`, the last member, puts the backend in place,
// so an open finds them ready and the getters can read them before any open.
FakeHidBackend::FakeHidBackend()
    : m_live(std::make_shared<int>(0))
    , m_writes(std::make_shared<QList<QByteArray>>())
{
}

FakeHidBackend::~FakeHidBackend() = default;

// The ids form a set: attaching the same pair twice counts once, and a single detach removes it.
void FakeHidBackend::attach(int vid, int pid) { m_attached.insert(qMakePair(vid, pid)); }

// Later opens are refused, but a transport already open keeps working and stays in the live count.
void FakeHidBackend::detach(int vid, int pid) { m_attached.remove(qMakePair(vid, pid)); }

void FakeHidBackend::setStrings(const QString& manufacturer, const QString& product, const QString& serial)
{
    m_manufacturer = manufacturer;
    m_product = product;
    m_serial = serial;
}

void FakeHidBackend::setStringsFail(bool fail) { m_stringsFail = fail; }

std::unique_ptr<HidTransport> FakeHidBackend::open(unsigned short vid, unsigned short pid)
{
    const QPair<int, int> ids(vid, pid);
    m_attempts.append(ids);
    if (!m_attached.contains(ids))
        return nullptr;
    return std::make_unique<FakeHidTransport>(m_live, m_writes, m_manufacturer, m_product, m_serial, m_stringsFail);
}
