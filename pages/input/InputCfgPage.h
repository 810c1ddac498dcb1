#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QVector>

class InputCfgBox;
class InputCfgTitle;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;

// The input page: for every output (column), which inputs of the current input source
// (rows) are mixed in and at what level. Every change goes to the device at once; a
// switched cell sends its output's enable mask before its level.
//
// The matrix is built once, for every input slot and output record (16 x 16), whatever
// the counts when it is built; rows and columns the device lacks are hidden, never
// removed. Whatever counts a device reports, the page reads and sets only the rows and
// columns it holds.
class InputCfgPage final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit InputCfgPage(QWidget* parent = nullptr);

    int rowCount() const { return m_titles.size(); }
    int columnCount() const { return m_columns; }
    // Null outside the matrix.
    InputCfgBox* cell(int input, int output) const;
    InputCfgTitle* title(int input) const;

    void resizeContents() override;
    // After a device change: counts and capabilities decide the rows and columns shown.
    void deviceChanged() override { syncDisplay(); }

public slots:
    // Shows the current source's levels and switches; sends nothing. Every load runs it
    // through sourceChanged().
    void syncDisplay() override;
    void doSourceChanged();
    void doVolumeChanged(double vol);
    void doMuteStateChanged();
    // The home page's scroll bar position in percent.
    void doHorizontalScrollBarChanged(int value);
    void onTitleScrollBarChanged(int value);
    void onInputCfgPageScrollBarChanged(int value);

private:
    void addRow(int row, QVBoxLayout* titleLayout, QGridLayout* grid);
    void showOnly(QWidget* w, bool shown);

    QScrollArea* m_titleArea;
    QScrollArea* m_gridArea;
    QVector<InputCfgTitle*> m_titles;
    QVector<InputCfgBox*> m_cells; // row after row, m_columns to a row
    int m_columns = 0;
};
