#pragma once

#include "shell/dialogs/DialogContent.h"

#include <functional>

class Dialog;
class QLabel;
class QPushButton;
class QTimer;

// The one shared notice box. Each showMsg() replaces the text of the box on screen (so
// progress texts replace each other) or opens a new box when none is open. With the OK
// button hidden the program cannot close the box (closeCurrent() and the close timer are
// refused); only the user's Escape or window close can. A notice that comes while another
// modal box (a question, a picker, a file dialog) takes the user's input waits until no
// such box is open, so that it never covers the box that blocks it; a later notice, or a
// close of the notice, meanwhile replaces or drops it as it would on screen. A box that
// answers its own user with a notice says so (OwnNotice). GUI thread only.
class MsgBox : public DialogContent
{
    Q_OBJECT

public:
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
    // Asks the open box to close (refused while its OK button is hidden).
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
    // tells whether a notice waits for a modal box to close.
    static MsgBox* current();
    static bool hasWaitingNotice();
    QString text() const;
    Dialog* frame() const { return m_frame; }
    QPushButton* okButton() const { return m_okButton; }

    // Test seam: sees every showMsg() with the title as shown.
    using Observer = std::function<void(const QString& text, const QString& title, bool showOk)>;
    static void setObserver(Observer observer);

public slots:
    void closeBox();

protected:
    void changeEvent(QEvent* event) override;

private:
    MsgBox();
    ~MsgBox() override;

    // The notice on screen now: the shared box opened or updated.
    static void showNow(const QString& text, const QString& title, bool showOk);
    // Shows the waiting notice once no other modal box is open; else waits for the one
    // on top to close.
    static void showWaiting();

    Dialog* m_frame = nullptr;
    QTimer* m_closeTimer;
    QLabel* m_label;
    QPushButton* m_okButton;
    bool m_okShown = true;
    bool m_defaultTitle = true;
};
