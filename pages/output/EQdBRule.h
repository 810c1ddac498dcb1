#pragma once

#include <QFrame>

// The ruler at the left of the band strips: names the strip rows ("Type", "dB", "Freq",
// "Q") and carries the gain scale -12..12 dB beside the faders.
class EQdBRule : public QFrame
{
public:
    explicit EQdBRule(QWidget* parent = nullptr);

    static constexpr int ScaleMin = -12;
    static constexpr int ScaleMax = 12;
    static constexpr int ScaleStep = 6;

    // Top of the box in which gain v is written, for a ruler of height `height` whose
    // font has line height `lineHeight`, at the current window ratios.
    static int scaleLabelTop(int v, int height, int lineHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
};
