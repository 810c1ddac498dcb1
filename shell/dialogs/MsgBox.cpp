#include "shell/dialogs/MsgBox.h"

#include "controls/DesignScale.h"
#include "device/Timing.h"
#include "shell/dialogs/Dialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

MsgBox* s_current = nullptr;
MsgBox::Observer s_observer;

// A result that came while another modal box took the user's input: it stays until the
// user closes the notice box that showed it, or until its own close timer runs out.
struct HeldNotice
{
    MsgBox::Notice notice;
    // Set by closeCurrentAfter() while it waited.
    QDeadlineTimer closeBy{QDeadlineTimer::Forever};
    // Put on screen: the user's close of the box ends it.
    bool shown = false;
};
QList<HeldNotice> s_held;

// What came while another modal box took the user's input, until it is handed over.
struct Waiting
{
    bool any = false;
    // The latest notice when it is progress: a later notice replaces it.
    std::optional<MsgBox::Notice> progress;
    QDeadlineTimer progressCloseBy{QDeadlineTimer::Forever};
    // The latest notice was a result: the last of s_held.
    bool latestHeld = false;
};
Waiting s_waiting;

template <typename Pred>
void dropHeldIf(Pred pred)
{
    s_held.erase(std::remove_if(s_held.begin(), s_held.end(), pred), s_held.end());
}

void dropExpiredHeld()
{
    dropHeldIf([](const HeldNotice& h) { return h.closeBy.hasExpired(); });
}

// The box whose own notices go over it (MsgBox::OwnNotice).
QWidget* s_ownBox = nullptr;

// The modal box other than the notice that takes the user's input now, if any.
QWidget* blockingBox()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || (s_current && modal == s_current->frame()) || modal == s_ownBox)
        return nullptr;
    return modal;
}

// Hands the waiting notice on once the box it watches hides or goes.
class BoxWatch : public QObject
{
public:
    static constexpr const char* Name = "MsgBox::BoxWatch";

    BoxWatch(QWidget* box, std::function<void()> closed)
        : QObject(box)
        , m_closed(std::move(closed))
    {
        setObjectName(QLatin1String(Name));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            // After the hiding is done: its modal loop and its frame's end come first.
            QMetaObject::invokeMethod(qApp, m_closed, Qt::QueuedConnection);
            // Done watching: a box shown again before this goes gets a watch of its own.
            setObjectName(QString());
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_closed;
};

void watchUntilClosed(QWidget* box, const std::function<void()>& closed)
{
    if (box->findChild<QObject*>(QLatin1String(BoxWatch::Name), Qt::FindDirectChildrenOnly))
        return;
    new BoxWatch(box, closed);
    // A box destroyed while shown sends no hide event to its watcher.
    QObject::connect(box, &QObject::destroyed, qApp, closed, Qt::QueuedConnection);
}

} // namespace

MsgBox::OwnNotice::OwnNotice(QWidget* box)
    : m_previous(s_ownBox)
{
    s_ownBox = box ? box->window() : nullptr;
}

MsgBox::OwnNotice::~OwnNotice() { s_ownBox = m_previous; }

MsgBox::MsgBox()
    : DialogContent(nullptr)
{
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    m_heldTimer = new QTimer(this);
    m_heldTimer->setSingleShot(true);
    // Never early: a held result's deadline has passed when it fires.
    m_heldTimer->setTimerType(Qt::PreciseTimer);

    m_heldLabel = new QLabel(this);
    m_heldLabel->setObjectName(QStringLiteral("HeldNotice"));
    m_heldLabel->setAlignment(Qt::AlignCenter);
    m_heldLabel->setWordWrap(true);
    m_heldLabel->setFont(DesignScale::font(12));
    m_heldLabel->hide();

    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(DesignScale::font(12));

    m_okButton = newButton(tr("OK"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 16);
    layout->addWidget(m_heldLabel);
    layout->addWidget(m_label, 1);
    layout->addLayout(centredRow(m_okButton));

    connect(m_okButton, &QPushButton::clicked, this, &MsgBox::closeBox);
    connect(m_closeTimer, &QTimer::timeout, this, &MsgBox::closeByProgram);
    // Also under another modal box: the box is on screen already, so it only loses the
    // line (or closes), and nothing new comes over the box on top.
    connect(m_heldTimer, &QTimer::timeout, this, &MsgBox::present);
}

MsgBox::~MsgBox()
{
    if (s_current == this)
        s_current = nullptr;
}

void MsgBox::showMsg(const QString& text, const QString& title, bool showOk) { arrive({text, title, showOk}, false); }

void MsgBox::showProgress(const QString& text, const QString& title, bool showOk)
{
    arrive({text, title, showOk}, true);
}

void MsgBox::arrive(const Notice& notice, bool progress)
{
    if (QWidget* blocking = blockingBox()) {
        s_waiting.any = true;
        // A notice the program cannot close is progress too: something goes on.
        s_waiting.latestHeld = !progress && notice.showOk;
        if (s_waiting.latestHeld) {
            s_waiting.progress.reset();
            // A result told again counts once, as its latest telling.
            dropHeldIf([&](const HeldNotice& h) { return h.notice.text == notice.text; });
            s_held.append({notice});
        } else {
            s_waiting.progress = notice;
            s_waiting.progressCloseBy = QDeadlineTimer(QDeadlineTimer::Forever);
        }
        watchUntilClosed(blocking, &MsgBox::showWaiting);
    } else {
        handOver();
        MsgBox* shown = box();
        shown->m_notice = notice;
        shown->m_closeTimer->stop();
        shown->present();
    }
    if (s_observer)
        s_observer(notice.text, notice.title.isEmpty() ? tr("Notice") : notice.title, notice.showOk);
}

MsgBox* MsgBox::box()
{
    if (s_current)
        return s_current;
    auto* created = new MsgBox;
    s_current = created;
    created->m_frame = new Dialog(created, QString(), nullptr);
    // A closed frame is destroyed only when control returns to the event loop. A notice
    // shown before that must not land in the doomed box, where nobody would see it, so
    // the box stops being current the moment its frame closes, and its timers stop: a
    // closed frame is never shown again. The held results it showed end with it: the
    // user closed them, or none was left.
    connect(created->m_frame, &QDialog::finished, created, [created] {
        if (s_current == created)
            s_current = nullptr;
        created->m_closeTimer->stop();
        created->m_heldTimer->stop();
        dropHeldIf([](const HeldNotice& h) { return h.shown; });
    });
    return created;
}

void MsgBox::showWaiting()
{
    if (!s_waiting.any)
        return;
    if (QWidget* blocking = blockingBox()) {
        watchUntilClosed(blocking, &MsgBox::showWaiting);
        return;
    }
    handOver();
}

// Runs before anything else touches the box once the blocking box has gone, whichever
// comes first: the queued hand-over, or the answer's flow with a notice of its own.
void MsgBox::handOver()
{
    if (!s_waiting.any || blockingBox())
        return;
    const Waiting waiting = std::exchange(s_waiting, Waiting());
    dropExpiredHeld();
    std::optional<Notice> notice = waiting.progress;
    if (notice && notice->showOk && waiting.progressCloseBy.hasExpired())
        notice.reset(); // it would have been closed by now
    if (!notice && s_held.isEmpty() && !s_current)
        return;
    MsgBox* shown = box();
    shown->m_notice = notice;
    shown->m_closeTimer->stop();
    if (notice && !waiting.progressCloseBy.isForever())
        shown->m_closeTimer->start(int(waiting.progressCloseBy.remainingTime()));
    shown->present();
}

void MsgBox::present()
{
    dropExpiredHeld();
    std::optional<Notice> notice = m_notice;
    if (!notice && !s_held.isEmpty())
        notice = s_held.constLast().notice;
    if (!notice) {
        m_frame->done(Cancel);
        return;
    }
    QStringList held;
    qint64 firstExpiry = -1;
    for (HeldNotice& h : s_held) {
        h.shown = true;
        if (h.notice.text != notice->text && !held.contains(h.notice.text))
            held << h.notice.text;
        if (!h.closeBy.isForever())
            firstExpiry = firstExpiry < 0 ? h.closeBy.remainingTime() : qMin(firstExpiry, h.closeBy.remainingTime());
    }
    m_defaultTitle = notice->title.isEmpty();
    m_frame->setTitle(m_defaultTitle ? tr("Notice") : notice->title);
    m_heldLabel->setText(held.join(QLatin1Char('\n')));
    m_heldLabel->setVisible(!held.isEmpty());
    m_label->setText(notice->text);
    setOkVisible(notice->showOk);
    if (firstExpiry >= 0)
        m_heldTimer->start(int(firstExpiry));
    else
        m_heldTimer->stop();
    m_frame->show();
}

void MsgBox::closeByProgram()
{
    if (!canClose())
        return;
    dropExpiredHeld();
    if (s_held.isEmpty()) {
        emit closeRequest(Cancel);
        return;
    }
    if (blockingBox())
        return; // the hand-over sets what it shows
    m_notice.reset();
    m_closeTimer->stop();
    present();
}

void MsgBox::closeCurrent()
{
    if (blockingBox()) {
        // As on screen: the program closes the progress it showed; a result waits on.
        if (!s_waiting.latestHeld && s_waiting.progress && s_waiting.progress->showOk)
            s_waiting.progress.reset();
    } else {
        handOver();
    }
    if (s_current)
        s_current->closeByProgram();
}

void MsgBox::closeCurrentAfter(int ms)
{
    if (blockingBox()) {
        // The latest notice's own timer.
        const QDeadlineTimer closeBy(Timing::ms(ms));
        if (s_waiting.latestHeld && !s_held.isEmpty())
            s_held.last().closeBy = closeBy;
        else if (s_waiting.progress)
            s_waiting.progressCloseBy = closeBy;
    } else {
        handOver();
    }
    if (s_current)
        s_current->m_closeTimer->start(Timing::ms(ms));
}

void MsgBox::information(const QString& text)
{
    auto* box = new MsgBox;
    box->m_label->setText(text);
    Dialog frame(box, tr("Notice"));
    frame.setAttribute(Qt::WA_DeleteOnClose, false);
    frame.exec();
}

void MsgBox::setOkVisible(bool visible)
{
    m_okShown = visible;
    m_okButton->setVisible(visible);
    emit stateChanged();
}

bool MsgBox::canClose() { return m_okShown; }

QSize MsgBox::contentSize() const { return QSize(360, 190); }

MsgBox* MsgBox::current() { return s_current; }

bool MsgBox::hasWaitingNotice() { return s_waiting.any; }

QString MsgBox::text() const { return m_label->text(); }

QString MsgBox::heldText() const { return m_heldLabel->isHidden() ? QString() : m_heldLabel->text(); }

void MsgBox::setObserver(Observer observer) { s_observer = std::move(observer); }

void MsgBox::closeBox() { emit closeRequest(Cancel); }

void MsgBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_okButton->setText(tr("OK"));
        if (m_defaultTitle && m_frame)
            m_frame->setTitle(tr("Notice"));
    }
    DialogContent::changeEvent(event);
}
