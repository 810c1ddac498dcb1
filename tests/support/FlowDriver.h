#pragma once

#include "shell/dialogs/MsgBoxNotifier.h"
#include "support/device/DeviceRig.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class DataManager;
class DialogContent;
class TitleBar;

// Tools for tests that run the shell's long menu flows: the flows' pickers are modal
// frames and their file dialogs go through the notifier, so a test answers both from
// inside the flow's nested event loops.
namespace FlowDriver {

// The first visible frame whose body is a T, or null.
DialogContent* openBody(const std::function<bool(DialogContent*)>& isWanted);
template <typename T>
T* openBody()
{
    return static_cast<T*>(openBody([](DialogContent* body) { return qobject_cast<T*>(body) != nullptr; }));
}

// Runs `act` on the body of the next frame of type T to open, from inside the loop that
// runs it modally.
void whenBodyOpens(const std::function<bool(DialogContent*)>& isWanted, std::function<void(DialogContent*)> act);
template <typename T>
void whenBodyOpens(std::function<void(T*)> act)
{
    whenBodyOpens([](DialogContent* body) { return qobject_cast<T*>(body) != nullptr; },
                  [act](DialogContent* body) { act(static_cast<T*>(body)); });
}

// Drops every whenBodyOpens() still waiting (a test that failed before its frame
// opened must not leave it to the next test).
void cancelPending();

// Triggers the menu action showing `text` (a sub-menu's entries included); false when
// the menu holds none.
bool trigger(QWidget* menu, const QString& text);

} // namespace FlowDriver

// While it lives, a flow that runs longer than `realMs` is stopped: every modal frame and
// popup is closed (Cancel) again and again, so the flow runs out instead of hanging the
// test, and hasFired() tells the test that it did.
class FlowBound
{
public:
    explicit FlowBound(int realMs = 30000);
    ~FlowBound();
    FlowBound(const FlowBound&) = delete;
    FlowBound& operator=(const FlowBound&) = delete;
    bool hasFired() const { return m_fired; }

private:
    QTimer m_timer;
    bool m_fired = false;
};

// The shell's own notifier (notices in the shared notice box, questions in the question
// box) with the file dialogs answered from these fields. Installs itself while it lives
// and puts the one it replaced back.
class ScriptedFiles : public MsgBoxNotifier
{
public:
    ScriptedFiles();
    ~ScriptedFiles() override;
    ScriptedFiles(const ScriptedFiles&) = delete;
    ScriptedFiles& operator=(const ScriptedFiles&) = delete;

    QString chooseFile(const QString& caption, const QString& filter, const QString& dir = QString()) override;
    QString chooseSaveFile(const QString& caption, const QString& filter, const QString& dir = QString()) override;
    QStringList chooseFiles(const QString& caption, const QString& filter, const QString& dir = QString()) override;
    QString chooseDirectory(const QString& caption, const QString& dir = QString()) override;

    QString file;        // an open or save dialog's answer
    QStringList files;   // the several-files dialog's answer
    QString directory;   // the directory dialog's answer
    QStringList dialogs; // "open|caption|filter", "save|...", "files|..." or "dir|caption"
    // Runs while a save dialog is open, before it answers.
    std::function<void()> whileSaveDialogOpen;

private:
    UserNotifier* m_previous;
};

// A menu flow test's world: the simulated device of one product id (attached or not),
// the program's two device objects, the facade and a title bar whose File menu starts
// the flows. `prepare` sets the simulated device up before the device objects exist.
class MenuRig
{
public:
    explicit MenuRig(int pid, const std::function<void(SimDspState&)>& prepare = {}, bool attached = true);
    ~MenuRig();
    MenuRig(const MenuRig&) = delete;
    MenuRig& operator=(const MenuRig&) = delete;

    DSPDevice* device() const { return rig.device(); }
    // The File menu's entries as built now ("-" for a separator), each with whether it
    // is enabled.
    QStringList entries(QList<bool>* enabled = nullptr) const;
    // Triggers the File menu entry (or "Language" sub-entry) showing `text`; the flow
    // runs to its end inside. False when the menu holds no such entry.
    bool run(const QString& text);

    DeviceRig rig;
    std::unique_ptr<DataManager> facade;
    std::unique_ptr<TitleBar> bar;
};
