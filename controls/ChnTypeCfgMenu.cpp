#include "controls/ChnTypeCfgMenu.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "device/SpeakerTypes.h"

#include <QAction>
#include <QCoreApplication>

const QVector<ChnTypeCfgMenu::Entry>& ChnTypeCfgMenu::entries()
{
    static const QVector<Entry> table = {
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "NOTUSED"), 0},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL FULL"), 1},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR FULL"), 2},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL TW"), 3},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR TW"), 4},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL MR"), 5},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR MR"), 6},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FL WF"), 7},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "FR WF"), 8},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "CENTER1"), 10},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "CENTER2"), 9},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL TW"), 11},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR TW"), 12},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL MR"), 13},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR MR"), 14},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL FULL"), 19},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR FULL"), 20},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RL WF"), 15},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "RR WF"), 16},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "SUB1"), 17},
        {QT_TRANSLATE_NOOP("ChnTypeCfgMenu", "SUB2"), 18},
    };
    return table;
}

QString ChnTypeCfgMenu::typeName(int code)
{
    return QCoreApplication::translate("ChnTypeCfgMenu", speakerTypeName(code));
}

ChnTypeCfgMenu::ChnTypeCfgMenu(OutputChannel* channel, QWidget* parent)
    : QMenu(parent)
    , m_channel(channel)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(DesignScale::font(12));

    for (const Entry& entry : entries()) {
        QAction* action = addAction(QCoreApplication::translate("ChnTypeCfgMenu", entry.text));
        connect(action, &QAction::triggered, this, &ChnTypeCfgMenu::doActionTriggered);
        m_codes.insert(action, entry.code);
    }
    const int current = m_channel ? m_channel->speakerType() : -1;
    for (QAction* action : actions()) {
        action->setCheckable(true);
        action->setChecked(m_codes.value(action) == current);
    }
}

void ChnTypeCfgMenu::doActionTriggered()
{
    const int code = qMax(0, codeOf(qobject_cast<QAction*>(sender())));
    DataManager* data = DataManager::instance();
    if (m_channel && data)
        data->setChnType(m_channel->id, code, 0);
}
