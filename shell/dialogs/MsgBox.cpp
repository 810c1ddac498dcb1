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

namespace {

MsgBox* s_current = nullptr;
MsgBox::Observer s_observer;

// A notice that came while another modal box took the user's input.
struct WaitingNotice
{
    bool set = false;
    QString text;
    QString title;
    bool showOk = true;
    // Set by closeCurrentAfter(): the notice would have closed by then.
    QDeadlineTimer closeBy{QDeadlineTimer::Forever};
};
WaitingNotice s_waiting;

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

    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(DesignScale::font(12));

    m_okButton = newButton(tr("OK"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 16);
    layout->addWidget(m_label, 1);
    layout->addLayout(centredRow(m_okButton));

    connect(m_okButton, &QPushButton::clicked, this, &MsgBox::closeBox);
    connect(m_closeTimer, &QTimer::timeout, this, &MsgBox::closeBox);
}

MsgBox::~MsgBox()
{
    if (s_current == this)
        s_current = nullptr;
}

void MsgBox::showMsg(const QString& text, const QString& title, bool showOk)
{
    if (QWidget* blocking = blockingBox()) {
        s_waiting = WaitingNotice{true, text, title, showOk};
        watchUntilClosed(blocking, &MsgBox::showWaiting);
    } else {
        s_waiting = WaitingNotice();
        showNow(text, title, showOk);
    }
    if (s_observer)
        s_observer(text, title.isEmpty() ? tr("Notice") : title, showOk);
}

void MsgBox::showWaiting()
{
    if (!s_waiting.set)
        return;
    if (QWidget* blocking = blockingBox()) {
        watchUntilClosed(blocking, &MsgBox::showWaiting);
        return;
    }
    const WaitingNotice waiting = s_waiting;
    s_waiting = WaitingNotice();
    if (waiting.closeBy.hasExpired() && waiting.showOk)
        return; // it would have been closed by now
    showNow(waiting.text, waiting.title, waiting.showOk);
    if (!waiting.closeBy.isForever())
        s_current->m_closeTimer->start(int(waiting.closeBy.remainingTime()));
}

void MsgBox::showNow(const QString& text, const QString& title, bool showOk)
{
    MsgBox* box = s_current;
    if (!box) {
        box = new MsgBox;
        s_current = box;
        box->m_frame = new Dialog(box, QString(), nullptr);
        // A closed frame is destroyed only when control returns to the event loop. A
        // notice shown before that must not land in the doomed box, where nobody would
        // see it, so the box stops being current the moment its frame closes.
        connect(box->m_frame, &QDialog::finished, box, [box] {
            if (s_current == box)
                s_current = nullptr;
        });
    }
    box->m_defaultTitle = title.isEmpty();
    const QString shownTitle = box->m_defaultTitle ? tr("Notice") : title;
    box->m_frame->setTitle(shownTitle);
    box->m_label->setText(text);
    box->setOkVisible(showOk);
    box->m_closeTimer->stop();
    box->m_frame->show();
}

void MsgBox::closeCurrent()
{
    if (s_waiting.set && s_waiting.showOk)
        s_waiting = WaitingNotice();
    if (s_current)
        s_current->closeBox();
}

void MsgBox::closeCurrentAfter(int ms)
{
    if (s_waiting.set)
        s_waiting.closeBy = QDeadlineTimer(Timing::ms(ms));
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

bool MsgBox::hasWaitingNotice() { return s_waiting.set; }

QString MsgBox::text() const { return m_label->text(); }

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
