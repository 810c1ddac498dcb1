/*
 * Handles the window frame that the system does not draw: dragging, minimizing, maximizing and
 * closing. A press stores where the window was grabbed, moves shift the window by it and the
 * release clears it. Closing passes through saveBeforeQuit(), which may hold the program open, and
 * only then through quit(). Page changes from the inner TitleBar are passed on as this class's own
 * signal.
 */
#include "shell/WndTitleBar.h"

#include "controls/DesignScale.h"
#include "device/DSPDevice.h"
#include "device/FamilyLayout.h"
#include "device/ProgramEnd.h"
#include "shell/dialogs/Dialog.h"
#include "shell/dialogs/OptionDialog.h"
#include "shell/dialogs/SceneSelector.h"
#include "shell/TitleBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// One action for the whole program, not one per title bar; while it is empty, quit() uses
// ProgramEnd::quit().
std::function<void()> s_quitAction;

const QString HiddenModeWord = QStringLiteral("korvi");

} // namespace

WndTitleBar::WndTitleBar(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
{
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("TitleLogo"));
    m_titleBar = new TitleBar(this);
    m_hiddenMark = new QLabel(this);
    m_minimizeBtn = new QPushButton(this);
    m_minimizeBtn->setObjectName(QStringLiteral("MinimizeButton"));
    m_maximizeBtn = new QPushButton(this);
    m_maximizeBtn->setObjectName(QStringLiteral("MaximizeButton"));
    m_maximizeBtn->setCheckable(true);
    m_closeBtn = new QPushButton(this);
    m_closeBtn->setObjectName(QStringLiteral("CloseButton"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_logo, 0);
    layout->addWidget(m_titleBar, 1);
    layout->addWidget(m_hiddenMark);
    layout->addWidget(m_minimizeBtn, 0);
    layout->addWidget(m_maximizeBtn, 0);
    layout->addWidget(m_closeBtn, 0);

    connect(m_minimizeBtn, &QPushButton::clicked, this, &WndTitleBar::minimizeWindow);
    connect(m_maximizeBtn, &QPushButton::clicked, this, &WndTitleBar::maximizeWindow);
    connect(m_closeBtn, &QPushButton::clicked, this, &WndTitleBar::closeWindow);
    connect(m_titleBar, &TitleBar::currentPageChanged, this, &WndTitleBar::currentPageChanged);
    // Must come after the layout is set, because it changes the margins through layout().
    resizeContents();
}

void WndTitleBar::resizeContents()
{
    setFixedHeight(DesignScale::height(48));
    // The logo's width follows the vertical ratio, like its height.
    m_logo->setMinimumWidth(DesignScale::height(176));
    // Width and height both use the horizontal ratio, so the buttons stay square when the window's
    // proportions change.
    const int side = DesignScale::width(23);
    for (QPushButton* button : {m_minimizeBtn, m_maximizeBtn, m_closeBtn}) {
        button->setFixedSize(side, side);
        button->setIconSize(QSize(side, side));
    }
    layout()->setContentsMargins(0, 0, DesignScale::width(5), 0);
}

void WndTitleBar::showHiddenModeMark(bool on)
{
    // Works on a copy, as the constant itself stays in lower case.
    QString word = HiddenModeWord;
    word[0] = word[0].toUpper();
    m_hiddenMark->setText(on ? word : QString());
}

// The label's text is the only record of the mark; it is empty while the mark is off.
QString WndTitleBar::hiddenModeMark() const { return m_hiddenMark->text(); }

void WndTitleBar::setQuitAction(std::function<void()> quit) { s_quitAction = std::move(quit); }

void WndTitleBar::quit()
{
    if (s_quitAction)
        s_quitAction();
    else
        ProgramEnd::quit();
}

void WndTitleBar::closeWindow()
{
    // The scene dialog, the question and the scene write all wait in nested event
    // loops, where a second click on the close button would start a second flow.
    if (m_closing)
        return;
    m_closing = true;
    const bool leave = saveBeforeQuit();
    // Cleared before quit(), so the close button works again if the user stays or the quit action
    // returns.
    m_closing = false;
    if (leave)
        quit();
}

// Only the chunked 12-output variant keeps unsaved edits apart from its scenes; for it
// the user may save them to a scene slot first. True when the program may end.
bool WndTitleBar::saveBeforeQuit()
{
    // The dialogs below run event loops in which the device object can be destroyed; the QPointer
    // then turns null instead of dangling.
    QPointer<DSPDevice> device = DSPDevice::currentDevice();
    if (!device || device->productId() != FamilyLayout::PidI8O12Chunked || !device->isModified())
        return true;

    auto* selector = new SceneSelector(true);
    Dialog frame(selector, tr("Save to scene ..."));
    // The dialog lives on the stack, so Qt must not delete it on close. It also has to outlast
    // exec(), since the selected slot is read afterwards.
    frame.setAttribute(Qt::WA_DeleteOnClose, false);
    const int result = frame.exec();
    const int scene = selector->selectedIndex();
    // Cancelling and confirming without a slot (index below 0) both lead to the question, whose
    // answer decides. With Ok and slot 2 there is no question: the program ends only if the write
    // to slot 2 succeeds.
    if (result != DialogContent::Ok || scene < 0)
        return OptionDialog::ask(tr("The scene has not been saved. If you exit, you will lose the current "
                                    "scene data. Do you want to exit?"));
    // The device may have gone while the dialog was open; the write then fails.
    return device && device->writeImageToScene(scene);
}

// Also called on a double click, which does not toggle the checkable button. Setting the check
// mark explicitly keeps it in step with the window on both paths.
void WndTitleBar::maximizeWindow()
{
    QWidget* w = window();
    if (w->isMaximized()) {
        w->showNormal();
        m_maximizeBtn->setChecked(false);
    } else {
        w->showMaximized();
        m_maximizeBtn->setChecked(true);
    }
}

void WndTitleBar::minimizeWindow() { window()->showMinimized(); }

void WndTitleBar::mousePressEvent(QMouseEvent* event)
{
    // Position of the cursor inside the window, not inside this bar, because move() places the
    // window's corner.
    m_dragOffset = mapTo(window(), event->pos());
    QFrame::mousePressEvent(event);
}

void WndTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    // With the window at (100, 50) and a press at global (300, 60), the offset is (200, 10);
    // moving to (340, 80) puts the window at (140, 70). A maximized window stays put.
    if (!window()->isMaximized() && !m_dragOffset.isNull())
        window()->move(event->globalPos() - m_dragOffset);
    QFrame::mouseMoveEvent(event);
}

void WndTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragOffset = QPoint();
    QFrame::mouseReleaseEvent(event);
}

void WndTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    maximizeWindow();
    // The base handler calls mousePressEvent(), so the offset is taken after the window has
    // changed size, and the next release clears it.
    QFrame::mouseDoubleClickEvent(event);
}
