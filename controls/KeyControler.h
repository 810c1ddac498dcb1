#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// An earlier focus mover, kept but not installed: at each key it looks at every visible
// control of the listed classes and gives the focus to the one whose centre lies nearest
// in the key's direction ('+', '=' and PageUp up; '-' and PageDown down; Left, Right).
// With nothing focused it measures from `origin`.
class KeyControler : public QObject
{
    Q_OBJECT

public:
    explicit KeyControler(QWidget* origin, QObject* parent = nullptr);
    ~KeyControler() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_origin;
};
