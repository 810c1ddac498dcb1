#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>

class LinkSwitcher;
class QLabel;

// A narrow column of link switches for the output pairs 1-2 .. 11-12 under an "L", link
// picture, "R" header. At most one pair is linked: linking one silently unlinks the
// others.
class EQSwitcherPanel final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    static constexpr int Pairs = 6;

    explicit EQSwitcherPanel(QWidget* parent = nullptr);

    const QList<LinkSwitcher*>& switchers() const { return m_switchers; }
    void resizeContents() override;

public slots:
    void doSwitcherChecked();

private:
    QLabel* m_leftLabel;
    QLabel* m_linkIcon;
    QLabel* m_rightLabel;
    QList<LinkSwitcher*> m_switchers;
};
