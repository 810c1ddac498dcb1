#pragma once

#include <QToolButton>

// A round three-state indicator (the EQ band enable button): white for 0, green for 1,
// red for any other state.
class threeSwitchBtn : public QToolButton
{
    Q_OBJECT

public:
    explicit threeSwitchBtn(QWidget* parent = nullptr);

    int state() const { return m_state; }
    void setState(int state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_state = 0;
};
