/*
 * Keeps the link state in the checkable button alone: isLinked(), the labels' enabled look and the
 * "State" property are all read from it. A click has already toggled the button when
 * doBtnClicked() runs, so clicks and setLinked() end alike, with stateChanged() first and the look
 * refreshed after it.
 */
#include "controls/LinkSwitcher.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVariant>

LinkSwitcher::LinkSwitcher(QWidget* parent)
    : QFrame(parent)
    , m_leftLabel(new QLabel(this))
    , m_linkButton(new QPushButton(this))
    , m_rightLabel(new QLabel(this))
{
    m_leftLabel->setAlignment(Qt::AlignCenter);
    m_rightLabel->setAlignment(Qt::AlignCenter);
    m_linkButton->setCheckable(true);
    updateState();
    connect(m_linkButton, &QPushButton::clicked, this, &LinkSwitcher::doBtnClicked);
}

void LinkSwitcher::setLabels(const QString& left, const QString& right)
{
    m_leftLabel->setText(left);
    m_rightLabel->setText(right);
}

void LinkSwitcher::setLabelFont(const QFont& font)
{
    m_leftLabel->setFont(font);
    m_rightLabel->setFont(font);
}

bool LinkSwitcher::isLinked() const { return m_linkButton->isChecked(); }

void LinkSwitcher::setLinked(bool linked)
{
    m_linkButton->setChecked(linked);
    // Emitted even when the state is unchanged. If a listener sets the button back, updateState()
    // still shows the final state, because it reads the button afterwards.
    emit stateChanged();
    updateState();
}

void LinkSwitcher::clearLink()
{
    {
        // setChecked() makes the button emit toggled(), which a holder of linkButton() could be
        // following.
        const QSignalBlocker blocker(m_linkButton);
        m_linkButton->setChecked(false);
    }
    updateState();
    repaint();
}

void LinkSwitcher::doBtnClicked()
{
    emit stateChanged();
    updateState();
}

void LinkSwitcher::updateState()
{
    const bool linked = m_linkButton->isChecked();
    m_leftLabel->setEnabled(linked);
    m_rightLabel->setEnabled(linked);
    setProperty("State", linked ? QStringLiteral("1") : QStringLiteral("0"));
    // A property selector is matched at polish time only.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

QSize LinkSwitcher::sizeHint() const
{
    const QSize label = m_leftLabel->sizeHint();
    return QSize(3 * label.width(), label.height());
}

void LinkSwitcher::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QRect cr = contentsRect();
    const int a = int(0.058 * width());
    const int h = cr.bottom() - cr.top() + 1;
    // The labels and the button are squares of side d. A contents height of 50 gives 38, with the
    // labels 6 pixels below the top.
    const int d = int(0.76 * h);
    const int y = int(cr.top() + 0.12 * h);
    m_leftLabel->setGeometry(cr.left() + a, y, d, d);
    m_rightLabel->setGeometry(cr.right() - a - d + 1, y, d, d);
    const int l = m_leftLabel->geometry().right();
    const int r = m_rightLabel->geometry().left();
    // Centres the button between the labels: with l = 50, r = 150 and d = 38 it starts at 81,
    // leaving 30 free pixels on its left and 31 on its right.
    m_linkButton->setGeometry(l + (r - l - d) / 2, cr.top(), d, d);
}
