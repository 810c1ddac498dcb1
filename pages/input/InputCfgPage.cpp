/*
 * Lays out a matrix of input rows by output columns as two side-by-side scroll areas, titles on
 * the left and level cells on the right, and carries changes both ways between the cells and
 * DataManager. The constructor hands the rows to StagedBuild one at a time, then a last step that
 * sizes and fills them. User changes arrive as cell signals in doMuteStateChanged() and
 * doVolumeChanged(), which find the cell through sender(). Device changes arrive through
 * syncDisplay(), which rewrites the cells and decides which are visible.
 */
#include "pages/input/InputCfgPage.h"

#include "controls/StagedBuild.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "device/FamilyLayout.h"
#include "pages/input/InputCfgBox.h"
#include "pages/input/InputCfgTitle.h"
#include "pages/input/InputRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int Spacing = 2;

// The scroll bars are hidden, not disabled: their values still move the content, and the page uses
// them to keep both areas in step.
QScrollArea* scrollArea(QWidget* parent, const char* name)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QLatin1String(name));
    // Lets the area resize the inner widget as its layout fills; the widget has no layout yet when
    // it is handed over.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* widget = new QWidget(area);
    widget->setObjectName(QStringLiteral("areaWidget"));
    area->setWidget(widget);
    return area;
}

} // namespace

InputCfgPage::InputCfgPage(QWidget* parent)
    : QFrame(parent)
    , PagePart(this, Refresh::OwnSignals)
    , m_titleArea(scrollArea(this, "titleArea"))
    , m_gridArea(scrollArea(this, "gridArea"))
{
    setObjectName(QStringLiteral("InputCfgPage"));
    // Every input slot and output record, whatever the counts are now: a model picked
    // while the window is built must not leave a later, larger device without cells.
    const int rows = FamilyLayout::MaxInputSlots;
    const int columns = FamilyLayout::MaxOutputs;
    m_columns = columns;

    auto* titleLayout = new QVBoxLayout(m_titleArea->widget());
    auto* grid = new QGridLayout(m_gridArea->widget());
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(Spacing);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(Spacing);

    m_titles.reserve(rows);
    m_cells.reserve(rows * columns);
    grid->setRowStretch(rows, 1);
    // A row (its title and its cells) at a time: the whole matrix at once would hold the
    // event loop for many frames while the main window is built.
    for (int row = 0; row < rows; ++row)
        StagedBuild::add(this, [this, row, titleLayout, grid] { addRow(row, titleLayout, grid); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing);
    layout->addWidget(m_titleArea);
    layout->addWidget(m_gridArea);

    // The two connections form a loop that ends by itself: a QScrollBar emits valueChanged() only
    // when its value really changes, so the echo finds nothing to do.
    connect(m_titleArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &InputCfgPage::onTitleScrollBarChanged);
    connect(m_gridArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &InputCfgPage::onInputCfgPageScrollBarChanged);
    if (DataManager* facade = DataManager::instance())
        connect(facade, &DataManager::sourceChanged, this, &InputCfgPage::doSourceChanged);

    // Has to be added after the rows, since both calls below only reach titles and cells that
    // already exist.
    StagedBuild::add(this, [this, titleLayout] {
        // Rows stay packed at the top of both areas, so a title stays level with its cells.
        titleLayout->addStretch(1);
        resizeContents();
        syncDisplay();
    });
}

// Appends to m_titles and m_cells, so it must run once per row, in rising order from 0. With 16
// columns, the cell of row 2 and output 3 has to land at index 2 * 16 + 3 = 35, where cell() looks
// for it.
void InputCfgPage::addRow(int row, QVBoxLayout* titleLayout, QGridLayout* grid)
{
    auto* title = new InputCfgTitle(m_titleArea->widget());
    title->setRow(row);
    m_titles << title;
    titleLayout->addWidget(title);
    for (int output = 0; output < m_columns; ++output) {
        auto* cell = new InputCfgBox(m_gridArea->widget());
        cell->setCell(row, output);
        m_cells << cell;
        connect(cell, &InputCfgBox::muteStateChanged, this, &InputCfgPage::doMuteStateChanged);
        connect(cell, &InputCfgBox::volumeChanged, this, &InputCfgPage::doVolumeChanged);
        grid->addWidget(cell, row, output);
    }
}

InputCfgBox* InputCfgPage::cell(int input, int output) const
{
    // The column needs its own check: with 16 columns, row 0 and output 16 would otherwise give
    // index 16, which is row 1's first cell. While rows are still being added, rowCount() covers
    // only those present.
    if (input < 0 || input >= rowCount() || output < 0 || output >= m_columns)
        return nullptr;
    return m_cells.at(input * m_columns + output);
}

// QVector::value() returns the given default for an index out of range, negative ones included.
InputCfgTitle* InputCfgPage::title(int input) const { return m_titles.value(input, nullptr); }

void InputCfgPage::resizeContents()
{
    for (InputCfgTitle* title : qAsConst(m_titles))
        title->resizeContents();
    for (InputCfgBox* cell : qAsConst(m_cells))
        cell->resizeContents();
    // The titles share one fixed size, so the first gives the width for the whole area; it has to
    // be read after the loop that sets it.
    if (!m_titles.isEmpty())
        m_titleArea->setFixedWidth(m_titles.first()->width());
}

void InputCfgPage::syncDisplay()
{
    const InputRows::Rules rules = InputRows::Rules::current(rowCount());
    const DataManager* facade = DataManager::instance();
    const DevManager* registry = DevManager::instance();
    // Without a registry no column is hidden, but the rules then hold a count of 0, so HIGH-IN and
    // LOW-IN show no rows.
    const int outputs = registry ? registry->outputCount() : m_columns;
    // Hidden cells are refreshed too: doMuteStateChanged() also reads the switches of hidden rows
    // below the count, and a stale one would end up in the mask sent to the device.
    for (InputCfgBox* cell : qAsConst(m_cells)) {
        const int output = cell->output();
        const int input = cell->input();
        const bool on = facade && facade->isChnInputEnabled(output, input);
        cell->setVolume(facade ? facade->chnInputVolume(output, input) : InputCfgBox::MinDb);
        cell->setSwitch(on);
        cell->setControlsEnabled(on);
        showOnly(cell, output < outputs && rules.shows(input));
    }
    for (InputCfgTitle* title : qAsConst(m_titles)) {
        showOnly(title, rules.shows(title->row()));
        // Repaints even a title that stays visible, because its text depends on the source and
        // nothing else tells it of a change.
        title->update();
    }
}

// isVisibleTo(this) tells whether the widget would show if the page did, so the comparison also
// holds while the page is hidden, when isVisible() would be false for every cell.
void InputCfgPage::showOnly(QWidget* w, bool shown)
{
    // Showing a widget polishes it against the style sheet, even under a hidden page:
    // hundreds of cells that keep their state are left alone.
    if (w->isVisibleTo(this) != shown)
        w->setVisible(shown);
}

void InputCfgPage::doSourceChanged() { syncDisplay(); }

void InputCfgPage::doVolumeChanged(double vol)
{
    auto* cell = qobject_cast<InputCfgBox*>(sender());
    DataManager* facade = DataManager::instance();
    if (cell && facade)
        facade->setChnInputVolume(cell->output(), cell->input(), vol);
}

void InputCfgPage::doMuteStateChanged()
{
    auto* sending = qobject_cast<InputCfgBox*>(sender());
    DataManager* facade = DataManager::instance();
    if (!sending || !facade)
        return;
    // The device takes one mask per output, so switching one cell sends the state of its whole
    // column: with only rows 0 and 2 on under HIGH-IN, the mask is 1 + 4 = 5.
    const int output = sending->output();
    const int mask = InputRows::Rules::current(rowCount()).mask(rowCount(), [&](int row) {
        const InputCfgBox* c = cell(row, output);
        return c && c->isSwitchedOn();
    });
    facade->setChnInputEnable(output, mask);
}

void InputCfgPage::doHorizontalScrollBarChanged(int value)
{
    QScrollBar* bar = m_gridArea->horizontalScrollBar();
    // The division must be in floating point, as an integer one would give 0 for every value below
    // 100. The result is truncated: 50 percent of a maximum of 301 is 150.
    bar->setValue(value == 0 ? 0 : int(value / 100.0 * bar->maximum()));
}

void InputCfgPage::onTitleScrollBarChanged(int value) { m_gridArea->verticalScrollBar()->setValue(value); }

void InputCfgPage::onInputCfgPageScrollBarChanged(int value) { m_titleArea->verticalScrollBar()->setValue(value); }
