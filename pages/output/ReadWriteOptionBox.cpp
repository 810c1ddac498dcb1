/*
 * Drives the scene position buttons and their Write, Read and Delete commands through the device
 * facade. A click on a position, or a state change announced by the facade, ends in
 * doPosBtnClicked(), which works out from the scene flags what the checked position allows.
 * doBtnClicked() then runs a single operation on that position: it asks the user, calls the facade
 * and waits in nested event loops. The box or the facade can go away during such a wait, so the
 * facade is fetched again afterwards and the busy flag is reset only through a QPointer check.
 */
#include "pages/output/ReadWriteOptionBox.h"

#include "controls/DesignScale.h"
#include "controls/ScenePosButton.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/FamilyLayout.h"
#include "device/QEventWaiter.h"
#include "device/Timing.h"
#include "device/UserNotifier.h"
#include "ui_ReadWriteOptionBox_Style20.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPointer>

#include <algorithm>

namespace {

// Visible count when there is no device registry; it equals the number of buttons, so the whole
// row shows then.
constexpr int Positions = 10;

} // namespace

ReadWriteOptionBox::ReadWriteOptionBox(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , ui(new Ui::ReadWriteOptionBox_Style20)
    , m_group(new QButtonGroup(this))
{
    ui->setupUi(this);
    // Style sheets select by object name, so Write and Read share one rule. The code tells the
    // buttons apart by their ui pointers, not by these names.
    ui->m_pWriteBtn->setObjectName(QStringLiteral("RWButton"));
    ui->m_pReadBtn->setObjectName(QStringLiteral("RWButton"));
    ui->m_pDelBtn->setObjectName(QStringLiteral("DelButton"));
    // The style sheet's picture is the delete button's only face.
    ui->m_pDelBtn->setText(QString());

    m_posButtons = {ui->m_pPosBtn1, ui->m_pPosBtn2, ui->m_pPosBtn3, ui->m_pPosBtn4, ui->m_pPosBtn5,
                    ui->m_pPosBtn6, ui->m_pPosBtn7, ui->m_pPosBtn8, ui->m_pPosBtn9, ui->m_pPosBtn10};
    m_group->setExclusive(true);
    // The group id is the scene slot, 0 to 9, so checkedId() can be passed on as the scene index.
    // Texts shown to the user add one.
    for (int i = 0; i < m_posButtons.size(); ++i) {
        m_posButtons[i]->setCheckable(true);
        m_group->addButton(m_posButtons[i], i);
    }
    // One position is checked from the start, and the exclusive group keeps it so, which gives the
    // operations a scene to work on.
    m_posButtons.first()->setChecked(true);

    for (QPushButton* button : {ui->m_pWriteBtn, ui->m_pReadBtn, ui->m_pDelBtn})
        connect(button, &QPushButton::clicked, this, &ReadWriteOptionBox::doBtnClicked);
    // Loads and device changes come from the page hub; scene operations announce
    // themselves.
    if (DataManager* f = facade())
        connect(f, &DataManager::paramStateChanged, this, &ReadWriteOptionBox::syncDisplay);
    // buttonClicked comes from user clicks and not from setChecked(), so code that moves the
    // selection itself has to call doPosBtnClicked() afterwards.
    connect(m_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ReadWriteOptionBox::doPosBtnClicked);

    // Both calls walk m_posButtons, so the list has to be filled before them.
    resizeContents();
    syncDisplay();
}

ReadWriteOptionBox::~ReadWriteOptionBox() = default;

DataManager* ReadWriteOptionBox::facade() { return DataManager::instance(); }

// A slot outside the array counts as empty, so callers may pass an empty array or a position past
// its end. With flags {1, 1, 0}, slot 1 is stored, while slots 2 and 3 are not.
bool ReadWriteOptionBox::isStored(const QByteArray& flags, int scene)
{
    return scene >= 0 && scene < flags.size() && flags.at(scene) != 0;
}

void ReadWriteOptionBox::resizeContents()
{
    setFixedHeight(DesignScale::height(68));
    const QFont font = DesignScale::font(12);
    for (QPushButton* button : {ui->m_pWriteBtn, ui->m_pReadBtn})
        button->setFixedSize(DesignScale::size(QSize(66, 22)));
    // Both sides come from height(), which keeps the button square when the horizontal and
    // vertical ratios differ.
    ui->m_pDelBtn->setFixedSize(DesignScale::height(22), DesignScale::height(22));
    for (QPushButton* button : {ui->m_pWriteBtn, ui->m_pReadBtn, ui->m_pDelBtn})
        button->setFont(font);
    for (ScenePosButton* button : m_posButtons) {
        button->setFixedHeight(DesignScale::height(26));
        button->setFont(font);
    }
    QFont title = DesignScale::font(16);
    title.setWeight(75);
    ui->m_pPosLabel->setFont(title);
    ui->rw_h_layout->setSpacing(DesignScale::width(10));
    ui->top_layout->setSpacing(DesignScale::height(5));
    ui->top_layout->setContentsMargins(DesignScale::width(8), DesignScale::height(4), DesignScale::width(8),
                                       DesignScale::height(4));
}

void ReadWriteOptionBox::syncDisplay()
{
    const DataManager* f = facade();
    // Without a facade the flags are empty and both scene numbers are -1, so the positions all
    // turn flat and unmarked.
    const QByteArray flags = f ? f->sceneFlags() : QByteArray();
    const int defaultScene = f ? f->defaultScene() : -1;
    const int loadedScene = f ? f->loadedScene() : -1;
    for (int i = 0; i < m_posButtons.size(); ++i) {
        ScenePosButton* button = m_posButtons[i];
        button->setFlat(!isStored(flags, i));
        button->setDefaultMark(i == defaultScene);
        button->setLoadedMark(i == loadedScene);
        // Only a loaded scene among the positions moves the selection; with -1 the user's own
        // choice stays checked.
        if (i == loadedScene)
            button->setChecked(true);
    }
    doPosBtnClicked();
    updateSceneCount();
}

void ReadWriteOptionBox::doPosBtnClicked()
{
    const int c = m_group->checkedId();
    if (c < 0)
        return;
    const DataManager* f = facade();
    const QByteArray flags = f ? f->sceneFlags() : QByteArray();
    // Example with flags {1, 1, 0, 0}: slot 1 can be read, overwritten and deleted, slot 2 can
    // only be written because slot 1 is stored, and slot 3 allows nothing because slot 2 is empty.
    const int stored = int(std::count_if(flags.cbegin(), flags.cend(), [](char b) { return b != 0; }));
    ui->m_pReadBtn->setEnabled(isStored(flags, c));
    // Scenes are filled in order: a position can be written once the one before it holds one.
    ui->m_pWriteBtn->setEnabled(c == 0 || isStored(flags, c - 1));
    // The last stored scene stays.
    ui->m_pDelBtn->setEnabled(stored >= 2 && isStored(flags, c));
}

void ReadWriteOptionBox::updateSceneCount()
{
    const DevManager* registry = DevManager::instance();
    const int count = registry ? registry->sceneCount() : Positions;
    // The loop runs over the buttons and not up to the count, so a larger count just shows them
    // all. A count of 6 hides slots 6 to 9.
    for (int i = 0; i < m_posButtons.size(); ++i)
        m_posButtons[i]->setVisible(i < count);
}

void ReadWriteOptionBox::doBtnClicked()
{
    // The questions and notices are modal, so only a caller in a nested loop could come
    // back in; one operation at a time.
    if (m_busy)
        return;
    DataManager* f = facade();
    if (!f || !f->isConnected()) {
        UserNotifier::current()->showNotice(tr("Dsp disconnect"));
        return;
    }
    // Read once before a question opens, so the operation keeps to this slot even if syncDisplay()
    // moves the selection while it waits.
    const int scene = m_group->checkedId();
    if (scene < 0)
        return;
    // sender() is valid only while the slot runs for a signal; a direct call gives null, matches
    // no button and does nothing.
    const QObject* button = sender();
    QPointer<ReadWriteOptionBox> self(this);
    m_busy = true;
    if (button == ui->m_pWriteBtn)
        writeScene(scene);
    else if (button == ui->m_pReadBtn)
        readScene(scene);
    else if (button == ui->m_pDelBtn)
        deleteScene(scene);
    // The operation may have outlived the box, and then m_busy no longer exists.
    if (self)
        m_busy = false;
}

// Each step below waits in nested event loops: the box may be gone after any of them.
void ReadWriteOptionBox::writeScene(int scene)
{
    if (UserNotifier::current()->ask(tr("Save scene %1?").arg(scene + 1)) != UserNotifier::Ok)
        return;
    QPointer<ReadWriteOptionBox> self(this);
    DataManager* f = facade();
    if (!self || !f)
        return;
    switch (f->productId()) {
    case FamilyLayout::PidI8O12:
    case FamilyLayout::PidI16O16:
        if (!f->saveScene(scene)) {
            UserNotifier::current()->showNotice(tr("Failed to save current configuration !"));
            return;
        }
        // The device stores at once; the progress only gives the user the time it takes.
        for (int percent = 1; percent <= 100; ++percent) {
            // For 42 the text becomes "Saving ... 42%"; the second percent sign has no digit after
            // it, so arg() leaves it alone.
            UserNotifier::current()->showProgress(tr("Saving ... %1%").arg(percent));
            // The loop lasts a hundred of these waits. Each one lets events run, so the box is
            // checked again in every round.
            QEventWaiter{Timing::SlotSaveStep};
            if (!self)
                return;
        }
        UserNotifier::current()->closeCurrentAfter(Timing::SlotSaveNoticeClose);
        break;
    case FamilyLayout::PidI8O12Chunked:
        // This product keeps the scene's image apart from the save: it goes in parts,
        // with the transfer's own progress and failure notices.
        if (f->saveScene(scene) && self && facade())
            facade()->writeImageToScene(scene);
        break;
    default: break;
    }
}

void ReadWriteOptionBox::readScene(int scene)
{
    if (UserNotifier::current()->ask(tr("Read scene %1?").arg(scene + 1)) != UserNotifier::Ok)
        return;
    QPointer<ReadWriteOptionBox> self(this);
    DataManager* f = facade();
    // The reload depends on loadScene() returning true; otherwise the method ends here without
    // showing progress.
    if (!self || !f || !f->loadScene(scene))
        return;
    UserNotifier::current()->showProgress(tr("Loading ..."));
    QEventWaiter{Timing::SlotRecallReload};
    if (self && facade())
        facade()->loadDspConfigs();
}

void ReadWriteOptionBox::deleteScene(int scene)
{
    if (UserNotifier::current()->ask(tr("Delete scene %1?").arg(scene + 1)) != UserNotifier::Ok)
        return;
    QPointer<ReadWriteOptionBox> self(this);
    UserNotifier::current()->showNotice(tr("Delete sence %1 ...").arg(scene + 1));
    QEventWaiter{Timing::SlotDeletePause};
    // Fetched only after the pause, so no facade pointer is carried across the wait.
    DataManager* f = facade();
    if (!self || !f)
        return;
    const bool deleted = f->deleteScene(scene);
    if (!self)
        return;
    UserNotifier::current()->showNotice(deleted ? tr("Delete sence %1 successfully !").arg(scene + 1)
                                                : tr("Delete sence %1 failed !").arg(scene + 1));
    const int loaded = facade() ? facade()->loadedScene() : -1;
    // If a scene other than the deleted one is loaded, the selection returns to it: deleting slot
    // 3 with slot 1 loaded checks slot 1. With nothing loaded, or the deleted scene still reported
    // as loaded, the selection stays.
    if (loaded >= 0 && loaded != scene && loaded < m_posButtons.size()) {
        m_posButtons[loaded]->setChecked(true);
        doPosBtnClicked();
    }
}

void ReadWriteOptionBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi() sets the form's texts again, so any caption it gives this button has to
        // be cleared once more.
        ui->m_pDelBtn->setText(QString());
    }
    QFrame::changeEvent(event);
}
