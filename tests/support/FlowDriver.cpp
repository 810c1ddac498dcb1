/*
 * Drives the shell's modal menu flows from inside their own event loops. A test queues its answer
 * with whenBodyOpens(), then starts the flow through MenuRig::run(), which returns only when the
 * triggered action does; meanwhile a polling timer finds the open frame and acts on its body. File
 * dialogs are answered by ScriptedFiles, and FlowBound closes whatever stays open too long.
 */
#include "support/FlowDriver.h"

#include "device/DataManager.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/DialogContent.h"
#include "shell/TitleBar.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace FlowDriver {

namespace {
// Timers that have fired delete themselves, which turns their entries here into null pointers, so
// cancelPending() can delete the whole list without freeing one twice.
QList<QPointer<QTimer>> s_pending;
} // namespace

void cancelPending()
{
    for (const QPointer<QTimer>& t : s_pending)
        delete t.data();
    s_pending.clear();
}

DialogContent* openBody(const std::function<bool(DialogContent*)>& isWanted)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<Dialog*>(w);
        if (frame && frame->isVisible() && isWanted(frame->content()))
            return frame->content();
    }
    return nullptr;
}

void whenBodyOpens(const std::function<bool(DialogContent*)>& isWanted, std::function<void(DialogContent*)> act)
{
    auto* timer = new QTimer;
    s_pending << timer;
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, isWanted, act = std::move(act)] {
        DialogContent* body = openBody(isWanted);
        if (!body)
            return;
        // Stopped before `act` runs, because `act` may enter a nested event loop in which the
        // timer would fire again and act twice. Deletion is deferred since this code runs inside
        // the timer's own signal.
        timer->stop();
        timer->deleteLater();
        act(body);
    });
    timer->start();
}

bool trigger(QWidget* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        // Sub-menus are searched before the entry that opens them, depth first, and the first
        // match wins.
        if (a->menu() && trigger(a->menu(), text))
            return true;
        if (!a->isSeparator() && a->text() == text) {
            a->trigger();
            return true;
        }
    }
    return false;
}

} // namespace FlowDriver

FlowBound::FlowBound(int realMs)
{
    m_timer.setInterval(realMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (!m_fired)
            qWarning("a flow outran its bound: closing its frames");
        m_fired = true;
        // The timer keeps repeating: after the first timeout, at 30000 ms by default, it fires
        // every 20 ms, so frames the flow opens after one was rejected are closed as well.
        m_timer.setInterval(20);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* frame = qobject_cast<Dialog*>(w); frame && frame->isVisible())
                frame->reject();
    });
    m_timer.start();
}

FlowBound::~FlowBound() { m_timer.stop(); }

ScriptedFiles::ScriptedFiles()
    : m_previous(UserNotifier::current())
{
    UserNotifier::install(this);
}

ScriptedFiles::~ScriptedFiles()
{
    // Puts the previous notifier back only if this one is still current, so one installed later is
    // not displaced.
    if (UserNotifier::current() == this)
        UserNotifier::install(m_previous);
}

QString ScriptedFiles::chooseFile(const QString& caption, const QString& filter, const QString&)
{
    dialogs << QStringList{QStringLiteral("open"), caption, filter}.join(QLatin1Char('|'));
    return file;
}

QString ScriptedFiles::chooseSaveFile(const QString& caption, const QString& filter, const QString&)
{
    dialogs << QStringList{QStringLiteral("save"), caption, filter}.join(QLatin1Char('|'));
    // The hook runs before `file` is read, so it can still change the answer.
    if (whileSaveDialogOpen)
        whileSaveDialogOpen();
    return file;
}

QStringList ScriptedFiles::chooseFiles(const QString& caption, const QString& filter, const QString&)
{
    dialogs << QStringList{QStringLiteral("files"), caption, filter}.join(QLatin1Char('|'));
    return files;
}

QString ScriptedFiles::chooseDirectory(const QString& caption, const QString&)
{
    dialogs << QStringList{QStringLiteral("dir"), caption}.join(QLatin1Char('|'));
    return directory;
}

MenuRig::MenuRig(int pid, const std::function<void(SimDspState&)>& prepare, bool attached)
    : rig(pid)
{
    if (prepare)
        prepare(rig.state);
    // Must come before createDevices(), so that the device objects start without the device.
    if (!attached)
        rig.sim.remove();
    rig.createDevices();
    if (attached)
        rig.waitLoaded();
    facade = std::make_unique<DataManager>();
    bar = std::make_unique<TitleBar>();
    // Drops the packets of the start-up, so a test sees only those its own flow causes.
    rig.sim.clearPackets();
}

MenuRig::~MenuRig()
{
    bar.reset();
    facade.reset();
}

QStringList MenuRig::entries(QList<bool>* enabled) const
{
    QMenu menu;
    bar->buildFileMenu(menu);
    QStringList out;
    for (QAction* a : menu.actions()) {
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Separators get a flag too, so the flags line up with the returned texts when the caller
        // passes an empty list; it is appended to, not cleared.
        if (enabled)
            *enabled << a->isEnabled();
    }
    return out;
}

bool MenuRig::run(const QString& text)
{
    QMenu menu;
    bar->buildFileMenu(menu);
    return FlowDriver::trigger(&menu, text);
}
