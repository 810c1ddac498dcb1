#pragma once

#include <QStringList>

#include <memory>

class QApplication;
class SimDevice;
class SimDspState;
class SimSubMix;

// The whole program with a simulated signal processor in place of the USB bus: the
// device (with its parameter state) behind the port seam and hot-plug events for its
// arrival and removal. vusk-sim and the end-to-end tests start the program through it.
class SimulatedRun
{
public:
    struct Options
    {
        int productId = 0x0103;
        quint32 modelId = 0x6800A104;
        int answerDelayMs = 0;   // every answer becomes readable this much later
        bool attached = true;    // plugged in before the program starts
        bool compatible = false; // the device information's compatible-device mark
        quint32 seed = 1;        // parameter values of the simulated device
    };

    // Reads "--pid", "--model", "--delay", "--detached", "--compatible", "--seed".
    // Returns false (with a message in `error`) on a bad value.
    static bool parseArguments(const QStringList& arguments, Options& options, QString& error);

    explicit SimulatedRun(const Options& options);
    ~SimulatedRun();
    SimulatedRun(const SimulatedRun&) = delete;
    SimulatedRun& operator=(const SimulatedRun&) = delete;

    // The program's start-up as the entry point runs it: only an explicit quit ends it.
    void startProgram(QApplication& app);

    // For end-to-end tests: standard paths in test mode, the device layer's intervals run
    // as the device rig runs them (its limits too with `scaleLimits`), then the device
    // built and the program started.
    static std::unique_ptr<SimulatedRun> startForTest(const Options& options, bool scaleLimits);
    // True once the device object of `family` has loaded and the main window shows.
    static bool waitLoadedAndShown(int family = 1);

    // Plugs the device in or pulls it out, with the hot-plug event the bus would give.
    void attach();
    void remove();
    // Another device in place of this one (pulled out first when plugged in).
    void replaceDevice(const Options& options);

    const Options& options() const { return m_options; }
    SimDevice& sim() const { return *m_sim; }
    SimDspState& state() const { return *m_state; }
    SimSubMix& subMix() const { return *m_subMix; }

private:
    void build();
    QString sysPath() const;
    QString hidId() const;

    Options m_options;
    std::unique_ptr<SimDevice> m_sim;
    std::unique_ptr<SimDspState> m_state;
    std::unique_ptr<SimSubMix> m_subMix;
    int m_generation = 0; // a new device node for each device built
};
