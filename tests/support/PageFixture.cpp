/*
 * Puts together the device rig, the facade and the page hub for page tests and brings them back to
 * a known state between tests. The constructor saves both device objects' images and KTV blocks,
 * and reset() writes them back. An observer copies commands into a shared log read by commands(),
 * whereas packets() reads what arrived at the simulated device, after drain() has emptied the
 * queue.
 */
#include "support/PageFixture.h"

#include "controls/PageHub.h"
#include "controls/WindowScale.h"
#include "device/DataManager.h"
#include "device/DevInfo.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/OutputChannel.h"
#include "device/Timing.h"
#include "support/device/DeviceRig.h"

#include <QSettings>
#include <QtEndian>
#include <QTest>
#include <QWidget>

PageFixture::PageFixture(int productId, Link link, const FacadeFactory& makeFacade, const Preparation& prepare)
    : m_link(link)
    , m_log(std::make_shared<Log>())
{
    // QSettings objects that already exist keep their old path, so this comes before the set-up
    // and the rig.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    // Done once per process: a later fixture finds the manager in place and skips it.
    if (!DevManager::instance())
        DeviceRig::setUpProgram();
    if (link == Link::Simulated)
        Timing::setLimitScale(DeviceRig::LimitScale);
    WindowScale::setRatios(1.0, 1.0, 1.0);
    m_rig = std::make_unique<DeviceRig>(productId);
    if (prepare)
        prepare(*m_rig);
    // The 16-output object is current from the start; the other family becomes current
    // when its device identifies itself.
    const bool identify = link == Link::Simulated || productId != 0x0103;
    // Taken away before the device objects are created, so there is nothing for them to identify.
    if (!identify)
        m_rig->sim.remove();
    m_rig->createDevices();
    // Saved in deviceAt() order, because reset() uses the same index for both lists.
    const auto keepImages = [this] {
        for (int i = 0; i < 2; ++i) {
            m_defaultImages << DSPDevice::deviceAt(i)->imageBytes();
            m_defaultKtv << DSPDevice::deviceAt(i)->ktvBlock();
        }
    };
    if (link == Link::Offline)
        keepImages(); // before any load
    if (identify && !m_rig->waitIdentified())
        qWarning("PageFixture: the simulated device %#06x was never identified", productId);
    if (link == Link::Simulated) {
        // The queue is drained after loading and before the images are saved, so commands still
        // waiting then have gone out.
        if (!m_rig->waitLoaded() || !DeviceRig::drain(m_rig->device()))
            qWarning("PageFixture: the simulated device %#06x was never loaded", productId);
        keepImages();
    } else if (identify) {
        // Unplugged once identified: its family stays current, without a port.
        m_rig->sim.remove();
        m_rig->device()->closeDevice();
    }
    m_facade = makeFacade ? makeFacade() : std::make_unique<DataManager>();
    PageHub::instance()->attach(m_facade.get(), DevManager::instance());

    // The observer is a static hook that can be called at any time; the weak pointer lets it find
    // out that the log is gone without keeping it alive.
    std::weak_ptr<Log> log = m_log;
    DSPDevice::setCommandObserver([log](const DSPDevice* device, CmdCode cmd, const QByteArray& payload) {
        auto l = log.lock();
        if (l && !l->paused)
            l->commands.append({device, cmd, payload});
    });
    reset();
}

PageFixture::~PageFixture()
{
    // The observer and the hub let go first, since the hub holds a plain pointer to the facade
    // destroyed next.
    DSPDevice::setCommandObserver(nullptr);
    PageHub::instance()->attach(nullptr, nullptr);
    m_facade.reset();
    m_rig.reset();
}

void PageFixture::reset()
{
    // Images go back first, then the selection, model and counts; the log is cleared last because
    // these steps may themselves send commands.
    for (int i = 0; i < 2; ++i) {
        DSPDevice* device = DSPDevice::deviceAt(i);
        device->writeImage(m_defaultImages[i].constData(), m_defaultImages[i].size(), -1);
        device->applyKtvBlock(m_defaultKtv[i]);
    }
    m_facade->setEQType(0);
    linkChannels({0}, 0);
    setModel(0);
    setOutputCount(device()->layout().outputs);
    clearCommands();
}

DSPDevice* PageFixture::device() const { return DSPDevice::currentDevice(); }

bool PageFixture::show(QWidget* page, const QSize& size)
{
    page->resize(size);
    page->show();
    if (QTest::qWaitForWindowExposed(page))
        return true;
    qWarning("PageFixture: %s never reached the screen", page->metaObject()->className());
    return false;
}

void PageFixture::setOutputCount(int outputs)
{
    const DevInfo defaults = DevInfo::defaults();
    setCounts(outputs, defaults.inputCount, defaults.lowInputCount);
}

void PageFixture::setCounts(int outputs, int inputs, int lowInputs)
{
    // Starts from the defaults each time, so the features or counts of an earlier call do not
    // carry over.
    DevInfo info = DevInfo::defaults();
    info.outputCount = outputs;
    info.inputCount = inputs;
    info.lowInputCount = lowInputs;
    DevManager::instance()->setDevInfo(info);
}

void PageFixture::load()
{
    // The local copy keeps the bytes alive while writeImage() reads them through a plain pointer.
    const QByteArray image = device()->imageBytes();
    device()->writeImage(image.constData(), image.size(), -1);
}

void PageFixture::linkChannels(const QList<int>& ids, int current)
{
    // Selecting comes first, so that `ids` is the EQ set left at the end.
    m_facade->selectChannel(current);
    QList<OutputChannel*> set;
    for (int id : ids)
        set << m_facade->channel(id);
    m_facade->setEQChannels(set);
}

void PageFixture::setModel(quint32 modelId) { DevManager::instance()->setModel(modelId); }

QList<PageFixture::Command> PageFixture::commands(CmdCode code) const
{
    QList<Command> out;
    for (const Command& c : m_log->commands)
        if (c.code == code)
            out << c;
    return out;
}

void PageFixture::clearCommands()
{
    // Without the drain, packets of earlier commands could still arrive after the clearing and be
    // counted for the next step.
    if (m_link == Link::Simulated) {
        drain();
        m_rig->sim.clearPackets();
    }
    m_log->commands.clear();
}

bool PageFixture::drain()
{
    // Offline this is false, so packets() then returns its one error entry and not an empty list.
    if (m_link != Link::Simulated)
        return false;
    // The pause hides the marker, but also any other command built while the wait runs.
    m_log->paused = true;
    const bool drained = DeviceRig::drain(device());
    m_log->paused = false;
    return drained;
}

QList<QByteArray> PageFixture::packets(CmdCode code)
{
    if (!drain())
        return {QByteArrayLiteral("queue did not drain")};
    QList<QByteArray> out;
    for (const SimDevice::Packet& p : m_rig->sim.packets())
        if (p.valid && p.code == code)
            out << p.payload;
    return out;
}

QByteArray PageFixture::words(std::initializer_list<quint32> values)
{
    QByteArray out;
    for (quint32 v : values) {
        // Least significant byte first whatever the host: 0x0103 becomes 03 01 00 00.
        char bytes[4];
        qToLittleEndian<quint32>(v, bytes);
        out.append(bytes, 4);
    }
    return out;
}

qint32 PageFixture::intAt(const QByteArray& payload, int offset)
{
    // A field that does not fit reads as 0, the same as a stored zero. In 8 bytes, offset 4 is the
    // last that fits; 5 gives 0 since 5 + 4 > 8.
    if (offset < 0 || offset + 4 > payload.size())
        return 0;
    return qFromLittleEndian<qint32>(payload.constData() + offset);
}

float PageFixture::floatAt(const QByteArray& payload, int offset)
{
    if (offset < 0 || offset + 4 > payload.size())
        return 0.0f;
    return qFromLittleEndian<float>(payload.constData() + offset);
}

QByteArray PageFixture::bandPayload(int channel, int band, float enable, float freq, float gain, float q, float type)
{
    // Zero-filled first, so the reserved bytes 8 to 15 and 36 to 47 need no writing; the fields
    // must stay at the offsets below.
    QByteArray p(48, '\0');
    char* d = p.data();
    qToLittleEndian<qint32>(channel, d);
    qToLittleEndian<qint32>(band, d + 4);
    qToLittleEndian<float>(enable, d + 16);
    qToLittleEndian<float>(freq, d + 20);
    qToLittleEndian<float>(gain, d + 24);
    qToLittleEndian<float>(q, d + 28);
    qToLittleEndian<float>(type, d + 32);
    return p;
}

void PageFixture::useProgramLook(bool on)
{
    // Applies to the whole application and is not undone by reset(); a test that turns it on has
    // to turn it off.
    qApp->setStyleSheet(on ? WindowScale::readStyleSheets(
                            {QStringLiteral(":/styles/common.qss"), QStringLiteral(":/styles/panels.qss")})
                           : QString());
}

void PageFixture::plainChannels()
{
    // Only the device current at the call is changed; the other family's object stays as it was.
    DSPDevice* d = device();
    for (int ch = 0; ch < d->layout().outputs; ++ch) {
        d->setChnVolume(ch, 0.0, true);
        d->setChnDelay(ch, 0.0);
        d->setChnPhase(ch, 0.0);
        d->setEQBypass(ch, false);
    }
}
