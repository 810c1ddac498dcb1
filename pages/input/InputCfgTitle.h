#pragma once

#include <QFrame>
#include <QStringList>

// The painted name of one input row of the input page, for the current input source:
// the row number beside "HIGH IN", "LOW IN" or "AUX", or a stereo pair's name over "L" or
// "R". Texts are translated when painted.
class InputCfgTitle : public QFrame
{
    Q_OBJECT

public:
    explicit InputCfgTitle(QWidget* parent = nullptr);

    void setRow(int row);
    int row() const { return m_row; }

    // What the title paints now: the row number and the input's name, or a stereo
    // pair's name and its side; empty parts are empty strings.
    QStringList texts() const;

    void resizeContents();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_row = -1;
};
