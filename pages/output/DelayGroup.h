#pragma once

#include <QFrame>
#include <QList>

class QGridLayout;
class QPushButton;

// One channel's four group buttons (GP 01..GP 04, at most one checked). The group is kept
// by the page settings. A delay change of the channel moves every other channel whose
// DelayGroup holds the same group by the same amount: members are the living DelayGroup
// objects, in the order they were built.
class DelayGroup : public QFrame
{
    Q_OBJECT

public:
    explicit DelayGroup(int channel, QWidget* parent = nullptr);
    ~DelayGroup() override;

    // Every DelayGroup alive, in the order they were built.
    static const QList<DelayGroup*>& instances();

    int channel() const { return m_channel; }
    // 0..3, or PageSettings::NoDelayGroup.
    int group() const { return m_group; }
    const QList<QPushButton*>& buttons() const { return m_buttons; }

    void syncDisplay();
    void retranslateUi();
    void resizeContents();

public slots:
    void _onDelayGroupChanged();
    void _onChnDelayDeltaChanged(int nChnId, double delta);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showGroup();

    const int m_channel;
    int m_group;
    QList<QPushButton*> m_buttons;
    QGridLayout* m_layout;
};
