#pragma once

#include "controls/PagePart.h"
#include "ui_SpeakerTestPanel.h"

#include <QFrame>
#include <QList>

class SpeakerStateBox;
class SpeakerTestBox;

// The delay and phase test: twelve result cards, odd channel numbers on the left and
// even ones on the right, around the drawing of the listening position that runs the
// test. It follows the test's results (speakerStateChanged()) as well as every load.
class SpeakerTestPanel final : public QFrame, public PagePart, private Ui::SpeakerTestPanel
{
    Q_OBJECT

public:
    explicit SpeakerTestPanel(QWidget* parent = nullptr);

    void resizeContents() override;

    // Card i shows output i.
    const QList<SpeakerStateBox*>& cards() const { return m_cards; }
    SpeakerTestBox* testBox() const { return m_pTestBox; }

public slots:
    void syncDisplay() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QList<SpeakerStateBox*> m_cards;
};
