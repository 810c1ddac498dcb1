#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class DialogAnswerer;
class QDoubleSpinBox;
class QApplication;
class SimDevice;
class SimDspState;
class SimSubMix;
class TimingScope;

// The whole program with a simulated signal processor in place of the USB bus: the
// device (with its parameter state) behind the port seam and hot-plug events for its
// arrival and removal. vusk-sim and the end-to-end tests start the program through it.
// A run that started the program shuts it down when it goes, while its device still
// answers: an end-to-end test that holds its run stops the program also when a failed
// check returned early.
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

    // The program's start-up as the entry point runs it: only an explicit quit or the
    // end of this run ends it.
    void startProgram(QApplication& app);

    // For end-to-end tests: standard paths in test mode, the device layer's intervals run
    // as the device rig runs them (its limits too with `scaleLimits`) and a dialog
    // answerer in front of the shell's boxes, all for as long as the run lives; then the
    // device built. prepareForTest() leaves the start to the test, which may set up the
    // device first; startForTest() starts the program at once.
    static std::unique_ptr<SimulatedRun> prepareForTest(const Options& options, bool scaleLimits);
    static std::unique_ptr<SimulatedRun> startForTest(const Options& options, bool scaleLimits);
    // Ceiling of a wait for the program's start and a device's identification and load,
    // which run at the machine's pace: a sanitizer build beside a full load has taken
    // over 10 s, the rig's patience. Only a load that never ends runs it out; one whose
    // device stops answering ends by itself, given up after its time-outs and retries.
    static constexpr int LoadPatience = 60000;
    // True once the device object of `family` has loaded and the main window shows.
    static bool waitLoadedAndShown(int family = 1);
    // The home page's level field of output `channel`, its channel pair unlinked first
    // with a click on the pair's link, so that an edit sends that channel alone; null
    // when the main window shows none.
    static QDoubleSpinBox* levelField(int channel);

    // Plugs the device in or pulls it out, with the hot-plug event the bus would give.
    void attach();
    void remove();
    // Another device in place of this one (pulled out first when plugged in).
    void replaceDevice(const Options& options);
    // Another device of `productId` in place of this one, its parameters set up by
    // `prepare`, plugged in and loaded; a device loaded in parts plays its default scene,
    // which then holds those parameters. True once the main window shows it with nothing
    // over it and the load's follow-up reads are done.
    bool plugInLoaded(int productId, const std::function<void(SimDspState&)>& prepare = {});

    const Options& options() const { return m_options; }
    SimDevice& sim() const { return *m_sim; }
    SimDspState& state() const { return *m_state; }
    SimSubMix& subMix() const { return *m_subMix; }
    // The stand-in for the user of a run prepared for a test.
    DialogAnswerer& answerer() const { return *m_answerer; }

private:
    void build();
    QString sysPath() const;
    QString hidId() const;

    Options m_options;
    // A test's hold on the intervals and its answerer outlive the program's shut-down.
    std::unique_ptr<TimingScope> m_timing;
    std::unique_ptr<DialogAnswerer> m_answerer;
    std::unique_ptr<SimDevice> m_sim;
    std::unique_ptr<SimDspState> m_state;
    std::unique_ptr<SimSubMix> m_subMix;
    int m_generation = 0; // a new device node for each device built
    bool m_started = false;
};
