#pragma once

#include "device/FamilyLayout.h"
#include "pages/PageSettings.h"

#include <QList>
#include <QObject>
#include <QSettings>

#include <array>

// The application's settings: the few values that survive a restart (language, EQ mode,
// delay groups, unused link and curve keys) in the platform store, plus two kinds of
// run-time flags that start false at every start and are never saved: the hidden mode
// and the delay link of each output channel pair.
//
// Every setter of a saved value writes through to the platform store before it returns,
// so a crash loses nothing already set. A stored value that is missing, of the wrong
// kind or out of its range reads as the key's default (PageSettings::Keys).
class ConfigManger : public PageSettings
{
    Q_OBJECT

public:
    static constexpr int CurveCount = FamilyLayout::MaxOutputs; // one per output

    // Creates the one object (owned by `parent`) when none exists and provides it to the
    // pages; returns it.
    static ConfigManger* instance(QObject* parent = nullptr);
    ~ConfigManger() override;

    // "Start/Language": 0 English, 1 Simplified Chinese; 0 when never set.
    unsigned language();
    void setLanguage(int language);

    // "Setup/EQType": 0 parametric, 1 graphic. Reading also hands the mode to the sink.
    unsigned eqType() override;
    void setEQType(int type) override;

    // "Delay/Group/CH%1": group 0..3 of output channel ch, -1 for none.
    int delayGroup(int ch) override;
    void setDelayGroup(int ch, int group) override;

    // Kept in the store for channel link views that no page offers.
    bool xLinkOn(int ch);
    void setXLinkOn(int ch, bool on);
    int xLinkGroup(int ch);
    void setXLinkGroup(int ch, int group);
    bool eqLinkOn(int ch);
    void setEQLinkOn(int ch, bool on);
    int eqLinkGroup(int ch);
    void setEQLinkGroup(int ch, int group);
    // "curveVisable0".."curveVisable15".
    QList<bool> curveVisible();
    void setCurveVisible(const QList<bool>& visible);

    // Run-time only. The setters signal also when the value is unchanged.
    void setHiddenMode(bool on);
    bool isHiddenMode() const { return m_hiddenMode; }
    void setDelayLink(int pair, bool linked) override;
    bool isDelayLinked(int pair) const override;

    // The current device's karaoke settings to and from a KTV file the user chooses; each
    // ends with its notice, and a cancelled dialog ends it without one. A file refused
    // on import changes nothing and sends nothing.
    void exportKTV();
    void importKTV();

    // The File menu's long flows. Each asks through the pickers and file dialogs, drives
    // the current device through the facade, reports every step in the notice box with
    // pauses in between (nested event loops), and runs to its end inside the call; a
    // cancelled picker or dialog ends it without a notice. The family, sizes and payload
    // of a file or an image are taken from the device object that is current at the
    // moment it is read, written or sent, never from the one current when the flow began.
    void factoryReset();
    void loadDefaultScene();
    void saveAsDefaultScene();
    void delDefaultScene();
    // Into a device scene while connected, else into the local parameters.
    void importScene();
    // The live parameters labelled with the default scene while connected, else the
    // local ones labelled 0.
    void exportScene();
    void importAllScene();
    void exportAllScene();
    // The same flows for a family named in advance: an image that is not that family's
    // when it is sent is refused with the flow's failure notice.
    void importDevSceneI8O12();
    void importDevSceneI16O16();
    void importLocalSceneI8O12();
    void importLocalSceneI16O16();
    void exportDevSceneI8O12();
    void exportDevSceneI16O16();
    void exportLocalSceneI8O12();
    void exportLocalSceneI16O16();

signals:
    void hiddenModeChanged();

private:
    explicit ConfigManger(QObject* parent);

    void importDevScene(const FamilyLayout& family);
    void importLocalScene(const FamilyLayout& family);
    void exportDevScene(const FamilyLayout& family);
    void exportLocalScene(const FamilyLayout& family);

    // Through the key table: ch fills the key's channel index where it has one.
    void write(Setting setting, int ch, const QVariant& value);
    int readInt(Setting setting, int ch = 0);
    bool readBool(Setting setting, int ch);

    QSettings m_settings;
    bool m_hiddenMode = false;
    std::array<bool, DelayLinkPairs> m_delayLinks{};
};
