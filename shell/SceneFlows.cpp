// The File menu's scene, reset and upgrade flows of ConfigManger.
#include "shell/ConfigManger.h"

#include "device/BandNumbers.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/DSPDevice.h"
#include "device/QEventWaiter.h"
#include "device/SceneFile.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/SceneFileSelctor.h"
#include "shell/dialogs/SceneSelector.h"

#include <QDir>
#include <QtEndian>

namespace {

void notice(const QString& text) { UserNotifier::current()->showNotice(text); }

// Stays on screen until the next notice replaces it or the reload closes it.
void noticeNoOk(const QString& text) { UserNotifier::current()->showNotice(text, QString(), false); }

QString sceneFilter(const FamilyLayout& family)
{
    return QStringLiteral("*") + QString::fromLatin1(family.cfgFileSuffix);
}

// Runs a picker body modally in a frame of its own; true when the user chose OK. The
// frame owns the body and outlives the call, so the caller reads the choice afterwards.
bool runPicker(Dialog& frame)
{
    frame.setAttribute(Qt::WA_DeleteOnClose, false);
    return frame.exec() == DialogContent::Ok;
}

// The high-pass and low-pass bands of every output record typed as such: files from
// older tools carry other codes there. Only a whole image of `family` is touched.
bool correctCrossoverTypes(QByteArray& image, const FamilyLayout& family)
{
    if (image.size() != family.imageSize)
        return false;
    auto* bytes = reinterpret_cast<uchar*>(image.data());
    for (int k = 0; k < family.outputs; ++k) {
        const int bands = k * family.recordSize + family.recBands;
        qToLittleEndian<float>(float(BandNumbers::HighPassType),
                               bytes + bands + BandNumbers::HighPass * FamilyLayout::BandSize + FamilyLayout::BandType);
        qToLittleEndian<float>(float(BandNumbers::LowPassType),
                               bytes + bands + BandNumbers::LowPass * FamilyLayout::BandSize + FamilyLayout::BandType);
    }
    return true;
}

// Sends an image to a device scene (or, scene -1, in place of the local parameters) of
// the device object current now. An image that is not that object's size, or (when a
// family is named) of another family, is refused: the family may have changed while the
// flow waited.
bool writeImageNow(QByteArray image, int scene, const FamilyLayout* family, bool correct)
{
    DataManager* facade = DataManager::instance();
    const DSPDevice* d = DSPDevice::currentDevice();
    if (!facade || !d || image.size() != d->imageSize() || (family && &d->layout() != family))
        return false;
    if (correct && !correctCrossoverTypes(image, d->layout()))
        return false;
    return facade->writeImage(image.constData(), image.size(), scene);
}

// The pause between a single import's steps; the chunked product and the 16-output
// family take less. Asked afresh each time: the device may have changed.
int refreshPause(const FamilyLayout& family)
{
    if (&family == &FamilyLayout::i16o16())
        return Timing::FlowRefreshShort;
    const DSPDevice* d = DSPDevice::currentDevice();
    return d && d->productId() == FamilyLayout::PidI8O12Chunked ? Timing::FlowRefreshShort : Timing::FlowRefreshLong;
}

// What a scene file is built from, all taken from one device object at one moment.
struct SceneImage
{
    QByteArray payload;
    quint32 inputs = 0;
    quint32 outputs = 0;
    QString suffix;

    bool write(const QString& path, int index) const
    {
        return !payload.isEmpty() && SceneFile::write(path, index, inputs, outputs, payload);
    }

    // The load dialogs list only names with a family's suffix: a name the user gave
    // without one gets the suffix of the family this image is of. A name that already
    // ends in a scene suffix is taken as it is.
    QString fileName(const QString& chosen) const
    {
        for (const FamilyLayout* family : {&FamilyLayout::i16o16(), &FamilyLayout::i8o12()})
            if (chosen.endsWith(QLatin1String(family->cfgFileSuffix), Qt::CaseInsensitive))
                return chosen;
        return chosen + suffix;
    }
};

SceneImage countsOf(const DSPDevice& d)
{
    SceneImage image;
    image.suffix = d.cfgFileSuffix();
    // The registry's counts are capped to the current family's records, which are this
    // object's as long as it is current.
    const DevManager* dm = DevManager::instance();
    image.inputs = quint32(dm ? qMin(dm->inputCount(), d.layout().inputSlots) : d.layout().inputSlots);
    image.outputs = quint32(dm ? qMin(dm->outputCount(), d.layout().outputs) : d.layout().outputs);
    return image;
}

// The current device object's local parameters.
SceneImage takeLocalImage()
{
    const DSPDevice* d = DSPDevice::currentDevice();
    if (!d)
        return SceneImage();
    SceneImage image = countsOf(*d);
    image.payload = d->imageBytes();
    return image;
}

// Device scene `scene` of the current device object, read from the device.
SceneImage readDeviceImage(int scene)
{
    DataManager* facade = DataManager::instance();
    const DSPDevice* d = DSPDevice::currentDevice();
    if (!facade || !d)
        return SceneImage();
    SceneImage image = countsOf(*d);
    // The facade reads from the object current at the call, which is `d`: the buffer
    // has that object's size whatever becomes current during the read.
    QByteArray buffer(d->imageSize(), '\0');
    if (facade->readImage(buffer.data(), buffer.size(), scene))
        image.payload = buffer;
    return image;
}

} // namespace

void ConfigManger::factoryReset()
{
    if (DataManager* facade = DataManager::instance())
        facade->factoryReset();
}

void ConfigManger::saveAsDefaultScene()
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    auto* selector = new SceneSelector(false);
    Dialog frame(selector, tr("Select a scene ..."));
    if (!runPicker(frame))
        return;
    const int index = selector->selectedIndex();
    if (index < 0)
        return;
    if (facade->setDefaultScene(index))
        notice(tr("Save scene %1 as default successful !").arg(index + 1));
    else
        notice(tr("Failed to save scene %1 as default !").arg(index + 1));
}

void ConfigManger::loadDefaultScene()
{
    DataManager* facade = DataManager::instance();
    const int index = facade ? facade->defaultScene() : -1;
    if (index < 0)
        return;
    if (facade->loadScene(index)) {
        noticeNoOk(tr("Loading default scene ..."));
        QEventWaiter{Timing::FlowReadPause};
        facade->loadDspConfigs();
    } else {
        notice(tr("Load default scene %1 failed !").arg(index + 1));
    }
}

void ConfigManger::delDefaultScene()
{
    DataManager* facade = DataManager::instance();
    const int index = facade ? facade->defaultScene() : -1;
    if (index < 0)
        return;
    notice(tr("Deleting default scene ..."));
    QEventWaiter{Timing::FlowDeletePause};
    if (facade->deleteScene(index))
        notice(tr("Delete default sence successfully !"));
    else
        notice(tr("Delete default sence failed !"));
}

void ConfigManger::importScene()
{
    const DSPDevice* d = DSPDevice::currentDevice();
    if (!d)
        return;
    const bool sixteen = &d->layout() == &FamilyLayout::i16o16();
    if (d->isConnected())
        sixteen ? importDevSceneI16O16() : importDevSceneI8O12();
    else
        sixteen ? importLocalSceneI16O16() : importLocalSceneI8O12();
}

void ConfigManger::exportScene()
{
    const DSPDevice* d = DSPDevice::currentDevice();
    if (!d)
        return;
    const bool sixteen = &d->layout() == &FamilyLayout::i16o16();
    if (d->isConnected())
        sixteen ? exportDevSceneI16O16() : exportDevSceneI8O12();
    else
        sixteen ? exportLocalSceneI16O16() : exportLocalSceneI8O12();
}

void ConfigManger::importDevSceneI8O12() { importDevScene(FamilyLayout::i8o12()); }

void ConfigManger::importDevSceneI16O16() { importDevScene(FamilyLayout::i16o16()); }

void ConfigManger::importLocalSceneI8O12() { importLocalScene(FamilyLayout::i8o12()); }

void ConfigManger::importLocalSceneI16O16() { importLocalScene(FamilyLayout::i16o16()); }

void ConfigManger::exportDevSceneI8O12() { exportDevScene(FamilyLayout::i8o12()); }

void ConfigManger::exportDevSceneI16O16() { exportDevScene(FamilyLayout::i16o16()); }

void ConfigManger::exportLocalSceneI8O12() { exportLocalScene(FamilyLayout::i8o12()); }

void ConfigManger::exportLocalSceneI16O16() { exportLocalScene(FamilyLayout::i16o16()); }

void ConfigManger::importDevScene(const FamilyLayout& family)
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    auto* selector = new SceneSelector(true);
    Dialog slotFrame(selector, tr("Import to scene ..."));
    if (!runPicker(slotFrame))
        return;
    const int scene = selector->selectedIndex();
    if (scene < 0)
        return;
    auto* files = new SceneFileSelctor(scene);
    Dialog fileFrame(files, tr("Select scene file ..."));
    if (!runPicker(fileFrame))
        return;
    const QList<SceneFileSelctor::Selected> chosen = files->selectedFiles();
    if (chosen.isEmpty())
        return;
    // The slot chosen first, not the index the file stores.
    const QString number = QString::number(scene + 1);

    notice(tr("Write data to scene %1 ...").arg(number));
    QEventWaiter{Timing::FlowStepPause};
    const bool ok = writeImageNow(chosen.first().payload, scene, &family, true);
    QEventWaiter{Timing::FlowWriteSettle};
    if (ok)
        notice(tr("Write data to scene %1 success !").arg(number));
    else
        notice(tr("Write data to scene %1 failed !").arg(number));
    QEventWaiter{refreshPause(family)};
    if (!ok)
        return;
    if (facade->loadScene(scene)) {
        noticeNoOk(tr("Refresh parameter ..."));
        QEventWaiter{refreshPause(family)};
        facade->loadDspConfigs();
    } else {
        notice(tr("Refresh parameter failed !"));
    }
}

void ConfigManger::importLocalScene(const FamilyLayout& family)
{
    UserNotifier* user = UserNotifier::current();
    const QString path = user->chooseFile(tr("Select a scene file to import ..."), sceneFilter(family));
    if (path.isEmpty())
        return;
    const SceneFile::Contents file = SceneFileSelctor::readSceneFile(path);
    if (!file.isUsable()) {
        notice(tr("The selected file is invalid!"));
        return;
    }
    notice(tr("Importing scene file ..."));
    QEventWaiter{Timing::FlowStepPause};
    const bool ok = writeImageNow(file.payload, -1, &family, true);
    QEventWaiter{Timing::FlowWriteSettle};
    if (ok)
        notice(tr("Scene file imported successfully!"));
    else
        notice(tr("Scene file imported failed!"));
}

void ConfigManger::importAllScene()
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    auto* files = new SceneFileSelctor(SceneFileSelctor::AllPositions);
    Dialog frame(files, tr("Select scene files ..."));
    if (!runPicker(frame))
        return;
    const QList<SceneFileSelctor::Selected> chosen = files->selectedFiles();
    if (chosen.isEmpty())
        return;

    const int defaultScene = facade->defaultScene();
    bool rewrittenDefault = false;
    for (const SceneFileSelctor::Selected& entry : chosen) {
        const QString number = QString::number(entry.position + 1);
        notice(tr("Write data to scene %1 ...").arg(number));
        QEventWaiter{Timing::FlowStepPause};
        // A whole set goes back as it was saved, without the single import's correction.
        const bool ok = writeImageNow(entry.payload, entry.position, nullptr, false);
        QEventWaiter{Timing::FlowWriteSettle};
        if (ok) {
            notice(tr("Write data to scene %1 success !").arg(number));
            rewrittenDefault = rewrittenDefault || entry.position == defaultScene;
        } else {
            notice(tr("Write data to scene %1 failed !").arg(number));
        }
        QEventWaiter{Timing::FlowReadPause};
    }
    QEventWaiter{Timing::FlowReadPause};
    notice(tr("Import scene finished !"));
    if (!rewrittenDefault)
        return;
    if (facade->loadScene(defaultScene)) {
        noticeNoOk(tr("Refresh parameter ..."));
        QEventWaiter{Timing::FlowReadPause};
        facade->loadDspConfigs();
    } else {
        notice(tr("Refresh parameter failed !"));
    }
}

void ConfigManger::exportDevScene(const FamilyLayout& family)
{
    const DSPDevice* d = DSPDevice::currentDevice();
    if (!d)
        return;
    const int index = d->defaultScene();
    const QString chosen =
        UserNotifier::current()->chooseSaveFile(tr("Select a file to save scene ..."), sceneFilter(family));
    if (chosen.isEmpty())
        return;
    const QString number = QString::number(index + 1);
    notice(tr("Reading scene %1 from device ...").arg(number));
    QEventWaiter{Timing::FlowReadPause};
    // The live parameters as the device object holds them, unsaved changes included.
    const SceneImage image = takeLocalImage();
    notice(tr("Write scene %1 to file ...").arg(number));
    QEventWaiter{Timing::FlowReadPause};
    if (image.write(image.fileName(chosen), index)) {
        notice(tr("Write scene %1 to file successful !").arg(number));
    } else {
        notice(tr("Write scene %1 to file failed !").arg(number));
        QEventWaiter{Timing::FlowFailurePause};
    }
}

void ConfigManger::exportLocalScene(const FamilyLayout& family)
{
    const QString chosen =
        UserNotifier::current()->chooseSaveFile(tr("Select a file to save scene ..."), sceneFilter(family));
    if (chosen.isEmpty())
        return;
    const SceneImage image = takeLocalImage();
    notice(tr("Writing current scene configuration to file..."));
    QEventWaiter{Timing::FlowReadPause};
    if (image.write(image.fileName(chosen), 0)) {
        notice(tr("Save the current scene configuration to the file successfully!"));
    } else {
        notice(tr("Save the current scene configuration to the file failed!"));
        QEventWaiter{Timing::FlowFailurePause};
    }
}

void ConfigManger::exportAllScene()
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    const QByteArray flags = facade->sceneFlags();
    if (flags.count('\0') == flags.size()) {
        notice(tr("No valid scene !"));
        return;
    }
    const QString dir = UserNotifier::current()->chooseDirectory(tr("Select a directory to save scene ..."));
    if (dir.isEmpty())
        return;
    for (int i = 0; i < flags.size(); ++i) {
        if (flags.at(i) == 0)
            continue;
        const QString number = QString::number(i + 1);
        notice(tr("Read scene %1 ...").arg(number));
        QEventWaiter{Timing::FlowReadPause};
        const SceneImage image = readDeviceImage(i);
        if (image.payload.isEmpty()) {
            notice(tr("Read scene %1 failed !").arg(number));
            QEventWaiter{Timing::FlowFailurePause};
            continue;
        }
        const QString path = QDir(dir).filePath(QStringLiteral("scene-%1%2").arg(number, image.suffix));
        notice(tr("Write scene %1 to file ...").arg(number));
        QEventWaiter{Timing::FlowReadPause};
        if (image.write(path, i)) {
            notice(tr("Write scene %1 to file successful !").arg(number));
            QEventWaiter{Timing::FlowFileWrittenPause};
        } else {
            notice(tr("Write scene %1 to file failed !").arg(number));
            QEventWaiter{Timing::FlowFailurePause};
        }
    }
    notice(tr("Export scene finished !"));
}
