#include "device/UserNotifier.h"

namespace {

class SilentNotifier : public UserNotifier
{
public:
    void showNotice(const QString&, const QString&, bool, int) override {}
    void closeCurrent() override {}
    void closeCurrentAfter(int) override {}
    int ask(const QString&, const QString&) override { return Cancel; }
};

SilentNotifier s_silent;
// Not owned: whoever installed a notifier must install another or nullptr before destroying it, or
// current() dangles.
UserNotifier* s_current = &s_silent;

} // namespace

void UserNotifier::showProgress(const QString& text, const QString& title, bool showOk)
{
    showNotice(text, title, showOk, 0);
}

QString UserNotifier::chooseFile(const QString&, const QString&, const QString&) { return QString(); }

QString UserNotifier::chooseSaveFile(const QString&, const QString&, const QString&) { return QString(); }

QStringList UserNotifier::chooseFiles(const QString&, const QString&, const QString&) { return QStringList(); }

QString UserNotifier::chooseDirectory(const QString&, const QString&) { return QString(); }

void UserNotifier::install(UserNotifier* notifier) { s_current = notifier ? notifier : &s_silent; }

UserNotifier* UserNotifier::current() { return s_current; }
