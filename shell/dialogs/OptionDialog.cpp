/*
 * Puts a question to the user in a modal box and hands back the answer as Ok or Cancel. ask()
 * narrows askResult() to a bool, and askResult() builds the content widget, wraps it in a Dialog
 * and runs it. The two buttons end the question by emitting closeRequest with their code. An
 * automatic answer, when set, bypasses the box.
 */
#include "shell/dialogs/OptionDialog.h"

#include "controls/DesignScale.h"
#include "shell/dialogs/Dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An empty function tests as false, which means real boxes are shown; passing one to
// setAutoAnswer() brings them back.
OptionDialog::AutoAnswer s_autoAnswer;

} // namespace

OptionDialog::OptionDialog(const QString& text, QWidget* parent)
    : DialogContent(parent)
{
    m_label = new QLabel(text, this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(DesignScale::font(12));

    m_okButton = newButton(tr("OK"));
    m_cancelButton = newButton(tr("Cancel"));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_okButton);
    buttonRow->addSpacing(30);
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 1);
    layout->addLayout(buttonRow);

    connect(m_okButton, &QPushButton::clicked, this, &OptionDialog::doOkBtnClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &OptionDialog::doCancelBtnClicked);
}

QSize OptionDialog::contentSize() const { return QSize(360, 190); }

bool OptionDialog::ask(const QString& text) { return askResult(text) == Ok; }

int OptionDialog::askResult(const QString& text, const QString& title)
{
    if (s_autoAnswer)
        return s_autoAnswer(text) == Ok ? Ok : Cancel;
    Dialog frame(new OptionDialog(text), title.isEmpty() ? tr("Notice") : title);
    // The frame lives on the stack, so Qt must not delete it when it closes.
    frame.setAttribute(Qt::WA_DeleteOnClose, false);
    // Any result other than Ok counts as Cancel.
    return frame.exec() == Ok ? Ok : Cancel;
}

void OptionDialog::setAutoAnswer(AutoAnswer answer) { s_autoAnswer = std::move(answer); }

void OptionDialog::doOkBtnClicked() { emit closeRequest(Ok); }

void OptionDialog::doCancelBtnClicked() { emit closeRequest(Cancel); }

void OptionDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_okButton->setText(tr("OK"));
        m_cancelButton->setText(tr("Cancel"));
    }
    DialogContent::changeEvent(event);
}
