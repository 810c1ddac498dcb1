#include "shell/dialogs/MsgBox.h"

#include "controls/DesignScale.h"
#include "device/Timing.h"
#include "shell/dialogs/Dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

MsgBox* s_current = nullptr;
MsgBox::Observer s_observer;

} // namespace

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
    if (s_observer)
        s_observer(text, shownTitle, showOk);
}

void MsgBox::closeCurrent()
{
    if (s_current)
        s_current->closeBox();
}

void MsgBox::closeCurrentAfter(int ms)
{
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
