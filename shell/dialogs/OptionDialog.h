#pragma once

#include "shell/dialogs/DialogContent.h"

#include <functional>

class QLabel;
class QPushButton;

// The OK/Cancel question box.
class OptionDialog : public DialogContent
{
    Q_OBJECT

public:
    explicit OptionDialog(const QString& text, QWidget* parent = nullptr);

    QSize contentSize() const override;

    // Asks and waits in a nested event loop; true exactly when the user chose OK.
    static bool ask(const QString& text);
    // The same with a title of choice (empty: the default one); 0 = OK, 1 = Cancel.
    static int askResult(const QString& text, const QString& title = QString());

    // Test seam: while set, every question is answered by the function (0 = OK,
    // 1 = Cancel) and no box is shown. Tests only.
    using AutoAnswer = std::function<int(const QString& text)>;
    static void setAutoAnswer(AutoAnswer answer);

public slots:
    void doOkBtnClicked();
    void doCancelBtnClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_label;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
