#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>

class DataManager;
class EQSlider;
class EQdBRule;
class QHBoxLayout;

// The row of 31 band strips beside their ruler. Strip edits become band edits of the
// facade, which applies them to the whole EQ channel set; the strips show the selected
// channel again whenever the facade reports a change. The strips come a row at a time,
// as pieces of a staged build (StagedBuild).
class EQConfigPanel final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit EQConfigPanel(QWidget* parent = nullptr);

    const QList<EQSlider*>& strips() const { return m_strips; }
    EQdBRule* ruler() const { return m_ruler; }
    // Fonts and spacing from the window ratios.
    void resizeContents() override;

public slots:
    void syncDisplay() override;
    void doEQTypeChanged();
    void doGainValueChanged(double gv);
    void doFrequencyChanged(int f);
    void doQValueChanged(double qv);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int StripsPerPiece = 8;

    void addStrips(int first, int end);
    void connectStrips();
    int senderBand() const;

    QList<EQSlider*> m_strips;
    DataManager* m_facade;
    EQdBRule* m_ruler;
    QHBoxLayout* m_layout;
};
