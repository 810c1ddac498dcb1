#pragma once

#include "controls/PagePart.h"

#include <QFrame>

#include <memory>

class DataManager;
class QAbstractButton;
class QButtonGroup;
namespace Ui {
class CrossOverBox_Style20;
}

// Switches the crossover of the EQ channel set between high-pass only ("HP"), low-pass
// only ("LP"), band-pass ("BP") and off ("OFF"), and picks the filter family of each side.
class CrossOverBox final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit CrossOverBox(QWidget* parent = nullptr);
    ~CrossOverBox() override;

    Ui::CrossOverBox_Style20* form() const { return ui.get(); }
    void resizeContents() override;

public slots:
    void syncDisplay() override;
    void doBtnClicked();
    void doEqModeChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    QAbstractButton* modeButton(int mode) const;

    const std::unique_ptr<Ui::CrossOverBox_Style20> ui;
    QButtonGroup* m_group;
    DataManager* m_facade;
};
