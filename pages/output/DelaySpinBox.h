#pragma once

#include <QFrame>

class DoubleSpinBox;
class QLabel;
class QVBoxLayout;

// One channel's delay as a number field (0..10 ms, two decimals) over its unit. A typed
// delay sets the channel's delay (its group follows); the field shows the channel's delay
// whenever it changes.
class DelaySpinBox : public QFrame
{
    Q_OBJECT

public:
    explicit DelaySpinBox(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    DoubleSpinBox* spinBox() const { return m_spinBox; }

    void syncDisplay();
    void retranslateUi();
    void resizeContents();

public slots:
    void _onSpinBoxChanged(double val);
    void _onDelayChanged(int nChnId);

protected:
    void changeEvent(QEvent* event) override;

private:
    const int m_channel;
    DoubleSpinBox* m_spinBox;
    QLabel* m_unit;
    QVBoxLayout* m_layout;
};
