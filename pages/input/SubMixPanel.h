#pragma once

#include "controls/PagePart.h"

#include <QWidget>

class ComboBox;
class QLabel;

// "MIX SOURCE" in the title bar: the second source the device mixes into the main one,
// offered from the group the main source is not in, and the level it is mixed at.
//
// It follows the device's sub-mix block (read after every load) and every change of the
// sub-mix source, not the main source: after a click on the source row the list is
// rebuilt only once the sub-mix source has been moved. When the device's sub-mix source
// is not among the offered ones, a refresh chooses the first offered source and sends it:
// the one refresh that writes to the device.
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
};
