#pragma once

#include <QObject>
#include <QString>

#include <climits>
#include <functional>

// The settings the pages keep and read (EQ mode, delay groups, delay links). The shell
// provides the store that saves them; until it does (pages built alone, as in tests) a
// store that keeps them for the run stands in and hands the EQ mode to the facade.
class PageSettings : public QObject
{
    Q_OBJECT

public:
    static constexpr int DelayLinkPairs = 8;
    static constexpr int NoDelayGroup = -1;
    static constexpr int DelayGroups = 4;

    // The values kept in the settings store, one row each: the store's key ("%1" is an
    // output channel index 0..15 in decimal), the value a missing key reads as, and the
    // range a stored value must lie in to be read (anything else reads as the default).
    // A flag is stored as true/false and ranges over 0..1.
    enum Setting { Language, EQType, DelayGroup, XLinkOn, XLinkGroup, EQLinkOn, EQLinkGroup, CurveVisible };
    struct Key
    {
        const char* name;
        bool flag;
        int defaultValue;
        int min;
        int max;
    };
    static constexpr int SettingCount = CurveVisible + 1;
    static constexpr Key Keys[SettingCount] = {
        // Values beyond 0 (English) and 1 (Chinese) are kept: they mean "no translation".
        {"Start/Language", false, 0, INT_MIN, INT_MAX},
        {"Setup/EQType", false, 0, 0, 1}, // 0 parametric, 1 graphic
        {"Delay/Group/CH%1", false, NoDelayGroup, NoDelayGroup, DelayGroups - 1},
        {"Link/XOn/CH%1", true, 1, 0, 1},
        {"Link/XGroup/CH%1", false, 0, INT_MIN, INT_MAX},
        {"Link/EQOn/CH%1", true, 1, 0, 1},
        {"Link/EQGroup/CH%1", false, 0, INT_MIN, INT_MAX},
        {"curveVisable%1", true, 0, 0, 1},
    };
    static constexpr const Key& key(Setting setting) { return Keys[setting]; }
    // The store's key of `setting`, for output channel ch where the key names one.
    static QString keyName(Setting setting, int ch = 0)
    {
        const QString name = QString::fromLatin1(key(setting).name);
        return name.contains(QLatin1String("%1")) ? name.arg(ch) : name;
    }
    // value when it lies in the range of `setting`, else its default.
    static constexpr int bounded(Setting setting, int value)
    {
        return value >= key(setting).min && value <= key(setting).max ? value : key(setting).defaultValue;
    }

    // The provided store, else the run-time stand-in.
    static PageSettings* instance();
    // Makes `settings` the store the pages use; nullptr goes back to the stand-in.
    static void provide(PageSettings* settings);

    // Where the EQ mode goes whenever it is read or written (the parameter facade's
    // setEQType). Unset, the mode is only kept.
    void setEQTypeSink(std::function<void(int)> sink) { m_eqTypeSink = std::move(sink); }

    // 0 parametric, 1 graphic. Reading also hands the mode to the sink.
    virtual unsigned eqType() = 0;
    virtual void setEQType(int type) = 0;
    // Group 0..3 of output channel ch, NoDelayGroup for none.
    virtual int delayGroup(int ch) = 0;
    virtual void setDelayGroup(int ch, int group) = 0;
    // pair = output channel / 2, 0..7; other pairs are ignored (and read as unlinked).
    // The setter signals also when the value is unchanged.
    virtual bool isDelayLinked(int pair) const = 0;
    virtual void setDelayLink(int pair, bool linked) = 0;

signals:
    void delayLinkChanged();

protected:
    using QObject::QObject;
    void handEQType(int type)
    {
        if (m_eqTypeSink)
            m_eqTypeSink(type);
    }

private:
    std::function<void(int)> m_eqTypeSink;
};
