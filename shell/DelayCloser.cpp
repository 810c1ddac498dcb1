#include "shell/DelayCloser.h"

#include "device/ProgramEnd.h"
#include "shell/ShellLog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

void DelayCloser::check()
{
    QMessageBox box(QMessageBox::Warning, tr("Warning!!!"), tr("The program has been opened, please check!"),
                    QMessageBox::Ok);
    qCInfo(lcShell).noquote() << "warning box:" << box.windowTitle() << "/" << box.text();
    // For unattended runs (process tests) VUSK_AUTO_ANSWER=1 presses OK as soon as the
    // box is up; the box is still built and shown the same way.
    if (qEnvironmentVariableIntValue("VUSK_AUTO_ANSWER") == 1)
        QTimer::singleShot(0, &box, &QMessageBox::accept);
    box.exec();
    ProgramEnd::quit();
}
