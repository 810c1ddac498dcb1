/*
 * Builds the menu from a static table of speaker codes and remembers in m_codes which action
 * stands for which code. A choice runs from the action's triggered() signal to
 * doActionTriggered(), which recovers the code through sender() and passes it with the channel's
 * id to DataManager.
 */
#include "controls/ChnTypeCfgMenu.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/OutputChannel.h"
#include "device/SpeakerTypes.h"

#include <QAction>
#include <QCoreApplication>

const QVector<ChnTypeCfgMenu::Entry>& ChnTypeCfgMenu::entries()
{
    static const QVector<Entry> table = [] {
        QVector<Entry> t;
        for (int code :
             {SpeakerNotUsed, SpeakerFlFull, SpeakerFrFull,  SpeakerFlTw,    SpeakerFrTw, SpeakerFlMr, SpeakerFrMr,
              SpeakerFlWf,    SpeakerFrWf,   SpeakerCenter1, SpeakerCenter2, SpeakerRlTw, SpeakerRrTw, SpeakerRlMr,
              SpeakerRrMr,    SpeakerRlFull, SpeakerRrFull,  SpeakerRlWf,    SpeakerRrWf, SpeakerSub1, SpeakerSub2})
            t.append({speakerTypeName(code), code});
        return t;
    }();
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
    // Closing deletes the object, so it must be created with new, and a holder of its pointer has
    // to watch destroyed().
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(DesignScale::font(12));

    for (const Entry& entry : entries()) {
        QAction* action = addAction(typeName(entry.code));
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
    // Called directly, without a signal, sender() is null: codeOf() then gives -1, which is raised
    // to code 0.
    const int code = qMax(0, codeOf(qobject_cast<QAction*>(sender())));
    DataManager* facade = DataManager::instance();
    if (m_channel && facade)
        facade->setChnType(m_channel->id, code, 0);
}
