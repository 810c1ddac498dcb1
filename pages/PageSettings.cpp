#include "pages/PageSettings.h"

#include "device/DataManager.h"

#include <QHash>
#include <QPointer>

#include <array>

namespace {

// Keeps the settings for the run only, and hands the EQ mode to the facade as the
// shell's store does.
class RunTimeSettings final : public PageSettings
{
public:
    RunTimeSettings()
    {
        setEQTypeSink([](int type) {
            // Without a facade the mode is only kept; the next eqType() hands it over again.
            if (DataManager* facade = DataManager::instance())
                facade->setEQType(type);
        });
    }

    unsigned eqType() override
    {
        handEQType(int(m_eqType));
        return m_eqType;
    }
    void setEQType(int type) override
    {
        m_eqType = unsigned(bounded(EQType, type));
        handEQType(int(m_eqType));
    }
    int delayGroup(int ch) override { return m_groups.value(ch, key(DelayGroup).defaultValue); }
    // An out-of-range group is kept as the default: 4 becomes NoDelayGroup.
    void setDelayGroup(int ch, int group) override { m_groups.insert(ch, bounded(DelayGroup, group)); }
    bool isDelayLinked(int pair) const override { return pair >= 0 && pair < DelayLinkPairs && m_links[size_t(pair)]; }
    void setDelayLink(int pair, bool linked) override
    {
        if (pair >= 0 && pair < DelayLinkPairs)
            m_links[size_t(pair)] = linked;
        emit delayLinkChanged();
    }

private:
    unsigned m_eqType = unsigned(key(EQType).defaultValue);
    QHash<int, int> m_groups;
    std::array<bool, DelayLinkPairs> m_links{};
};

QPointer<PageSettings> s_provided;

} // namespace

PageSettings* PageSettings::instance()
{
    if (s_provided)
        return s_provided;
    static RunTimeSettings s_runTime;
    return &s_runTime;
}

void PageSettings::provide(PageSettings* settings) { s_provided = settings; }
