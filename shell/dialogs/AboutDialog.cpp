/*
 * Builds and refreshes the box that tells the user which program and device versions are in use.
 * showAbout() creates the body, wraps it in a Dialog and shows it without blocking, while
 * s_current keeps a second one from opening. The constructor fills in the texts and then
 * subscribes to CurrentDeviceView, so a later connection change or load reruns updateVersion(). A
 * language change comes in through changeEvent(), which sets the texts anew.
 */
#include "shell/dialogs/AboutDialog.h"

#include "controls/DesignScale.h"
#include "device/DeviceModels.h"
#include "shell/CurrentDeviceView.h"
#include "shell/dialogs/Dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

AboutDialog* s_current = nullptr;

const QString AppVersion = QStringLiteral("V3.0.22");
// The moment the compiler handled this source file: a build that does not recompile it keeps the
// old time.
const QString BuildTime = QStringLiteral(__DATE__ " " __TIME__);
const QString Logo = QStringLiteral("://images/about-logo.png");
const QString SpecialLogo = QStringLiteral("://images/about-logo-special.png");

} // namespace

AboutDialog::AboutDialog()
    : DialogContent(nullptr)
{
    s_current = this;

    m_logo = new QLabel(this);
    m_logo->setScaledContents(true);
    m_logo->setFixedSize(DesignScale::width(100), DesignScale::width(120));

    m_deviceVersion = new QLabel(this);
    m_appVersion = new QLabel(this);
    m_build = new QLabel(this);
    m_brand = new QLabel(this);
    for (QLabel* label : {m_deviceVersion, m_appVersion, m_build, m_brand})
        label->setFont(DesignScale::font(12));

    m_okButton = newButton(QString());

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(9, 0, 9, 16);
    // The logo spans rows 0 to 4 beside the four texts, column 1 is only a gap, and the button row
    // crosses all three columns.
    layout->addWidget(m_logo, 0, 0, 5, 1);
    layout->addWidget(m_deviceVersion, 0, 2);
    layout->addWidget(m_appVersion, 1, 2);
    layout->addWidget(m_build, 2, 2);
    layout->addWidget(m_brand, 3, 2);
    layout->addLayout(centredRow(m_okButton), 5, 0, 1, 3);
    layout->setColumnMinimumWidth(1, DesignScale::width(20));
    layout->setRowStretch(0, 1);
    layout->setRowStretch(2, 1);
    layout->setRowStretch(4, 1);

    setTexts();
    updateVersion();

    connect(m_okButton, &QPushButton::clicked, this, &AboutDialog::doOkBtnClicked);
    CurrentDeviceView* device = CurrentDeviceView::instance();
    connect(device, &CurrentDeviceView::connectStateChanged, this, &AboutDialog::updateVersion);
    connect(device, &CurrentDeviceView::dspParamLoaded, this, &AboutDialog::updateVersion);
}

AboutDialog::~AboutDialog()
{
    // A newer box may already have taken over s_current, since a closed one is destroyed late;
    // clearing it unconditionally would lose that box.
    if (s_current == this)
        s_current = nullptr;
}

void AboutDialog::showAbout()
{
    if (s_current)
        return;
    // The body starts without a parent; the frame's layout adopts it, so it is deleted along with
    // the frame.
    auto* box = new AboutDialog;
    box->m_frame = new Dialog(box, tr("About"), nullptr);
    // The closed frame is destroyed only once control is back in the event loop; a
    // "Help" before that must open a new box, not find the doomed one.
    connect(box->m_frame, &QDialog::finished, box, [box] {
        if (s_current == box)
            s_current = nullptr;
    });
    box->m_frame->show();
}

AboutDialog* AboutDialog::current() { return s_current; }

void AboutDialog::doOkBtnClicked() { emit closeRequest(Ok); }

void AboutDialog::updateVersion()
{
    const CurrentDeviceView* device = CurrentDeviceView::instance();
    m_deviceVersion->setText(device->versionText());
    m_logoPath = device->modelId() == DeviceModels::OtherLogoModel ? SpecialLogo : Logo;
    m_logo->setPixmap(QPixmap(m_logoPath));
}

void AboutDialog::setTexts()
{
    m_appVersion->setText(tr("PC SW Version: %1").arg(AppVersion));
    m_build->setText(tr("Built in %1").arg(BuildTime));
    m_brand->setText(tr("Zelmo DSP Audio"));
    m_okButton->setText(tr("OK"));
    // Still null when the constructor calls this; showAbout() gives the frame its first title.
    if (m_frame)
        m_frame->setTitle(tr("About"));
}

void AboutDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setTexts();
        updateVersion();
    }
    DialogContent::changeEvent(event);
}
