#pragma once

#include "controls/PagePart.h"
#include "pages/InputSources.h"

#include <QWidget>

class ComboBox;
class QLabel;

// "MIX SOURCE" in the title bar: the second source the device mixes into the main one,
// offered from the group the main source is not in, and the level it is mixed at.
//
// It follows the device's sub-mix block (read after every load), every change of the
// sub-mix source and every change of the main source. A change of the main source only
// rebuilds the list: a sub-mix source of the new main source's group is then no entry,
// and stays on the device until the source row moves it or the user chooses. When the
// device's sub-mix source is not among the offered ones, a refresh after a read or a
// sub-mix change chooses the first offered source and sends it: the one refresh that
// writes to the device.
//
// Choosing an audible level runs the source row's group check first: a sub-mix source
// in the main source's group moves to the source last seen in the other group, so the
// level never mixes a source into itself.
class SubMixPanel final : public QWidget, public PagePart
{
    Q_OBJECT

public:
    explicit SubMixPanel(QWidget* parent = nullptr);

    void resizeContents() override;

    // The level entry that shows a device gain: "OFF" (0) while the sub-mix is off,
    // else "30%" (1) .. "100%" (4).
    static int gainIndex(float gain, bool enabled);

public slots:
    void syncDisplay() override;
    void doSrcIndexChanged(const QString& text);
    void doGainIndexChanged(int index);
    // The main source changed: the list is offered anew; sends nothing.
    void doSourceChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Rebuilds both lists from the device's block. With `correct`, a source the list does
    // not offer is replaced on the device by the first offered one.
    void refresh(bool correct);
    // The source's name as the list shows it, empty for a code outside the sources.
    QString sourceName(int code) const;

    QLabel* m_title;
    ComboBox* m_subSrc;
    ComboBox* m_subGain;
    // A refresh is choosing the first offered source: the refresh that choice causes
    // must not choose again.
    bool m_choosing = false;
    InputSources::SubMixGroups m_subMixGroups;
};
