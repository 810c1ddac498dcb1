/*
 * Passes the device layer's requests on to MsgBox, OptionDialog and Qt's file dialogs. Notices
 * return at once, whereas a file choice holds the caller until the user has answered.
 */
#include "shell/dialogs/MsgBoxNotifier.h"

#include "shell/dialogs/MsgBox.h"
#include "shell/dialogs/OptionDialog.h"

#include <QFileDialog>

void MsgBoxNotifier::showNotice(const QString& text, const QString& title, bool showOk, int closeAfterMs)
{
    MsgBox::showMsg(text, title, showOk);
    // Must follow showMsg(): the time applies to the latest notice, and a new notice stops a
    // running timer. With 0 or less no timer is started.
    if (closeAfterMs > 0)
        MsgBox::closeCurrentAfter(closeAfterMs);
}

void MsgBoxNotifier::showProgress(const QString& text, const QString& title, bool showOk)
{
    MsgBox::showProgress(text, title, showOk);
}

void MsgBoxNotifier::closeCurrent() { MsgBox::closeCurrent(); }

void MsgBoxNotifier::closeCurrentAfter(int ms) { MsgBox::closeCurrentAfter(ms); }

int MsgBoxNotifier::ask(const QString& text, const QString& title) { return OptionDialog::askResult(text, title); }

QString MsgBoxNotifier::chooseFile(const QString& caption, const QString& filter, const QString& dir)
{
    // Qt takes the directory before the filter, the reverse of this method's order; cancelling
    // gives a null string.
    return QFileDialog::getOpenFileName(nullptr, caption, dir, filter);
}

QString MsgBoxNotifier::chooseSaveFile(const QString& caption, const QString& filter, const QString& dir)
{
    return QFileDialog::getSaveFileName(nullptr, caption, dir, filter);
}

QStringList MsgBoxNotifier::chooseFiles(const QString& caption, const QString& filter, const QString& dir)
{
    return QFileDialog::getOpenFileNames(nullptr, caption, dir, filter);
}

QString MsgBoxNotifier::chooseDirectory(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(nullptr, caption, dir, QFileDialog::ShowDirsOnly);
}

void MsgBoxNotifier::install()
{
    // Static, so the pointer handed over stays valid after this call and a repeated call passes
    // the same object.
    static MsgBoxNotifier notifier;
    UserNotifier::install(&notifier);
}
