#pragma once

#include "device/SceneFile.h"
#include "shell/dialogs/DialogContent.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Assigns scene files to device scene positions: one position (the other rows and the
// multi-select button hidden) or all ten. A row shows the path chosen for it; the files
// are read again when the result is asked for, so a file changed or spoiled after it was
// chosen counts as it is then, read for the family of the device current then.
class SceneFileSelctor : public DialogContent
{
    Q_OBJECT

public:
    static constexpr int AllPositions = -1;
    static constexpr int Rows = SceneSlots::Count;

    struct Selected
    {
        int position; // the row, whatever index the file stores
        QByteArray payload;
    };

    explicit SceneFileSelctor(int position, QWidget* parent = nullptr);

    // Reads a scene file of the current device object's family: {index as stored, image},
    // or {-1, empty} for anything else. Callers use it only when isUsable() (index 0..9).
    // Reports nothing itself.
    static SceneFile::Contents readSceneFile(const QString& path);

    // Every row with a path whose file reads as usable now, in row order.
    QList<Selected> selectedFiles() const;
    QSize contentSize() const override;

    int position() const { return m_position; }
    // The path a row shows (empty: none chosen).
    QString rowPath(int row) const;

public slots:
    void doSelBtnClicked();
    void doOkBtnClicked();
    void doCancelBtnClicked();
    void doLookupBtnClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Row
    {
        QLabel* label;
        QLineEdit* path;
        QPushButton* lookup;
    };

    void retranslateUi();
    static QString sceneFilter();

    int m_position;
    QList<Row> m_rows;
    QPushButton* m_selectButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
