/*
 * Builds one link switch per output pair and keeps them mutually exclusive. Every switch reports
 * to the same slot, which clears the others when the sender has become linked. The panel stores no
 * index of the linked pair: the switches themselves hold that state.
 */
#include "pages/output/EQSwitcherPanel.h"

#include "controls/DesignScale.h"
#include "controls/LinkSwitcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

EQSwitcherPanel::EQSwitcherPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_leftLabel(new QLabel(QStringLiteral("L"), this))
    , m_linkIcon(new QLabel(this))
    , m_rightLabel(new QLabel(QStringLiteral("R"), this))
{
    m_leftLabel->setAlignment(Qt::AlignCenter);
    m_rightLabel->setAlignment(Qt::AlignCenter);
    m_linkIcon->setPixmap(QPixmap(QStringLiteral("://images/switch-linker.png")));
    m_linkIcon->setScaledContents(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_leftLabel);
    header->addWidget(m_linkIcon);
    header->addWidget(m_rightLabel);
    layout->addLayout(header);
    for (int pair = 0; pair < Pairs; ++pair) {
        auto* switcher = new LinkSwitcher(this);
        // Pair 0 is labelled "1" and "2", pair 5 "11" and "12".
        switcher->setLabels(QString::number(2 * pair + 1), QString::number(2 * pair + 2));
        m_switchers << switcher;
        layout->addWidget(switcher, 1);
        connect(switcher, &LinkSwitcher::stateChanged, this, &EQSwitcherPanel::doSwitcherChecked);
    }
    // Comes last because it sizes the labels and switches created above.
    resizeContents();
}

void EQSwitcherPanel::resizeContents()
{
    setFixedWidth(DesignScale::width(136));
    const int header = DesignScale::height(20);
    m_leftLabel->setFixedHeight(header);
    m_rightLabel->setFixedHeight(header);
    // Both sides use the scaled height, so the picture stays square when the window ratios differ.
    m_linkIcon->setFixedSize(header, header);
    const QFont font = DesignScale::font(16);
    m_leftLabel->setFont(font);
    m_rightLabel->setFont(font);
    for (LinkSwitcher* switcher : qAsConst(m_switchers))
        switcher->setLabelFont(font);
}

void EQSwitcherPanel::doSwitcherChecked()
{
    auto* sending = qobject_cast<LinkSwitcher*>(sender());
    // A switch that was just unlinked changes nothing else, so having no pair linked is a valid
    // state.
    if (!sending || !sending->isLinked())
        return;
    for (LinkSwitcher* switcher : qAsConst(m_switchers))
        if (switcher != sending)
            switcher->clearLink();
}
