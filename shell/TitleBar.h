#pragma once

#include "controls/PagePart.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class KeepOpenMenu;
class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class SubMixPanel;

// The page title bar inside the main window's title bar: the "File" menu, "Help", the
// page buttons, the source-priority selector (or, for models that mix a second source,
// the sub-mix selector in its place) and the device connection indicator.
class TitleBar final : public QFrame, public PagePart
{
    Q_OBJECT

public:
    explicit TitleBar(QWidget* parent = nullptr);

    // The checked page id (PageId), PageHome when none is checked.
    int currentPage() const;
    // Offline (panels disabled): page buttons and "Help" off, the indicator never shows
    // a connection, and the File menu shrinks to the entries that still make sense.
    void setOnline(bool online);
    void setConnectState(bool connected);
    void resizeContents() override;
    void retranslateUi();

    // The "Remout" menu of the newest File menu while that menu is open, else null.
    KeepOpenMenu* remoutMenu() const;
    // Fills `menu` with the File menu's entries as things stand now (online or not, the
    // device's stored scenes and features); the "Remout" menu becomes its child. Showing
    // it is showFileMenu()'s.
    void buildFileMenu(QMenu& menu);

signals:
    void currentPageChanged(int pageType); // a PageId

public slots:
    void doBtnClicked();
    void switchToEnglish();
    void switchToChinese();
    void firmwareUpgrade();
    void remoteFirmwareUpgrade();
    void factoryReset();
    void loadDefaultScene();
    void saveAsDefaultScene();
    void delDefaultScene();
    void importScene();
    void exportScene();
    void importAllScene();
    void exportAllScene();
    void importKTV();
    void exportKTV();
    void updateConnectState();
    void updatePriortyText();
    void doCurrentIndexChanged(const QString& text);
    void doDspParamLoaded();
    void _onRemoutMsClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showFileMenu();
    void syncRemoutMenu();
    QFont barFont() const;

    QButtonGroup* m_pageGroup;
    QPushButton* m_fileBtn;
    QPushButton* m_helpBtn;
    QPushButton* m_homeBtn;
    QPushButton* m_inputBtn;
    QPushButton* m_delayBtn;
    QPushButton* m_micBtn;
    QPushButton* m_rtaBtn;
    QLabel* m_priorityLabel;
    QComboBox* m_prioritySelector;
    // Stands where the priority selector stands; the title bar only decides which of
    // the two is visible.
    SubMixPanel* m_subMixSelector = nullptr;
    QPushButton* m_stateBtn;
    QPointer<KeepOpenMenu> m_remoutMenu;
    bool m_offline = false;
};
