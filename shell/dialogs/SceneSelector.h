#pragma once

#include "shell/dialogs/DialogContent.h"

class ComboBox;
class QPushButton;

// Picks one device scene slot: every slot (allScenes) or only the stored ones. The list
// is built once, from the scene flags of the current device at construction.
class SceneSelector : public DialogContent
{
    Q_OBJECT

public:
    explicit SceneSelector(bool allScenes, QWidget* parent = nullptr);

    // The chosen slot 0..9, or -1 for "None" or no entry.
    int selectedIndex() const;
    QSize contentSize() const override;

public slots:
    void doOkBtnClicked();
    void doCancelBtnClicked();

private:
    ComboBox* m_sceneBox;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
