#pragma once

#include <QFrame>
#include <QPixmap>
#include <QPoint>

// A rotary control over 270 degrees, minimum at the lower left, maximum at the lower
// right, with a dead zone at the bottom. valueChanged()'s isSend marks the first move
// of a drag and every fourth one after it, so that a listener can send a thinned stream
// to the device; a value set by program always carries isSend = true.
class Knob : public QFrame
{
    Q_OBJECT

public:
    explicit Knob(QWidget* parent = nullptr);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double value() const { return m_value; }
    double singleStep() const { return m_singleStep; }
    double pointerAngle() const { return m_pointerAngle; } // degrees from the minimum, 0..270
    QPoint centre() const { return m_centre; }
    int outerRadius() const { return m_outerRadius; }
    int innerRadius() const { return m_innerRadius; }

    void setRange(double min, double max);
    void setSingleStep(double step);

    // Counter-clockwise angle of a widget point from the 3 o'clock direction, 0..360;
    // false for the centre itself, which has none.
    bool angleOf(const QPoint& pos, double* angle) const;
    // Knob position 0..270 (clockwise from the minimum) of a pointer angle; the bottom
    // dead zone snaps to the nearer end.
    static double positionOfAngle(double angle);
    // Value of a knob position: a whole multiple of the step counted from 0.
    double valueOfPosition(double position) const;

public slots:
    // Only a new value goes on to applyValue().
    void setValue(double v);
    void applyValue(double v);
    void sendValSignal();

signals:
    void valueChanged(double v, bool isSend);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updatePointerAngle();
    // Applies the value under the pointer unless it lies across the dead zone from the
    // current one (75 degrees or more away).
    void followPointer(const QPoint& pos);

    double m_minimum = 0.0;
    double m_maximum = 0.0;
    double m_value = 0.0;
    double m_singleStep = 1.0;
    QPoint m_centre;
    int m_outerRadius = 0;
    int m_innerRadius = 0;
    double m_pointerAngle = 0.0;
    int m_sendDivisor = 4;
    int m_moveCount = 0;
    QPixmap m_pointerPixmap;
};
