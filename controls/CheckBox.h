#pragma once

#include <QCheckBox>

// A check box that toggles on a click anywhere in its contents rectangle and shows focus
// by a 1-pixel white frame just inside its edges.
class CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
};
