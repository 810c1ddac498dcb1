#pragma once

#include "pages/PageSettings.h"

#include <QHash>

#include <array>
#include <memory>

// The pages' settings kept in memory for page tests: the EQ mode stays 0, delay groups
// and delay links are what the pages last stored. The groups may outlive the store
// (`saved`), as stored settings outlive the settings object that wrote them.
class MemorySettings final : public PageSettings
{
public:
    explicit MemorySettings(std::shared_ptr<QHash<int, int>> saved = std::make_shared<QHash<int, int>>())
        : m_saved(std::move(saved))
    {
    }

    unsigned eqType() override { return 0; }
    void setEQType(int) override {}
    int delayGroup(int ch) override { return m_saved->value(ch, NoDelayGroup); }
    void setDelayGroup(int ch, int group) override;
    bool isDelayLinked(int pair) const override;
    void setDelayLink(int pair, bool linked) override;

    // Stored group by channel.
    const QHash<int, int>& groups() const { return *m_saved; }
    // How many group writes the pages made.
    int writes = 0;

private:
    std::shared_ptr<QHash<int, int>> m_saved;
    std::array<bool, DelayLinkPairs> m_links{};
};
