/*
 * Lets the user pair scene files with scene positions and collects the payloads of the chosen
 * files. A path enters a row either through that row's lookup button, where the clicked row
 * decides, or through the multi-select button, where the index stored in each file decides. Both
 * ways test the file with readSceneFile() but keep just the path; selectedFiles() reads the files
 * again for their payloads. Rows are built for all positions in both modes, so a row number is a
 * position throughout.
 */
#include "shell/dialogs/SceneFileSelctor.h"

#include "controls/DesignScale.h"
#include "device/DataManager.h"
#include "device/DSPDevice.h"
#include "device/UserNotifier.h"
#include "shell/dialogs/MsgBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A position outside 0 to Rows - 1 selects the all-positions mode: with ten rows, 3 stays 3 while
// 10 and -5 both become AllPositions.
SceneFileSelctor::SceneFileSelctor(int position, QWidget* parent)
    : DialogContent(parent)
    , m_position(position >= 0 && position < Rows ? position : AllPositions)
{
    const QFont font = DesignScale::font(12);
    const QSize buttonSize = DesignScale::size(QSize(90, 23));

    auto* grid = new QGridLayout;
    grid->setContentsMargins(DesignScale::width(12), DesignScale::height(20), DesignScale::width(12),
                             DesignScale::height(9));
    for (int r = 0; r < Rows; ++r) {
        Row row{new QLabel(this), new QLineEdit(this), new QPushButton(this)};
        // Shows the chosen path; only a dialog may put one there.
        row.path->setEnabled(false);
        row.path->setMinimumHeight(DesignScale::height(23));
        row.lookup->setMinimumSize(buttonSize);
        for (QWidget* w : std::initializer_list<QWidget*>{row.label, row.path, row.lookup})
            w->setFont(font);
        grid->addWidget(row.label, r, 1);
        grid->addWidget(row.path, r, 2);
        grid->addWidget(row.lookup, r, 3);
        connect(row.lookup, &QPushButton::clicked, this, &SceneFileSelctor::doLookupBtnClicked);
        m_rows << row;
    }

    m_selectButton = new QPushButton(this);
    m_okButton = new QPushButton(this);
    m_cancelButton = new QPushButton(this);
    for (QPushButton* b : {m_selectButton, m_okButton, m_cancelButton}) {
        b->setFont(font);
        b->setMinimumSize(buttonSize);
    }

    auto* top = new QHBoxLayout;
    top->addSpacing(10);
    top->addWidget(m_selectButton);
    top->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_okButton);
    bottom->addWidget(m_cancelButton);
    bottom->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(bottom);

    // The other rows are hidden, not left out, so m_rows[m_position] stays valid and rowPath() and
    // selectedFiles() need no special case.
    if (m_position != AllPositions) {
        for (int r = 0; r < Rows; ++r)
            if (r != m_position)
                for (QWidget* w : std::initializer_list<QWidget*>{m_rows[r].label, m_rows[r].path, m_rows[r].lookup})
                    w->hide();
        m_selectButton->hide();
    }

    connect(m_selectButton, &QPushButton::clicked, this, &SceneFileSelctor::doSelBtnClicked);
    connect(m_okButton, &QPushButton::clicked, this, &SceneFileSelctor::doOkBtnClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &SceneFileSelctor::doCancelBtnClicked);
    // Sets the first texts as well, so it must come after the rows and buttons exist.
    retranslateUi();
}

SceneFile::Contents SceneFileSelctor::readSceneFile(const QString& path)
{
    return SceneFile::read(path, DataManager::instance() ? DataManager::instance()->imageSize() : 0);
}

void SceneFileSelctor::retranslateUi()
{
    for (int r = 0; r < Rows; ++r) {
        m_rows[r].label->setText(tr("POS%1").arg(r + 1));
        m_rows[r].lookup->setText(tr("Look up ..."));
    }
    m_selectButton->setText(tr("Select sence files ..."));
    m_okButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Cancel"));
}

void SceneFileSelctor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    DialogContent::changeEvent(event);
}

QString SceneFileSelctor::sceneFilter()
{
    // Without a current device the suffix is empty and the pattern is a bare *, which matches
    // every file name.
    const DSPDevice* device = DSPDevice::currentDevice();
    return QStringLiteral("*") + (device ? device->cfgFileSuffix() : QString());
}

QString SceneFileSelctor::rowPath(int row) const
{
    return row >= 0 && row < Rows ? m_rows[row].path->text() : QString();
}

QSize SceneFileSelctor::contentSize() const { return m_position == AllPositions ? QSize(600, 500) : QSize(600, 160); }

void SceneFileSelctor::doLookupBtnClicked()
{
    // One slot serves all lookup buttons, so sender() tells the row; a call that comes from no
    // lookup button finds no match and does nothing.
    int row = -1;
    for (int r = 0; r < Rows && row < 0; ++r)
        if (m_rows[r].lookup == sender())
            row = r;
    if (row < 0)
        return;
    UserNotifier* user = UserNotifier::current();
    const QString path = user->chooseFile(tr("Select scene files ..."), sceneFilter());
    if (path.isEmpty())
        return;
    // A bad file leaves the row's earlier path in place. The index stored in a good one is not
    // looked at: a file stored as 2 may go to POS7.
    if (!readSceneFile(path).isUsable()) {
        const MsgBox::OwnNotice own(this);
        user->showNotice(tr("Invalid scene file !"));
        return;
    }
    m_rows[row].path->setText(path);
}

void SceneFileSelctor::doSelBtnClicked()
{
    const QStringList paths = UserNotifier::current()->chooseFiles(tr("Select scene files ..."), sceneFilter());
    for (const QString& path : paths) {
        // isUsable() must be checked before file.index serves as a row number, since it can be -1
        // otherwise. Index 4 fills POS5; of two files with the same index the later one wins, and
        // unusable files are skipped without a notice.
        const SceneFile::Contents file = readSceneFile(path);
        if (file.isUsable())
            m_rows[file.index].path->setText(path);
    }
}

void SceneFileSelctor::doOkBtnClicked() { emit closeRequest(Ok); }

void SceneFileSelctor::doCancelBtnClicked() { emit closeRequest(Cancel); }

QList<SceneFileSelctor::Selected> SceneFileSelctor::selectedFiles() const
{
    QList<Selected> out;
    for (int r = 0; r < Rows; ++r) {
        const QString path = m_rows[r].path->text();
        if (path.isEmpty())
            continue;
        SceneFile::Contents file = readSceneFile(path);
        if (file.isUsable())
            out << Selected{r, file.payload};
    }
    return out;
}
