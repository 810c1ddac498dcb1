#pragma once

#include <QObject>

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
