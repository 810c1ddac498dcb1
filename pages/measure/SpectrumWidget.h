#pragma once

#include "controls/PagePart.h"
#include "pages/measure/SpectrumScale.h"

#include <QFrame>

// The analyser's empty plot: a logarithmic frequency grid from 20 Hz to 20 kHz against
// -100..0 dB, with its axis texts. Views that draw on it take its scale.
class SpectrumWidget : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit SpectrumWidget(QWidget* parent = nullptr);

    const SpectrumScale& scale() const { return m_scale; }
    // The plot's margins at the current window ratios.
    static SpectrumScale::Margins designMargins();

    void resizeContents() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The grid and the axis texts.
    void paintGrid(QPainter& painter) const;

private:
    void updateScale();

    SpectrumScale m_scale;
};
