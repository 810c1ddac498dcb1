#pragma once

#include "controls/KeyStepGate.h"

#include <QFrame>
#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QRect>

// A linear control over a double range, drawn from pictures (groove, the two pages on
// either side of the handle, the handle) with an optional tick ruler. Vertical by
// default (orientation 2); orientation 1 is horizontal. It never jumps to a click: only
// a drag of the handle or a key step moves it.
class Slider : public QFrame
{
    Q_OBJECT

public:
    explicit Slider(QWidget* parent = nullptr);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double value() const { return m_value; }
    double singleStep() const { return m_singleStep; }
    double tickInterval() const { return m_tickInterval; }
    int minorTickCount() const { return m_minorTickCount; }
    bool ticksVisible() const { return m_ticksVisible; }
    bool shadeWhenDisabled() const { return m_shadeWhenDisabled; }

    // Silent: a value outside the new range is clamped without valueChanged().
    void setRange(double min, double max);
    void setSingleStep(double step);
    void setTickInterval(double interval);
    void setMinorTickCount(int count);
    void setTicksVisible(bool visible);
    void setShadeWhenDisabled(bool shade);

    // 1 horizontal, anything else vertical. Loads that orientation's default pictures;
    // the geometry follows at the next layout.
    void setOrientation(int orientation);
    // Invokable: the application's focus handler asks for it by name.
    Q_INVOKABLE int orientation() const { return m_orientation; }

    void setGroovePixmap(const QPixmap& pixmap);
    void setPagePixmaps(const QPixmap& first, const QPixmap& second);
    void setGrooveMargins(int left, int top, int right, int bottom);
    void setHandleMargins(int left, int top, int right, int bottom);
    QPixmap handlePixmap() const { return m_handlePixmap; }

    // Layout in widget pixels, first and last pixel inclusive.
    QRect grooveSpan() const { return m_grooveSpan; }
    QRect tickRect() const { return m_tickRect; }
    QRect grooveRect() const { return m_grooveRect; }
    QRect firstPageRect() const { return m_firstPageRect; }
    QRect secondPageRect() const { return m_secondPageRect; }
    QRect handleRect() const { return m_handleRect; }
    double pixelScale() const { return m_pixelScale; } // value units per groove pixel

public slots:
    // Only a new value goes on to applyValue().
    void setValue(double v);
    // Clamps, stores, emits valueChanged() (even when the stored value stays) and moves
    // the handle.
    void applyValue(double v);
    // Replaces the handle picture; invoked by name from the focus handler.
    void setHandlePixmap(const QPixmap& pixmap);

signals:
    void valueChanged(double v);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool horizontal() const { return m_orientation == 1; }
    void layoutGeometry();
    void computeScale();
    int valueToPixel(double v) const;
    void placeHandle();
    void paintRuler(QPainter& p);
    void stepByKey(int direction);

    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_value = 0.0;
    double m_pixelScale = 0.0;
    double m_tickInterval = 5.0;
    double m_singleStep = 1.0;
    int m_minorTickCount = 4;
    int m_orientation = 2;
    KeyStepGate m_keyGate;
    bool m_dragging = false;
    bool m_ticksVisible = true;
    bool m_shadeWhenDisabled = true;
    // Until the first layout there is no groove to measure a value against.
    bool m_laidOut = false;
    QPoint m_pressOffset;

    QRect m_grooveSpan;
    QRect m_tickRect;
    QRect m_grooveRect;
    QRect m_firstPageRect;
    QRect m_secondPageRect;
    QRect m_handleRect;
    QMargins m_grooveMargins;
    QMargins m_handleMargins;

    QPixmap m_groovePixmap;
    QPixmap m_firstPagePixmap;
    QPixmap m_secondPagePixmap;
    QPixmap m_handlePixmap;
};
