/*
 * Stacks one row per channel in a scroll area and passes refresh and resize calls on to the rows.
 * The rows are built once for all channel records; a device change only shows or hides them.
 * Showing the panel brings visibility, sizes and values up to date together.
 */
#include "pages/output/DelayPanel.h"

#include "device/DataManager.h"
#include "device/DevManager.h"
#include "pages/output/OutputChnPanel.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

DelayPanel::DelayPanel(QWidget* parent)
    : QFrame(parent)
    , PagePart(this)
    , m_area(new QScrollArea(this))
{
    m_area->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("areaWidget"));
    auto* column = new QVBoxLayout;
    // The row index equals the channel number, and hidden rows stay in the list, so refresh and
    // resize reach them as well.
    for (int ch = 0; ch < DataManager::ChannelCount; ++ch) {
        auto* row = new OutputChnPanel(ch, content);
        column->addWidget(row);
        m_rows << row;
    }
    auto* outer = new QHBoxLayout(content);
    for (QBoxLayout* box : {static_cast<QBoxLayout*>(column), static_cast<QBoxLayout*>(outer)}) {
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    outer->addLayout(column);
    m_area->setWidget(content);

    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(m_area);
    setWindowFlags(Qt::FramelessWindowHint);
}

void DelayPanel::showDeviceRows()
{
    const int outputs = DevManager::currentOutputCount();
    for (OutputChnPanel* row : m_rows)
        row->setVisible(row->channel() < outputs);
}

void DelayPanel::showEvent(QShowEvent* event)
{
    // After the base class, the rows are chosen, then sized, then filled, so that changes made
    // while the panel was hidden are caught up on each show.
    QFrame::showEvent(event);
    showDeviceRows();
    resizeContents();
    syncDisplay();
}

void DelayPanel::deviceChanged() { showDeviceRows(); }

void DelayPanel::syncDisplay()
{
    for (OutputChnPanel* row : m_rows)
        row->syncDisplay();
}

void DelayPanel::resizeContents()
{
    for (OutputChnPanel* row : m_rows)
        row->resizeContents();
}

void DelayPanel::_onMaxBtnClicked()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}
