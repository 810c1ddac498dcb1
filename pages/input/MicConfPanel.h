#pragma once

#include "controls/PagePart.h"

#include <QFrame>

class DoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;

// The microphone's four levels (volume, echo, treble, bass), each a row of caption,
// half-dB slider and dB field, and the "Mute" button. A row's slider and field never set
// each other: each sends its value to the device, and both show what the device object
// kept (clamped) once it announces micChanged().
//
// "Mute" is checked while the device's microphone is off: checking it mutes the
// microphone, unchecking it switches the microphone on again, and every refresh shows the
// device's on flag on it.
class MicConfPanel final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    enum Level { MicVolume, EchoVolume, TrebleVolume, BassVolume, LevelCount };

    explicit MicConfPanel(QWidget* parent = nullptr);
    ~MicConfPanel() override;

    // Every row and the mute state from the current device; sends nothing.
    void syncDisplay() override;
    void resizeContents() override;
    void retranslateUi();

    QSlider* slider(int level) const;
    DoubleSpinBox* spinBox(int level) const;
    QPushButton* muteButton() const { return m_muteBtn; }

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void _onMuteBtnClicked();

private:
    struct Row
    {
        QLabel* label;
        QSlider* slider;
        DoubleSpinBox* spinBox;
    };

    void sendLevel(int level, double dB);

    Row m_rows[LevelCount];
    QPushButton* m_muteBtn;
};
