#pragma once

#include "controls/PagePart.h"
#include "pages/InputSources.h"

#include <QFrame>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QPushButton;

// The row of input source buttons at the top left of the main window. The checked button
// is the device's source; a click switches it at once. Sources the device lacks are
// hidden.
//
// It also keeps the sub-mix source out of the main source's group: a moment after a
// click (so that the device has taken the new source), an audible sub-mix whose source
// now shares the main source's group moves to the source last seen in the other group.
class DevSourceSelector final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit DevSourceSelector(QWidget* parent = nullptr);

    // The button of a source code, null for any other code.
    QAbstractButton* button(int source) const;

    void syncDisplay() override;
    void deviceChanged() override { doDspDevChanged(); }
    void resizeContents() override;
    void retranslateUi();

public slots:
    void doBtnClicked(int id);
    void doDspDevChanged();
    void onTimeOut();

protected:
    void changeEvent(QEvent* event) override;

private:
    QButtonGroup* m_group;
    std::array<QPushButton*, InputSources::Count> m_buttons{};
    InputSources::SubMixGroups m_subMixGroups;
};
