#pragma once

#include <QColor>
#include <QPushButton>

// The curve button of one channel in the EQ view; while checked it carries a stripe of
// the channel's colour at its right edge.
class WaveSwitchButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WaveSwitchButton(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
