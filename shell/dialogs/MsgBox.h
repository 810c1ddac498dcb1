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
// refused); only the user's Escape or window close can. GUI thread only.
class MsgBox : public DialogContent
{
    Q_OBJECT

public:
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
    // current() is the open box, or null once it has been closed.
    static MsgBox* current();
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

    Dialog* m_frame = nullptr;
    QTimer* m_closeTimer;
    QLabel* m_label;
    QPushButton* m_okButton;
    bool m_okShown = true;
    bool m_defaultTitle = true;
};
