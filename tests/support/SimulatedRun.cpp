/*
 * Runs the program's own shell and device layer against a simulated device. build() makes the
 * device with its parameter and sub-mix state and installs it, startProgram() creates the
 * SysManager, and attach() and remove() pass hot-plug events to the HidWatcher. Replacing a device
 * repeats the build under the running program. The test helpers wait for the device and the main
 * window to reach a state rather than assume it.
 */
#include "support/SimulatedRun.h"

#include "controls/LinkSwitcher.h"
#include "device/CmdCodes.h"
#include "device/DSPDevice.h"
#include "device/HidWatcher.h"
#include "device/SubMixBlock.h"
#include "device/Timing.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/SysManager.h"
#include "support/device/DeviceRig.h"
#include "support/device/SimDevice.h"
#include "support/device/SimDspState.h"
#include "support/device/SimSubMix.h"
#include "support/device/TestTiming.h"
#include "support/DialogAnswerer.h"
#include "support/WidgetActions.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cstring>

namespace {

// Takes decimal or 0x-prefixed hexadecimal, so "259" and "0x0103" give the same value. Empty text,
// trailing letters, negative numbers and values above `maxValue` are refused.
bool readNumber(const QString& text, qint64 maxValue, qint64& value)
{
    bool ok = false;
    value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toLongLong(&ok, 16)
                                                                      : text.toLongLong(&ok, 10);
    return ok && value >= 0 && value <= maxValue;
}

} // namespace

bool SimulatedRun::parseArguments(const QStringList& arguments, Options& options, QString& error)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--detached")) {
            options.attached = false;
            continue;
        }
        if (a == QLatin1String("--compatible")) {
            options.compatible = true;
            continue;
        }
        // Both flags without a value are handled above, so whatever gets here needs one more
        // argument. An unknown option in last place is reported here; one with an argument after
        // it ends up as a bad value below.
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("unknown option or missing value: %1").arg(a);
            return false;
        }
        const QString& value = arguments.at(++i);
        qint64 n = 0;
        if (a == QLatin1String("--pid") && readNumber(value, 0xFFFF, n) && (n == 0x0101 || n == 0x0102 || n == 0x0103))
            options.productId = int(n);
        else if (a == QLatin1String("--model") && readNumber(value, 0xFFFFFFFFLL, n))
            options.modelId = quint32(n);
        else if (a == QLatin1String("--delay") && readNumber(value, 60000, n))
            options.answerDelayMs = int(n);
        else if (a == QLatin1String("--seed") && readNumber(value, 0xFFFFFFFFLL, n))
            options.seed = quint32(n);
        else {
            error = QStringLiteral("bad value for %1: %2").arg(a, value);
            return false;
        }
    }
    return true;
}

SimulatedRun::SimulatedRun(const Options& options)
    : m_options(options)
{
    build();
}

SimulatedRun::~SimulatedRun()
{
    // The links stop while the simulated device still exists.
    if (m_started)
        if (SysManager* sys = SysManager::instance())
            sys->shutdown();
    // The sub-mix and the state were built on *m_sim, so they go before it.
    m_subMix.reset();
    m_state.reset();
    m_sim.reset();
}

void SimulatedRun::build()
{
    ++m_generation;
    m_subMix.reset();
    m_state.reset();
    m_sim = std::make_unique<SimDevice>(m_options.productId);
    // The watcher gets no event here; a run that starts detached just begins with the device
    // absent.
    if (!m_options.attached)
        m_sim->remove();
    QByteArray info = SimDevice::defaultDevInfo(m_options.productId);
    info[14] = char(m_options.compatible ? 8 : 0);
    m_sim->setBlock(QStringLiteral("devinfo"), info);
    m_sim->setStrings(QStringLiteral("Simulated"), QStringLiteral("vusk-sim DSP"), QStringLiteral("SIM0001"));
    m_state = std::make_unique<SimDspState>(*m_sim,
                                            m_options.productId == 0x0103 ? SimDspState::Sixteen : SimDspState::Twelve);
    m_state->fillRandom(m_options.seed);
    m_state->setStatusWord(QStringLiteral("modelId"), m_options.modelId);
    // The sub-mix, microphone and karaoke block, read after every load: the starting
    // values with a second source mixed in at half level, from the group the main source
    // is not in (as the program keeps it): BT beside HIGH-IN or LOW-IN, else LOW-IN.
    m_subMix = std::make_unique<SimSubMix>(*m_sim);
    const SubMixBlock start;
    QByteArray block(reinterpret_cast<const char*>(start.bytes().data()), SubMixBlock::Size);
    // Sources 0 and 1 get 2 as the second source, and anything higher gets 1, so the two never
    // coincide.
    const qint32 source = m_state->statusWord(QStringLiteral("inputSource")) < 2 ? 2 : 1;
    const float on = 1.0f;
    const float gain = 0.5f;
    std::memcpy(block.data() + SubMixBlock::SubMixOn, &on, 4);
    std::memcpy(block.data() + SubMixBlock::SubMixSource, &source, 4);
    std::memcpy(block.data() + SubMixBlock::SubMixGain, &gain, 4);
    m_subMix->setBlock(block);
    m_subMix->setWordCount(SubMixBlock::BlockWords);
    // Added before install(), so the delay already applies to the first answer the program waits
    // for.
    if (m_options.answerDelayMs > 0)
        m_sim->addFault({SimDevice::LateAnswer, SimDevice::AnyCode, 0, -1, m_options.answerDelayMs});
    m_sim->install();
}

void SimulatedRun::startProgram(QApplication& app)
{
    // Windows come and go (the start panel closes before the main window shows).
    app.setQuitOnLastWindowClosed(false);
    // The application object is the parent and owns it; the destructor of the run reaches it
    // through SysManager::instance().
    new SysManager(&app);
    m_started = true;
}

std::unique_ptr<SimulatedRun> SimulatedRun::prepareForTest(const Options& options, bool scaleLimits)
{
    QStandardPaths::setTestModeEnabled(true);
    // The timing scope and the answerer exist before the run is built and are then handed to it.
    // Without `scaleLimits` the limit scale now in force is passed on, so the limits stay as they
    // are.
    auto timing =
        std::make_unique<TimingScope>(DeviceRig::TimeScale, scaleLimits ? DeviceRig::LimitScale : Timing::limitScale());
    auto answerer = std::make_unique<DialogAnswerer>();
    auto run = std::make_unique<SimulatedRun>(options);
    run->m_timing = std::move(timing);
    run->m_answerer = std::move(answerer);
    return run;
}

std::unique_ptr<SimulatedRun> SimulatedRun::startForTest(const Options& options, bool scaleLimits)
{
    auto run = prepareForTest(options, scaleLimits);
    run->startProgram(*qApp);
    return run;
}

bool SimulatedRun::waitLoadedAndShown(int family)
{
    // A family without a device object gives false at once, without waiting.
    const DSPDevice* device = DSPDevice::deviceAt(family);
    return device
        && DeviceRig::waitFor(
               [device] {
                   const MainWindow* window = MainPanel::mainWindow();
                   return device->isParamLoaded() && window && window->isVisible();
               },
               LoadPatience);
}

QDoubleSpinBox* SimulatedRun::levelField(int channel)
{
    MainPanel* main = MainPanel::instance();
    auto* panel = main ? main->findChild<QWidget*>(QStringLiteral("m_pGainMutePanel")) : nullptr;
    // Boxes count from 1 and hold two channels each: channel 5 is in box 3 and is the right-hand
    // field there (5 % 2 = 1).
    QWidget* box = panel ? panel->findChild<QWidget*>(QStringLiteral("m_pGainCfgBox%1").arg(channel / 2 + 1)) : nullptr;
    auto* link = box ? box->findChild<LinkSwitcher*>() : nullptr;
    if (!link)
        return nullptr;
    if (link->isLinked())
        QTest::mouseClick(link->linkButton(), Qt::LeftButton);
    // The fields are looked up only after the unlinking click. Anything other than two shown
    // fields gives null, since left and right could not be told apart.
    const QList<QDoubleSpinBox*> fields = WidgetActions::shownLeftToRight<QDoubleSpinBox>(box);
    return fields.size() == 2 ? fields.at(channel % 2) : nullptr;
}

// The node and id a hidraw device of this product would have.
QString SimulatedRun::sysPath() const
{
    // The number changes only in build(), so the add and remove events of one device carry the
    // same path, while a replacement arrives under a new one.
    return QStringLiteral("/sys/devices/virtual/vusk-sim/hidraw%1").arg(m_generation);
}

QString SimulatedRun::hidId() const
{
    // The product id is padded to eight hex digits: 0x0103 gives 0003:00002018:00000103.
    return QStringLiteral("0003:00002018:%1").arg(m_options.productId, 8, 16, QLatin1Char('0'));
}

void SimulatedRun::attach()
{
    // The simulated device is back before the watcher hears of it, so a program that opens it on
    // the event finds it there.
    m_sim->attach();
    m_options.attached = true;
    if (HidWatcher* watcher = HidWatcher::instance())
        watcher->handleDeviceEvent(QStringLiteral("add"), sysPath(), hidId());
}

void SimulatedRun::remove()
{
    m_sim->remove();
    m_options.attached = false;
    if (HidWatcher* watcher = HidWatcher::instance())
        watcher->handleDeviceEvent(QStringLiteral("remove"), sysPath(), hidId());
}

void SimulatedRun::replaceDevice(const Options& options)
{
    if (m_options.attached)
        remove();
    m_options = options;
    const bool plugIn = options.attached;
    // The new device is built unplugged even when it is to be plugged in, so that it arrives
    // through attach() and its hot-plug event.
    m_options.attached = false;
    build();
    if (plugIn)
        attach();
}

bool SimulatedRun::plugInLoaded(int productId, const std::function<void(SimDspState&)>& prepare)
{
    Options options = m_options;
    options.productId = productId;
    // Staying detached lets `prepare` change the parameters before the program can read any of
    // them.
    options.attached = false;
    replaceDevice(options);
    if (prepare)
        prepare(*m_state);
    // Has to follow `prepare`, since it copies the finished image into the default scene.
    if (productId == 0x0102)
        m_state->setScene(m_state->defaultScene(), m_state->image());
    DSPDevice* device = DSPDevice::deviceAt(productId == 0x0103 ? 1 : 0);
    if (!device)
        return false;
    // The spy is in place before the device is plugged in, so a quick load is not missed.
    QSignalSpy loaded(device, &DSPDevice::dspParamLoaded);
    attach();
    // The waits run in order and stop at the first that fails: load done and window shown, no
    // modal box left, product model read sent, then the device object drained. The packet count
    // belongs to the newly built device, so reads from an earlier one do not satisfy it.
    return DeviceRig::waitFor([&] { return loaded.count() > 0 && MainPanel::mainWindow()->isVisible(); }, LoadPatience)
        && DeviceRig::waitFor([] { return !QApplication::activeModalWidget(); })
        && DeviceRig::waitFor([this] { return m_sim->packetCount(Cmd::CmdReadProductModel) > 0; })
        && DeviceRig::drain(device);
}
