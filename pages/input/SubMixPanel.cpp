#include "pages/input/SubMixPanel.h"

#include "controls/ComboBox.h"
#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DevManager.h"
#include "pages/InputSources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <array>

namespace {

// Level entries: the gain each sends and, from "30%" on, the gain from which the next
// entry shows. The device holds the gain as a 32-bit float and so do these: compared in
// double, a gain of 0.51f would fall below 0.51 and show "50%".
constexpr std::array<float, 5> EntryGains = {0.0f, 0.3f, 0.5f, 0.8f, 1.0f};
constexpr std::array<float, 3> NextEntryFrom = {0.31f, 0.51f, 0.81f};
constexpr int OffEntry = 0;

} // namespace

SubMixPanel::SubMixPanel(QWidget* parent)
    : QWidget(parent)
    , PagePart(this, Refresh::OwnSignals)
    , m_title(new QLabel(this))
    , m_subSrc(new ComboBox(this))
    , m_subGain(new ComboBox(this))
{
    setObjectName(QStringLiteral("SubMixPanel"));
    setWindowTitle(QStringLiteral("Form"));
    resize(200, 62);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_subSrc->setObjectName(QStringLiteral("subSrc"));
    m_subGain->setObjectName(QStringLiteral("subGain"));

    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_title);
    row->addWidget(m_subSrc);
    row->addWidget(m_subGain);

    resizeContents();
    // Before the connections: building the panel sends nothing.
    syncDisplay();

    // The list is rebuilt from within its own change signal (a choice moves the device's
    // sub-mix source, which refreshes the panel), so the text is read at once.
    connect(m_subSrc, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { doSrcIndexChanged(m_subSrc->itemText(index)); });
    connect(m_subGain, qOverload<int>(&QComboBox::currentIndexChanged), this, &SubMixPanel::doGainIndexChanged);
    if (DataManager* facade = DataManager::instance()) {
        connect(facade, &DataManager::mixChnLoad, this, &SubMixPanel::syncDisplay);
        connect(facade, &DataManager::subChnChanged, this, &SubMixPanel::syncDisplay);
        connect(facade, &DataManager::sourceChanged, this, &SubMixPanel::doSourceChanged);
    }
}

void SubMixPanel::resizeContents()
{
    const QFont font = DesignScale::font(12);
    QFont bold = font;
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setFixedHeight(DesignScale::height(24));
    for (ComboBox* list : {m_subSrc, m_subGain}) {
        list->setFont(font);
        list->setFixedSize(DesignScale::size(QSize(65, 24)));
    }
}

int SubMixPanel::gainIndex(float gain, bool enabled)
{
    if (!enabled)
        return OffEntry;
    int index = 1;
    for (float from : NextEntryFrom)
        if (gain >= from)
            ++index;
    return index;
}

QString SubMixPanel::sourceName(int code) const
{
    const DevManager* registry = DevManager::instance();
    switch (code) {
    case InputSources::HighIn: return tr("HIGH-IN");
    case InputSources::LowIn: return registry && registry->hasAux() ? tr("AUX") : tr("LOW-IN");
    case InputSources::Bt: return tr("BT");
    case InputSources::Spdif: return tr("SPDIF");
    case InputSources::Dsd: return registry && registry->hasUsb() ? tr("USB") : tr("DSD");
    case InputSources::Otg: return tr("OTG");
    default: return QString();
    }
}

void SubMixPanel::syncDisplay() { refresh(true); }

void SubMixPanel::doSourceChanged() { refresh(false); }

void SubMixPanel::refresh(bool correct)
{
    m_title->setText(tr("MIX SOURCE"));
    const DataManager* facade = DataManager::instance();
    const DevManager* registry = DevManager::instance();
    if (!facade || !registry)
        return;

    {
        const QSignalBlocker blocker(m_subSrc);
        m_subSrc->clear();
        QList<int> offered;
        if (InputSources::inLowGroup(facade->inputSource())) {
            offered << InputSources::Bt;
            if (registry->hasSpdif())
                offered << InputSources::Spdif;
            if (registry->hasDsd() || registry->hasUsb())
                offered << InputSources::Dsd;
            if (registry->hasOtg())
                offered << InputSources::Otg;
        } else {
            offered << InputSources::HighIn << InputSources::LowIn;
        }
        for (int code : offered)
            m_subSrc->addItem(sourceName(code));
        const int subSource = facade->subChn();
        // A word outside the codes leaves the list's first entry shown.
        if (InputSources::isValid(subSource)) {
            m_subSrc->setCurrentIndex(m_subSrc->findText(sourceName(subSource)));
            m_subMixGroups.remember(subSource);
        }
    }

    {
        const QSignalBlocker blocker(m_subGain);
        m_subGain->clear();
        m_subGain->addItems({tr("OFF"), tr("30%"), tr("50%"), tr("80%"), tr("100%")});
        m_subGain->setCurrentIndex(gainIndex(facade->subGain(), facade->isSubMixEnabled()));
    }

    // The device mixes a source that the list does not offer: the first offered one
    // takes its place, on the device too.
    if (correct && m_subSrc->currentIndex() < 0 && m_subSrc->count() > 0 && !m_choosing) {
        m_choosing = true;
        m_subSrc->setCurrentIndex(0);
        m_choosing = false;
    }
}

void SubMixPanel::doSrcIndexChanged(const QString& text)
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    const QList<QPair<QString, int>> codes = {
        {tr("BT"), InputSources::Bt},        {tr("SPDIF"), InputSources::Spdif}, {tr("DSD"), InputSources::Dsd},
        {tr("USB"), InputSources::Dsd},      {tr("OTG"), InputSources::Otg},     {tr("HIGH-IN"), InputSources::HighIn},
        {tr("LOW-IN"), InputSources::LowIn}, {tr("AUX"), InputSources::LowIn},
    };
    int code = facade->subChn();
    for (const auto& entry : codes) {
        if (entry.first == text) {
            code = entry.second;
            break;
        }
    }
    facade->setSubChn(code);
}

void SubMixPanel::doGainIndexChanged(int index)
{
    DataManager* facade = DataManager::instance();
    if (!facade)
        return;
    const bool known = index >= 0 && index < int(EntryGains.size());
    const float gain = known ? EntryGains[size_t(index)] : EntryGains[OffEntry];
    // The source moves before the level makes it heard. Its refresh shows the level the
    // device held until now: the chosen one is shown again once sent.
    const int target = m_subMixGroups.moveFor(facade->inputSource(), facade->subChn(), gain);
    if (target >= 0)
        facade->setSubChn(target);
    facade->setSubGain(gain);
    if (target >= 0)
        refresh(false);
}

void SubMixPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // New names only: a translation never changes what the device mixes.
    if (event->type() == QEvent::LanguageChange)
        refresh(false);
}
