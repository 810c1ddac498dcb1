/*
 * Runs the test program's own executable as a child process and condenses its merged output into
 * one failure text.
 */
#include "support/device/ChildRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QtDebug>

#include <algorithm>

QString runSelfAsChild(const QMap<QString, QString>& environment, int patienceMs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.constBegin(); it != environment.constEnd(); ++it)
        env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForStarted())
        return QStringLiteral("the child did not start");
    const bool finished = child.waitForFinished(patienceMs);
    if (!finished) {
        child.kill();
        // Waits for the killed child to end, so that its remaining output is there to read;
        // `finished` stays false and the run counts as failed.
        child.waitForFinished();
    }
    const QString log = QString::fromLocal8Bit(child.readAll());
    if (finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        return QString();
    qInfo().noquote() << log;
    const QStringList lines = log.split(QLatin1Char('\n'));
    QStringList failures;
    // Qt Test begins a failure with "FAIL!" and indents its details; each line kept is cut to 300
    // characters.
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("FAIL!")) || line.startsWith(QLatin1String("   ")))
            failures << line.left(300);
    // Without a failure line, as after a crash, the last 20 lines are taken; a log of 12 lines
    // gives max(0, 12 - 20) = 0 and is kept whole.
    if (failures.isEmpty())
        failures = lines.mid(std::max(0, int(lines.size()) - 20));
    // The two-argument arg() fills both places in one pass, so a "%1" within the log lines stays
    // as it is.
    return QStringLiteral("the child %1:\n%2")
        .arg(finished ? QStringLiteral("failed") : QStringLiteral("did not end"), failures.join(QLatin1Char('\n')));
}
