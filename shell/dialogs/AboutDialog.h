#pragma once

#include "shell/dialogs/DialogContent.h"

class Dialog;
class QLabel;
class QPushButton;

// The about box: the maker's logo, the current device's version text, the program's own
// version and build time. At most one is open; it follows the device while it stays
// open (connection changes and finished loads refresh it).
class AboutDialog : public DialogContent
{
    Q_OBJECT

public:
    // Opens the box without waiting, unless one is open already (then nothing happens).
    static void showAbout();
    // The open box, or null.
    static AboutDialog* current();
    ~AboutDialog() override;

    bool canClose() override { return true; }
    QSize contentSize() const override { return QSize(400, 210); }

    Dialog* frame() const { return m_frame; }
    QLabel* deviceVersionLabel() const { return m_deviceVersion; }
    QLabel* appVersionLabel() const { return m_appVersion; }
    QLabel* buildLabel() const { return m_build; }
    QLabel* logoLabel() const { return m_logo; }
    QPushButton* okButton() const { return m_okButton; }
    // The resource path of the logo shown.
    QString logoPath() const { return m_logoPath; }

public slots:
    void doOkBtnClicked();
    void updateVersion();

protected:
    void changeEvent(QEvent* event) override;

private:
    AboutDialog();
    void setTexts();

    Dialog* m_frame = nullptr;
    QLabel* m_logo;
    QLabel* m_deviceVersion;
    QLabel* m_appVersion;
    QLabel* m_build;
    QLabel* m_brand;
    QPushButton* m_okButton;
    QString m_logoPath;
};
