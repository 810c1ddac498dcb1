/*
 * Offers the current device's scene slots in a drop-down and reports the chosen slot number. The
 * constructor turns the device's flags into entries that carry their slot as item data, and
 * selectedIndex() reads that data back. Both buttons merely emit closeRequest, so a selection is
 * readable after Cancel too and the result code has to be checked first.
 */
#include "shell/dialogs/SceneSelector.h"

#include "controls/ComboBox.h"
#include "controls/DesignScale.h"
#include "device/DSPDevice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SceneSelector::SceneSelector(bool allScenes, QWidget* parent)
    : DialogContent(parent)
{
    m_sceneBox = new ComboBox(this);
    m_okButton = new QPushButton(tr("OK"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{m_sceneBox, m_okButton, m_cancelButton})
        w->setFont(DesignScale::font(12));
    m_sceneBox->setMinimumSize(DesignScale::size(QSize(110, 20)));
    m_okButton->setMinimumSize(DesignScale::size(QSize(80, 20)));
    m_cancelButton->setMinimumSize(DesignScale::size(QSize(80, 20)));

    // One byte per slot, non-zero = stored; a device may hold fewer slots than listed.
    const DSPDevice* device = DSPDevice::currentDevice();
    const QByteArray flags = device ? device->sceneFlags() : QByteArray();
    // List position and slot differ once empty slots are skipped: flags 0, 1, 1 without allScenes
    // give "Scene 2" with data 1 at position 0.
    for (int j = 0; j < flags.size(); ++j)
        if (allScenes || flags.at(j) != 0)
            m_sceneBox->addItem(tr("Scene %1").arg(j + 1), j);
    // Reached without a device or when no slot qualifies; the entry keeps the list from being
    // empty.
    if (m_sceneBox->count() == 0)
        m_sceneBox->addItem(tr("None"), -1);

    auto* grid = new QGridLayout;
    grid->addWidget(m_sceneBox, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    const int mh = DesignScale::width(9);
    const int mv = DesignScale::height(9);
    layout->setContentsMargins(mh, mv, mh, mv);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons, 0);

    connect(m_okButton, &QPushButton::clicked, this, &SceneSelector::doOkBtnClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &SceneSelector::doCancelBtnClicked);
}

int SceneSelector::selectedIndex() const
{
    // Missing item data would convert to 0 and pass for the first slot, hence the test for no
    // entry.
    return m_sceneBox->currentIndex() < 0 ? -1 : m_sceneBox->currentData().toInt();
}

QSize SceneSelector::contentSize() const { return QSize(280, 150); }

void SceneSelector::doOkBtnClicked() { emit closeRequest(Ok); }

void SceneSelector::doCancelBtnClicked() { emit closeRequest(Cancel); }
