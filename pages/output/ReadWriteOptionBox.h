#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>

#include <memory>

class DataManager;
class QButtonGroup;
class ScenePosButton;
namespace Ui {
class ReadWriteOptionBox_Style20;
}

// The home page's strip of device scene slots: one position button per scene of the
// device (at most ten), the default scene framed red and the loaded one green, empty
// positions flat. Write stores the live parameters in the selected position, Read
// recalls it and reloads, Delete removes it; each asks first and reports in the notice
// box (through UserNotifier, so the strip needs nothing of the shell). It works only
// while a device is connected.
class ReadWriteOptionBox final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit ReadWriteOptionBox(QWidget* parent = nullptr);
    ~ReadWriteOptionBox() override;

    Ui::ReadWriteOptionBox_Style20* form() const { return ui.get(); }
    // The ten position buttons in order (index = scene slot).
    const QList<ScenePosButton*>& posButtons() const { return m_posButtons; }

    void resizeContents() override;
    void deviceChanged() override { updateSceneCount(); }

public slots:
    // Flat, marked and selected positions from the facade; then the buttons' states and
    // the visible count. Reads only.
    void syncDisplay() override;
    // Write, Read and Delete of the selected position.
    void doBtnClicked();
    // Enables Write, Read and Delete for the selected position.
    void doPosBtnClicked();
    // Shows as many positions as the device has scenes.
    void updateSceneCount();

protected:
    void changeEvent(QEvent* event) override;

private:
    void writeScene(int scene);
    void readScene(int scene);
    void deleteScene(int scene);
    static DataManager* facade();
    static bool isStored(const QByteArray& flags, int scene);

    const std::unique_ptr<Ui::ReadWriteOptionBox_Style20> ui;
    QButtonGroup* m_group;
    QList<ScenePosButton*> m_posButtons;
    bool m_busy = false; // a Write, Read or Delete is waiting in a nested loop
};
