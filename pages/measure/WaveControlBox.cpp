/*
 * Keeps a mode and shows the buttons that go with it, alongside hold and depth settings that
 * others read through isHeld() and averageDepth(). Mode changes, whether from code or from the
 * exit button, go through setMode(), which announces the return to the analyser. The depth is
 * stored nowhere else than in the checked button of an exclusive group.
 */
#include "pages/measure/WaveControlBox.h"

#include "controls/DesignScale.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int Depths = 6;
}

WaveControlBox::WaveControlBox(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_hold(new QPushButton(this))
    , m_depths(new QButtonGroup(this))
    , m_exit(new QPushButton(this))
    , m_readout(new QLabel(this))
{
    auto* column = new QVBoxLayout(this);
    m_hold->setCheckable(true);
    column->addWidget(m_hold);
    m_depths->setExclusive(true);
    for (int id = 0; id < Depths; ++id) {
        auto* button = new QPushButton(this);
        button->setCheckable(true);
        // The group id is the depth itself, so averageDepth() can return the checked id without a
        // table.
        m_depths->addButton(button, id);
        column->addWidget(button);
    }
    // An exclusive group starts with nothing checked; this gives it a valid choice from the start.
    m_depths->button(0)->setChecked(true);
    column->addWidget(m_exit);
    m_readout->setWordWrap(true);
    m_readout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_readout, 1);
    connect(m_exit, &QPushButton::clicked, this, &WaveControlBox::doExitBtnClicked);
    // Matches the initial Analyser mode, for which setMode() has not been called.
    m_exit->setVisible(false);
    retranslate();
    resizeContents();
}

void WaveControlBox::setMode(int mode)
{
    const bool sweep = mode == Sweep;
    m_exit->setVisible(sweep);
    m_hold->setVisible(!sweep);
    for (QAbstractButton* button : m_depths->buttons())
        button->setVisible(!sweep);
    // Compared before m_mode is overwritten, so only a real change back counts: going from 1 to 0
    // emits, while 0 to 0 and 0 to 1 do not. A listener that calls setMode(Analyser) again
    // therefore starts no loop.
    const bool back = m_mode != mode && mode == Analyser;
    m_mode = mode;
    // Emitted last, so that receivers already find the new mode and the right buttons.
    if (back)
        emit exitScan();
}

// checkedId() is -1 when no button is checked; that counts as depth 0.
int WaveControlBox::averageDepth() const { return qMax(0, m_depths->checkedId()); }

bool WaveControlBox::isHeld() const { return m_hold->isChecked(); }

void WaveControlBox::setReadout(const QString& text)
{
    if (m_readout->text() != text)
        m_readout->setText(text);
}

// Null for an id outside 0 to 5, since the group has no such button.
QPushButton* WaveControlBox::depthButton(int id) const { return qobject_cast<QPushButton*>(m_depths->button(id)); }

void WaveControlBox::doExitBtnClicked() { setMode(Analyser); }

void WaveControlBox::resizeContents()
{
    const QSize buttonSize = DesignScale::size({55, 26});
    const QFont buttonFont = DesignScale::font(14);
    // Hold and exit are not in the depth group, as its exclusivity would uncheck one when another
    // is pressed, so they are added here for the common size and font.
    const QList<QAbstractButton*> buttons = m_depths->buttons() + QList<QAbstractButton*>{m_hold, m_exit};
    for (QAbstractButton* button : buttons) {
        button->setFixedSize(buttonSize);
        button->setFont(buttonFont);
    }
    QFont readoutFont = DesignScale::font(14);
    readoutFont.setBold(true);
    m_readout->setFont(readoutFont);
    m_readout->setFixedWidth(DesignScale::width(70));
    layout()->setContentsMargins(DesignScale::width(6), 0, DesignScale::width(6), 0);
}

void WaveControlBox::showEvent(QShowEvent* event)
{
    // Sizes and fonts are taken again at each show, so that they fit the design ratios in force at
    // that moment.
    QFrame::showEvent(event);
    resizeContents();
}

void WaveControlBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void WaveControlBox::retranslate()
{
    m_hold->setText(tr("HOLD"));
    // Ids count from 0 and the labels from 1: id 0 reads "S1".
    for (int id = 0; id < Depths; ++id)
        m_depths->button(id)->setText(tr("S%1").arg(id + 1));
    m_exit->setText(tr("EXIT"));
}
