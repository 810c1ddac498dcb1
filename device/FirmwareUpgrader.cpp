/*
 * Runs one firmware upgrade from file choice to final notice, for either the main processor or the
 * remote device. Checks and questions come first, so a refusal leaves the device untouched; then
 * follow reset, polling for readiness, bulk data, verify and finish, in that order. Both targets
 * share this path and differ in command codes, pauses and texts. Dialogs and pauses can outlast
 * the device, so alive() is asked again after them before the device is used.
 */
#include "device/FirmwareUpgrader.h"

#include "device/CmdCodes.h"
#include "device/DataTransfer.h"
#include "device/DSPDevice.h"
#include "device/QEventWaiter.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"

#include <QtDebug>

namespace {

// Shared by all upgraders; while no source is set, hidden mode counts as off.
std::function<bool()> s_hiddenMode;

constexpr int ReadyAnswerSize = 6;

// The family's own pattern, tried when the device reported no name of its own.
const char* fixedPattern(int familyIndex) { return familyIndex == 1 ? "TQB-610_APP_V1." : "TQF-510_APP_V1."; }

} // namespace

void FirmwareUpgrader::setHiddenModeSource(std::function<bool()> source) { s_hiddenMode = std::move(source); }

FirmwareUpgrader::FirmwareUpgrader(DSPDevice* device, FirmwareImage::Target target)
    : m_device(device)
    , m_target(target)
{
    // The five codes are chosen once here, so the later steps send through m_codes without asking
    // which target they serve.
    if (remote())
        m_codes = {Cmd::CmdRemoteUpgradeReset, Cmd::CmdRemoteUpgradeReady, Cmd::CmdRemoteUpgradeData,
                   Cmd::CmdRemoteUpgradeVerify, Cmd::CmdRemoteUpgradeFinish};
    else
        m_codes = {Cmd::CmdUpgradeReset, Cmd::CmdUpgradeReady, Cmd::CmdUpgradeData, Cmd::CmdUpgradeVerify,
                   Cmd::CmdUpgradeFinish};
}

void FirmwareUpgrader::notice(const QString& text, bool showOk) const
{
    UserNotifier::current()->showNotice(text, QString(), showOk, 0);
}

// A remote file is judged by its name alone. A main-processor file is compared with the name the
// device reported, or with the family's pattern when there is none. On a mismatch only hidden mode
// lets the user go on.
bool FirmwareUpgrader::acceptFileName(const QString& path) const
{
    const QString invalid = tr("Invaid package ! Please select the correct upgrade file");
    if (remote()) {
        if (FirmwareImage::isRemotePackageName(path))
            return true;
        notice(invalid, true);
        return false;
    }
    const QString name = m_device->isNameValid() ? m_device->deviceName(0) : QString();
    // The family's pattern applies only to a device with the family's own model id; otherwise it
    // stays empty and, if no name was reported either, the check has nothing to test.
    const bool ownModel = quint32(m_device->modelId()) == m_device->layout().supportedModelId;
    const QString pattern = ownModel ? QString::fromLatin1(fixedPattern(m_device->familyIndex())) : QString();
    if (FirmwareImage::checkPackageName(path, name, pattern, m_device->params().statusVersion())
        == FirmwareImage::Accepted)
        return true;
    // The source is tested before the call because calling an empty std::function throws.
    if (!(s_hiddenMode && s_hiddenMode())) {
        notice(invalid, true);
        return false;
    }
    return UserNotifier::current()->ask(tr("Invaid package ! continue?")) == UserNotifier::Ok;
}

bool FirmwareUpgrader::run()
{
    if (!alive())
        return false;
    UserNotifier* user = UserNotifier::current();
    const QString path = remote() ? user->chooseFile(tr("Select a Remote upgrade file ..."), QString())
                                  : user->chooseFile(tr("Select a upgrade file ..."), QStringLiteral("*.bin"));
    // The order matters: alive() must come before acceptFileName, which dereferences m_device for
    // a main-processor file.
    if (path.isEmpty() || !alive() || !acceptFileName(path))
        return false;
    // The file is loaded before the reset, so an empty or unreadable one ends the run with the
    // device still in normal operation.
    const FirmwareImage image = FirmwareImage::fromFile(path);
    if (image.isEmpty()) {
        notice(remote() ? tr("Null package !") : tr("Invaid package ! Please select the correct upgrade file"), true);
        return false;
    }
    const QString question = remote()
                               ? tr("Remote Device will reboot and enter upgrade process! Do you want continue ?")
                               : tr("Device will reboot and enter upgrade process! Do you want continue ?");
    if (UserNotifier::current()->ask(question) != UserNotifier::Ok || !alive())
        return false;

    notice(remote() ? tr("Prepare for remote upgrade ...") : tr("Prepare for upgrade ..."));
    if (DataTransfer* t = m_device->transfer())
        t->clearRequests();
    QEventWaiter{Timing::UpgradeStepPause};
    if (!alive())
        return false;
    notice(tr("Reset device ..."), remote());
    // The reset goes out before beginUpgrade, so a failure here returns without a matching
    // endUpgrade.
    if (!m_device->sendCmdSync(m_codes.reset, nullptr, 0)) {
        if (alive())
            notice(tr("Reset DSP failed !"), true);
        return false;
    }
    if (!alive())
        return false;

    // endUpgrade must follow on success and failure alike, which is why the result is held in ok
    // instead of returning at once. Only a device that is gone skips it.
    m_device->beginUpgrade();
    const bool ok = upgrade(image);
    if (!alive())
        return false;
    m_device->endUpgrade();
    const bool twelve = m_device->familyIndex() == 0;
    // This pause also runs after a failed upgrade; the remote target of family 0 has its own
    // length.
    QEventWaiter{remote() && twelve ? Timing::RemoteUpgradeFinalPause12 : Timing::UpgradeFinalPause};
    return ok;
}

// The loader answers the ready poll once the rebooted device has enumerated again; the
// watchdog ends the polling.
bool FirmwareUpgrader::waitReady()
{
    for (;;) {
        unsigned char answer[ReadyAnswerSize] = {};
        // The transfer object is fetched anew on each round, since it may vanish during the pause;
        // without one the wait ends as not ready.
        DataTransfer* t = alive() ? m_device->transfer() : nullptr;
        if (!t)
            return false;
        // Only the success of the read counts; the answer's bytes are not examined.
        if (t->read(m_codes.ready, ReadyAnswerSize, answer, false, Timing::CmdTimeout))
            return true;
        if (!alive() || m_device->isUpgradeTimedOut())
            return false;
        QEventWaiter{Timing::UpgradeReadyPoll};
    }
}

// Steps under the watchdog; false after any failure, with its notice shown.
bool FirmwareUpgrader::upgrade(const FirmwareImage& image)
{
    if (remote()) {
        QEventWaiter{Timing::UpgradeStepPause};
        if (!alive())
            return false;
        notice(tr("Waiting device ready to upgrade ..."));
    } else {
        notice(tr("Waiting device ready to upgrade ..."));
        QEventWaiter{Timing::UpgradeStepPause};
        if (!alive())
            return false;
    }
    // A false result is not reported at once: the size notice and the watchdog restart come first,
    // then failed().
    const bool ready = waitReady();
    if (!alive())
        return false;
    notice((remote() ? tr("Prepare Remote upgrading, app size:%1 ...") : tr("Prepare upgrading, app size:%1 ..."))
               .arg(image.size()));
    if (!remote()) {
        QEventWaiter{Timing::UpgradeStepPause};
        if (!alive())
            return false;
    }
    m_device->restartUpgradeWatchdog();
    if (!ready) {
        failed();
        return false;
    }

    QEventWaiter{Timing::UpgradeStepPause};
    if (!alive())
        return false;
    m_device->restartUpgradeWatchdog();
    const QByteArray& words = image.words();
    // A write that reports success still fails the upgrade if the watchdog has run out meanwhile.
    // The padded words are sent here, while the record gives the file's unpadded size.
    if (!m_device->writeBulk(m_codes.data, words.constData(), words.size(), Timing::UpgradeDataTimeout) || !alive()
        || m_device->isUpgradeTimedOut()) {
        if (alive())
            failed();
        return false;
    }

    // The remote verify request carries 0 in place of the checksum, so the comparison below relies
    // on the value in the answer alone.
    QByteArray record = image.record(m_target, remote() ? 0 : image.checksum());
    QEventWaiter{remote() ? Timing::RemoteVerifyPause : Timing::UpgradeStepPause};
    if (!alive())
        return false;
    QByteArray answer(FirmwareImage::RecordSize, '\0');
    m_device->restartUpgradeWatchdog();
    DataTransfer* t = m_device->transfer();
    // The conditions run left to right: the transfer pointer is tested before it is used, and
    // alive() before the device is asked about its timeout.
    if (!t || !m_device->isConnected()
        || !t->readWithParam(m_codes.verify, record.constData(), record.size(), answer.size(), answer.data(), false,
                             Timing::CmdTimeout)
        || !alive() || m_device->isUpgradeTimedOut()) {
        if (alive())
            failed();
        return false;
    }

    // The device's checksum decides before anything is finished: a device that got a
    // damaged image must not be told to boot it.
    const quint32 received = FirmwareImage::answerChecksum(answer);
    if (received != image.checksum()) {
        // Both checksums are shown as signed numbers, so 0xFFFFFFFF appears as -1.
        notice((remote() ? tr("Remote upgrade failed, recived crc(%1), need(%2) !")
                         : tr("Upgrade failed, recived crc(%1), need(%2) !"))
                   .arg(qint32(received))
                   .arg(qint32(image.checksum())),
               true);
        if (m_device->isUpgradeTimedOut())
            failed();
        return false;
    }

    // The finish record carries the real checksum for both targets, so the remote record is
    // rebuilt after its verify request with 0.
    record = image.record(m_target, image.checksum());
    QEventWaiter{Timing::UpgradeStepPause};
    if (!alive())
        return false;
    m_device->restartUpgradeWatchdog();
    if (!m_device->sendCmdSync(m_codes.finish, record.data(), record.size()) || !alive()
        || m_device->isUpgradeTimedOut()) {
        if (alive())
            failed();
        return false;
    }
    notice(remote() ? tr("Remote upgrade success!") : tr("Upgrade success!"), true);
    return true;
}

// Picks the timeout or the general text from the watchdog's state at this moment. It dereferences
// m_device, so callers must have seen alive() return true first.
void FirmwareUpgrader::failed() const
{
    if (m_device->isUpgradeTimedOut())
        notice(remote() ? tr("Remote upgrade timeout, please re-plug the USB, and then try again!")
                        : tr("Upgrade timeout, please re-plug the USB, and then try again!"),
               true);
    else
        notice(remote() ? tr("Remote upgrade failed, please re-plug the USB, and then try again!")
                        : tr("Upgrade failed, please re-plug the USB, and then try again!"),
               true);
}
