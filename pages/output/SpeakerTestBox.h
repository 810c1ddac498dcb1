#pragma once

#include "pages/output/SpeakerTestGeometry.h"

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;
class Slider;

// The listening position drawn between the result cards: one marker per output, placed
// left or right of the centre pad by its measured distance, and on the pad the test
// signal's GAIN and the Start button that runs the delay and phase test.
class SpeakerTestBox : public QFrame
{
    Q_OBJECT

public:
    explicit SpeakerTestBox(QWidget* parent = nullptr);

    // Moves every marker to its output's measured distance.
    void placeMarkers();
    // Sizes and fonts for the window ratios.
    void resizeContents();

    SpeakerTestGeometry::BoxLayout boxLayout() const;
    const QList<QPushButton*>& markers() const { return m_markers; }
    Slider* gainSlider() const { return m_slider; }
    QPushButton* startButton() const { return m_start; }
    QLabel* valueLabel() const { return m_value; }

public slots:
    void doSliderValueChanged(double v);
    // Runs the test at the slider's gain; returns when the test has ended.
    void startTest();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    QList<QPushButton*> m_markers;
    QFrame* m_pad;
    QVBoxLayout* m_padLayout;
    QLabel* m_gain;
    QLabel* m_value;
    Slider* m_slider;
    QPushButton* m_start;
};
