/*
 * Wraps a DialogContent in a window with a painted title strip and turns the ways of closing it
 * into one result code. The close button and the body's closeRequest arrive at closeDialog(),
 * which asks canClose() first, while reject() skips that question. When the body emits
 * stateChanged, syncState() shows or hides the button to match. The mouse handlers share
 * m_dragAnchor to move the window.
 */
#include "shell/dialogs/Dialog.h"

#include "controls/DesignScale.h"
#include "shell/dialogs/DialogContent.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The content must be fully constructed, because its virtual canClose() and contentSize() are
// called here. The layout makes it a child of the frame.
Dialog::Dialog(DialogContent* content, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_content(content)
{
    // A frame that lives on the stack must switch this off again, as MsgBox::information() does,
    // or closing would delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);

    m_titleLabel = new QLabel(title, this);
    m_titleLabel->setObjectName(QStringLiteral("DialogTitle"));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setFixedHeight(DesignScale::height(TitleHeight));
    m_titleLabel->setFont(DesignScale::font(14));

    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("DialogClose"));
    m_closeButton->setFixedSize(DesignScale::width(20), DesignScale::height(20));
    // The picture is deliberately larger than the 20 x 20 button that shows it.
    m_closeButton->setIcon(QIcon(QStringLiteral("://images/window-close.png")));
    m_closeButton->setIconSize(QSize(24, 24));

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(10, 0, 10, 0);
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(m_closeButton, 0);

    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addLayout(titleRow);
    frameLayout->addWidget(m_content, 1);

    m_closeButton->setVisible(m_content->canClose());
    setFixedSize(DesignScale::size(m_content->contentSize()));

    // clicked() carries a bool: connected to the int overload, its false would become 0, which is
    // Ok.
    connect(m_closeButton, &QPushButton::clicked, this, qOverload<>(&Dialog::closeDialog));
    connect(m_content, &DialogContent::closeRequest, this, qOverload<int>(&Dialog::closeDialog));
    connect(m_content, &DialogContent::stateChanged, this, &Dialog::syncState);
}

void Dialog::setTitle(const QString& title) { m_titleLabel->setText(title); }

QString Dialog::title() const { return m_titleLabel->text(); }

void Dialog::closeDialog(int r)
{
    if (!m_content->canClose())
        return;
    done(r);
}

void Dialog::closeDialog() { closeDialog(DialogContent::Cancel); }

void Dialog::syncState() { m_closeButton->setVisible(m_content->canClose()); }

// QDialog's own reject() ends with Rejected, which is 0 and would read as Ok here.
void Dialog::reject() { done(DialogContent::Cancel); }

void Dialog::mousePressEvent(QMouseEvent* event)
{
    m_dragAnchor = event->pos();
    QDialog::mousePressEvent(event);
}

void Dialog::mouseMoveEvent(QMouseEvent* event)
{
    // Subtracting the press position keeps the same window point under the pointer: pressed at
    // (50, 10) and now at global (650, 310), a top-level frame moves to (600, 300).
    if (!m_dragAnchor.isNull() && m_titleLabel->geometry().contains(m_dragAnchor))
        move(event->globalPos() - m_dragAnchor);
    QDialog::mouseMoveEvent(event);
}

void Dialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragAnchor = QPoint();
    QDialog::mouseReleaseEvent(event);
}

void Dialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    const QRect strip = m_titleLabel->geometry();
    QLinearGradient gradient(0, strip.top(), 0, strip.bottom());
    gradient.setColorAt(0.0, QColor(69, 69, 69));
    // On a 32 pixel strip these two stops fall near y 19 and 21, which makes a sharp step.
    gradient.setColorAt(0.62, QColor(43, 42, 42));
    gradient.setColorAt(0.67, QColor(33, 33, 33));
    gradient.setColorAt(1.0, QColor(0, 0, 0));
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), strip.height()), gradient);
}
