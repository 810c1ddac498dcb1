#pragma once

#include "device/UserNotifier.h"

// The device layer's way to the user, on top of the shared notice box and the question box.
class MsgBoxNotifier : public UserNotifier
{
public:
    void showNotice(const QString& text, const QString& title, bool showOk, int closeAfterMs) override;
    void showProgress(const QString& text, const QString& title, bool showOk) override;
    void closeCurrent() override;
    void closeCurrentAfter(int ms) override;
    int ask(const QString& text, const QString& title) override;
    QString chooseFile(const QString& caption, const QString& filter, const QString& dir = QString()) override;
    QString chooseSaveFile(const QString& caption, const QString& filter, const QString& dir = QString()) override;
    QStringList chooseFiles(const QString& caption, const QString& filter, const QString& dir = QString()) override;
    QString chooseDirectory(const QString& caption, const QString& dir = QString()) override;

    // Installs the program's one instance as UserNotifier::current().
    static void install();
};
