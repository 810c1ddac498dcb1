#pragma once

#include "shell/dialogs/DialogContent.h"

#include <functional>
#include <optional>

class Dialog;
class QLabel;
class QPushButton;
class QTimer;

// The one shared notice box. Each notice replaces the text of the box on screen (so
// progress texts replace each other) or opens a new box when none is open. With the OK
// button hidden the program cannot close the box (closeCurrent() and the close timer are
// refused); only the user's Escape or window close can.
//
// A notice never covers another modal box that takes the user's input (a question, a
// picker, a file dialog): it waits until no such box is open, then comes on top. A box
// that answers its own user with a notice says so (OwnNotice). Of what came meanwhile, a
// later notice replaces a waiting progress notice (one shown with showProgress() or
// without OK), as on screen; a result (any other notice) is held: once the box that
// blocked it has closed it stays readable until the user closes the notice box, or until
// its own close timer runs out. While the answer's flow shows notices of its own, held
// results stay on a line of their own above them; when the program closes the flow's
// last notice, the box stays with the held result alone. GUI thread only.
class MsgBox : public DialogContent
{
    Q_OBJECT

public:
    // A notice as the program asked for it (an empty title: the default one).
    struct Notice
    {
        QString text;
        QString title;
        bool showOk = true;
    };

    // While it lives, notices go on screen over `box` at once: they answer what the user
    // just did in it.
    class OwnNotice
    {
    public:
        explicit OwnNotice(QWidget* box);
        ~OwnNotice();
        OwnNotice(const OwnNotice&) = delete;
        OwnNotice& operator=(const OwnNotice&) = delete;

    private:
        QWidget* m_previous;
    };

    static void showMsg(const QString& text, const QString& title = QString(), bool showOk = true);
    // A progress text: the next notice replaces it, also while it waits behind a box.
    static void showProgress(const QString& text, const QString& title = QString(), bool showOk = true);
    // Asks the open box to close (refused while its OK button is hidden; a held result
    // stays).
    static void closeCurrent();
    // (Re)starts the open box's close timer; ms is nominal and scaled by Timing.
    static void closeCurrentAfter(int ms);
    // A separate modal notice of its own, run to its end.
    static void information(const QString& text);

    void setOkVisible(bool visible);

    bool canClose() override;
    QSize contentSize() const override;

    // Inspection, for tests and for flows that want to know what the user sees.
    // current() is the open box, or null once it has been closed; hasWaitingNotice()
    // tells whether a notice waits for a modal box to close. text() is the box's main
    // text, heldText() the held results shown above it (empty when none are).
    static MsgBox* current();
    static bool hasWaitingNotice();
    QString text() const;
    QString heldText() const;
    Dialog* frame() const { return m_frame; }
    QPushButton* okButton() const { return m_okButton; }

    // Test seam: sees every notice with the title as shown.
    using Observer = std::function<void(const QString& text, const QString& title, bool showOk)>;
    static void setObserver(Observer observer);

public slots:
    // The OK button: the user closes the box.
    void closeBox();

protected:
    void changeEvent(QEvent* event) override;

private:
    MsgBox();
    ~MsgBox() override;

    static void arrive(const Notice& notice, bool progress);
    // The shared box, opened when none is.
    static MsgBox* box();
    // What waited behind a box goes on screen once no other modal box is open.
    static void handOver();
    // The queued hand-over after a blocking box closed; else waits for the next one.
    static void showWaiting();

    // Puts the box's notice and the held results on screen; closes the box when neither
    // is left.
    void present();
    // The program closes the box: refused without OK; the held results stay.
    void closeByProgram();

    Dialog* m_frame = nullptr;
    QTimer* m_closeTimer;
    // Runs out when the first held result's own close timer does.
    QTimer* m_heldTimer;
    QLabel* m_heldLabel;
    QLabel* m_label;
    QPushButton* m_okButton;
    // The notice the box shows below the held results; none: the latest held one.
    std::optional<Notice> m_notice;
    bool m_okShown = true;
    bool m_defaultTitle = true;
};
