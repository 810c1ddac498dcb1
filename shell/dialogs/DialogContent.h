#pragma once

#include <QFrame>
#include <QSize>

class QHBoxLayout;
class QPushButton;

// The body of a Dialog. Result codes of every dialog: 0 = OK, 1 = Cancel or close.
class DialogContent : public QFrame
{
    Q_OBJECT

public:
    enum Result { Ok = 0, Cancel = 1 };

    explicit DialogContent(QWidget* parent = nullptr);

    // Whether the frame may close now (its close button and close requests obey it).
    virtual bool canClose();
    // The whole frame's size in design pixels, title strip included.
    virtual QSize contentSize() const;

protected:
    // A body's push button: font 13, 90 x 25 design pixels.
    QPushButton* newButton(const QString& text);
    // A row that centres the button between two stretches.
    static QHBoxLayout* centredRow(QPushButton* button);

signals:
    // Asks the frame to end with result r.
    void closeRequest(int r);
    // canClose() may have changed.
    void stateChanged();
};
