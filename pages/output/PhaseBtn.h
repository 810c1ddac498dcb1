#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One channel's phase: the angle over its title, with an up button that inverts a normal
// channel (180°) and a down button that brings an inverted one back (0°).
class PhaseBtn : public QFrame
{
    Q_OBJECT

public:
    explicit PhaseBtn(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    QLabel* valueLabel() const { return m_value; }
    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }

    void syncDisplay();
    void retranslateUi();
    void resizeContents();

public slots:
    void _onUpBtnClicked();
    void _onDownBtnClicked();
    void _onChnPhaseChanged(int nChnId);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool isNormal() const;

    const int m_channel;
    QLabel* m_title;
    QLabel* m_value;
    QPushButton* m_up;
    QPushButton* m_down;
    QVBoxLayout* m_labels;
    QVBoxLayout* m_buttons;
    QHBoxLayout* m_layout;
};
