#pragma once

#include "device/DevInfo.h"
#include "device/HidTypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class DataTransfer;
class HidPort;

// The life of one device object's link, from a port's opening to its closing: the open
// attempts, the identification IdentifyDelay after the port opened, the parameter load
// LoadDelay after the identification and its retries, the quiet read-back after a
// given-up write, the link restart after a silent worker (a loaded device is kept, not
// identified and loaded again), and the upgrade flag and watchdog that hold all of them
// off while an upgrade runs. It owns the port and the state of that sequence; the device
// object owns the request engine, the command queue and the family's load, and is
// reached through a Link.
//
// GUI thread only. Every step starts from a timer or from the device object's handling
// of an answer or failure; nothing here waits.
class DeviceSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int ProductModelSize = 32;

    // What the session needs of its device object.
    struct Link
    {
        // The request engine; null once the object has shut down (nothing opens then).
        std::function<DataTransfer*()> transfer;
        // The port held now, or none, went to the engine.
        std::function<void()> portChanged;
        // Starts the family's load variant for the held port (startRead() with its first
        // request); returns at once.
        std::function<void()> load;
        // Records waiting in the object's command queue, and their end (each with false).
        std::function<int()> queuedCount;
        std::function<void()> failQueued;
    };

    // `productIds`: those the family opens, in the order they are tried.
    DeviceSession(const QList<int>& productIds, Link link);
    ~DeviceSession() override;

    // Port. open() is an arrival: up to PortOpenAttempts attempts PortOpenRetryDelay
    // apart, the first at once (nothing while a port is held or after shut-down).
    // close() is a removal: every timer stops, the port closes, queued records end and
    // the load state is forgotten. restartLink() replaces the engine's worker thread and
    // opens the port again: a device that was loaded keeps its state and is not
    // identified again; one that was not is identified and loaded afresh.
    void open();
    void close();
    void restartLink();
    // Hands the held port (or none) to the engine and tells the device object.
    void attach();
    const std::shared_ptr<HidPort>& port() const { return m_port; }
    bool hasPort() const { return bool(m_port); }
    int portPid() const;
    // The held port's load reads a stored scene, not what the device plays (the chunked
    // 12-output variant): nothing is read back over the user's edits.
    bool readsBackScene() const;

    // Identification: the device information read, and its answer of `len` bytes.
    // takeDevInfo() keeps a well-formed record; Refused tells the user the firmware is
    // damaged.
    enum class Identity { Ignored, Accepted, Refused };
    void identify();
    Identity takeDevInfo(const quint8* data, int len);
    const DevInfo& devInfo() const { return m_devInfo; }
    bool isDevInfoValid() const { return m_devInfoValid; }
    // The product model answer: true when it named the device.
    bool takeProductModel(const quint8* data, int len);
    QByteArray productModel() const { return m_productModel; }
    bool isProductModelValid() const { return m_productModelValid; }

    // Parameter load. scheduleLoad() starts one `nominal` ms from now (a timer still
    // running is restarted); load() starts one now, with LoadRetries tries after it.
    void scheduleLoad(int nominal);
    void load();
    // An asynchronous multi-packet read of a load (unless upgrading or without a port or
    // engine), after ending every pending request.
    void startRead(CmdCode code, int len, int timeout);
    // A load that failed: true when it will be tried again LoadDelay from now (the
    // caller stays silent), false when it has given up.
    bool retryLoad();
    bool mayRetryLoad() const { return m_loadRetriesLeft > 0; }
    // The load has run to its end: `complete` when the device's parameters are now in
    // the local image (parameter writes may go from here on).
    void loadEnded(bool complete);
    bool isParamLoaded() const { return m_paramsLoaded; }
    // A quiet load (a read-back) shows no progress texts, which would replace the failure
    // notice; a load that shows them closes its notice as it ends.
    bool isQuietLoad() const { return m_quietLoad; }
    void setLoadNoticeShown() { m_loadNoticeShown = true; }
    void closeLoadNotice();
    // An asynchronous read of `cmd` went unanswered through its resends.
    void readFailed(CmdCode cmd);

    // Writes. A given-up parameter write is told to the user once per burst of such
    // failures and, unless the load reads a stored scene, asks for a read-back once the
    // queue has run dry; writeEnded() follows every queued record's write.
    void writeFailed(CmdCode cmd);
    void writeEnded(bool ok);
    bool isReadBackWanted() const { return m_readBackWanted; }
    // A parameter write that nobody waits for, given up or cut off, may go out again (as
    // often as Timing::ResendRules allow): on a loaded device whose load reads a stored
    // scene, which is never read back.
    bool sendsAgain(CmdCode cmd) const;

    // Firmware upgrade: while it runs nothing is identified, loaded or read back. Each
    // step restarts the watchdog; when it runs out the timed-out flag is set for the flow
    // to notice at its next check, and the user is told.
    void beginUpgrade();
    void restartUpgradeWatchdog();
    void stopUpgradeWatchdog() { m_upgradeTimer.stop(); }
    void endUpgrade();
    void upgradeTimedOut();
    bool isUpgrading() const { return m_upgrading; }
    bool isUpgradeTimedOut() const { return m_upgradeTimedOut; }

private:
    DataTransfer* transfer() const { return m_link.transfer(); }
    void startOpening();
    void tryOpen();
    void onPortOpened();
    void onLinkResumed();
    void resetLoadState();
    void readBackIfIdle();
    void readBack();

    QList<int> m_productIds;
    Link m_link;
    std::shared_ptr<HidPort> m_port;

    DevInfo m_devInfo = DevInfo::defaults();
    QByteArray m_productModel = QByteArray(ProductModelSize, 0);
    bool m_devInfoValid = false;
    bool m_productModelValid = false;

    QTimer m_openRetryTimer;
    int m_openAttempts = 0; // of the current open sequence
    // A link restart of a loaded device is reopening its port.
    struct Resumed
    {
        int pid;
    };
    std::optional<Resumed> m_resumed;

    QTimer m_identifyTimer;
    QTimer m_loadTimer;
    QTimer m_loadRetryTimer;
    int m_loadRetriesLeft = 0;        // of the load under way
    bool m_paramsLoaded = false;      // since the port opened
    bool m_writeFailureShown = false; // the notice of the current burst of failed writes
    bool m_readBackWanted = false;    // a write failed; reload once the queue is idle
    bool m_quietLoad = false;         // the load under way is a read-back
    bool m_loadNoticeShown = false;   // the load's progress notice is on screen

    bool m_upgrading = false;
    bool m_upgradeTimedOut = false;
    QTimer m_upgradeTimer;
};
