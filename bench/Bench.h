#pragma once

#include "device/DataTransfer.h"
#include "device/HidPort.h"
#include "support/device/SimDevice.h"

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// What the benchmarks share: a request engine on a port of the simulated device, and
// the median of their runs.
class Bench
{
public:
    // Opens a port on `sim` and hands it to `engine`; null (with a message) when the
    // simulated device did not open. The caller keeps the port for the engine's life.
    static std::shared_ptr<HidPort> link(SimDevice& sim, DataTransfer& engine)
    {
        std::shared_ptr<HidPort> port = sim.openPort();
        if (!port) {
            std::fprintf(stderr, "simulated device did not open\n");
            return nullptr;
        }
        engine.setHidPort(port);
        return port;
    }

    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    }

    // Runs this benchmark again as a child with `args` and returns the words it printed,
    // or an empty list (with a message) when it did not end well in `limitMs` or printed
    // other than `count` words.
    static QList<QByteArray> childWords(const QStringList& args, const QProcessEnvironment& env, int limitMs, int count)
    {
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), args);
        if (!child.waitForFinished(limitMs) || child.exitCode() != 0) {
            std::fprintf(stderr, "%s run failed: %s\n", qPrintable(args.join(' ')),
                         child.readAllStandardError().constData());
            child.kill();
            return {};
        }
        const QList<QByteArray> words = child.readAllStandardOutput().simplified().split(' ');
        return words.size() == count ? words : QList<QByteArray>();
    }
};
