#pragma once

#include <QHash>
#include <QMenu>

class OutputChannel;
class QAction;

// The speaker-type menu of one output channel: the 21 types, the channel's current one
// checked. A choice sets the channel's type and, with it, the type's default crossover.
// The menu deletes itself when it closes, chosen or not.
class ChnTypeCfgMenu : public QMenu
{
    Q_OBJECT

public:
    struct Entry
    {
        const char* text; // translated with the context "ChnTypeCfgMenu"
        int code;         // speaker-type code
    };
    // The entries in menu order (not code order: CENTER1 before CENTER2, the rear
    // full-range pair between the rear mid-range and rear woofer pairs).
    static const QVector<Entry>& entries();
    // A speaker type's name in the current language, wherever a type is shown.
    static QString typeName(int code);

    ChnTypeCfgMenu(OutputChannel* channel, QWidget* parent = nullptr);

    OutputChannel* channel() const { return m_channel; }
    // Speaker-type code of one of the menu's actions; -1 for any other action.
    int codeOf(QAction* action) const { return m_codes.value(action, -1); }

public slots:
    void doActionTriggered();

signals:
    // Never emitted; a channel-mode ComboBox connects it all the same.
    void optionChanged(int index);

private:
    OutputChannel* m_channel;
    QHash<QAction*, int> m_codes;
};
