#pragma once

#include "controls/PagePart.h"

#include <QFrame>

class DoubleSpinBox;
class QLabel;
class QPushButton;

// A master level strip: caption, percent field (0..100 %), mute switch, and a level bar
// that follows the mouse and the wheel. Mode 0 is the source volume ("IN VOL"), mode 1
// the main volume ("OUT VOL"); mode 2 shows nothing and sends nothing.
//
// The mute switch is checked while the volume is muted (the device's on flag is false),
// the opposite sense of the gain boxes' channel switches.
class VolumeBox final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    enum Mode { SourceVolume = 0, MainVolume = 1, NoVolume = 2 };

    explicit VolumeBox(QWidget* parent = nullptr);

    void setMode(int mode);
    int mode() const { return m_mode; }
    // Reads the level and the on flag; sends nothing.
    void syncDisplay() override;
    void resizeContents() override;
    void retranslateUi();
    void applyPercent(int percent);
    QRect levelBar() const { return m_levelBar; }

public slots:
    void doSwBtnClicked();
    void doEditValueChanged(double val);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double devicePercent() const;
    bool deviceOn() const;

    QRect m_levelBar;
    QLabel* m_caption;
    DoubleSpinBox* m_percentBox;
    QPushButton* m_muteSwitch;
    bool m_dragging = false;
    double m_scale = 1.0; // level bar pixels per percent
    int m_mode = NoVolume;
};
