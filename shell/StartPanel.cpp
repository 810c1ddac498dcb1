#include "shell/StartPanel.h"

#include "device/DeviceModels.h"
#include "device/DevManager.h"
#include "device/ProgramEnd.h"
#include "shell/CurrentDeviceView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFuture>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QtConcurrent>
#include <QThreadPool>

namespace {

StartPanel* s_instance = nullptr;

const QString PictureDir = QStringLiteral(":/src/Qrcs/selDevImg/");

// The pictures of the entries in the order of the offered models.
QStringList entryPictures()
{
    QStringList names;
    for (const char* name : {"TQX110.png", "TQX120.png", "TQX_140S.png", "TQX_160.png", "TQX_170_S2.png", "TQZ310.png",
                             "TQX_140S.png", "TQX_170_S2.png", "TQX_170_S2.png", "TQX_160.png"})
        names << PictureDir + QLatin1String(name);
    return names;
}

// The names under the tiles, in the order of the offered models. They are the panel's
// own: two read otherwise than the names a device object falls back to.
QStringList entryNames()
{
    QStringList names;
    for (const char* name : {"TQX-110", "TQX-120", "TQX-140 S2", "TQX 160-S", "TQX-170S3 S", "TQZ-310", "TQX-130",
                             "TQX-170S5", "TQX-170LE", "TQX-160S2"})
        names << QLatin1String(name);
    return names;
}

const QString Background = PictureDir + QStringLiteral("chooseBg2.jpg");
const QString PreviousPage = PictureDir + QStringLiteral("comboBoxBg1.png");
const QString NextPage = PictureDir + QStringLiteral("comboBoxBg.png");

// Decoding the pictures is most of the first paint. Started by preloadPictures(), each
// decodes on a pool thread (QImage, unlike QPixmap, may be made there); GUI thread only.
QHash<QString, QFuture<QImage>> s_decoding;

QRect area(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

QFont arialBold(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace

StartPanel::StartPanel()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
    , m_models(DeviceModels::offered())
    , m_pictures(entryPictures())
    , m_names(entryNames())
{
    // Closing the panel hands over to the main window; only the close button ends the
    // program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMouseTracking(true);
    resize(PanelWidth, PanelHeight);

    m_closeButton = new QPushButton(this);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setStyleSheet(
        QStringLiteral("QPushButton{background-color: none;border-image: url(:/images/window-close.png);}"
                       "QPushButton:hover{background-color: rgb(175, 10, 10);}"));

    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okBtn"));
    m_okButton->setCursor(Qt::PointingHandCursor);
    m_okButton->setFont(arialBold(22));
    m_okButton->hide();
    m_okButton->raise();

    m_infoLabel = new QLabel(this);
    m_infoLabel->setAlignment(Qt::AlignCenter);
    m_infoLabel->setFont(arialBold(22));
    m_infoLabel->hide();

    connect(m_closeButton, &QPushButton::pressed, this, &StartPanel::doCloseBtnClicked);
    CurrentDeviceView* device = CurrentDeviceView::instance();
    connect(device, &CurrentDeviceView::dspParamLoaded, this, &StartPanel::updateDev);
    connect(device, &CurrentDeviceView::modeInfoLoaded, this, &StartPanel::updateDev);
    if (DevManager* registry = DevManager::instance()) {
        connect(registry, &DevManager::DspDevChanged, this, &QWidget::close);
        connect(registry, &DevManager::DspDevDataError, this, &QWidget::close);
    }
    connect(m_okButton, &QPushButton::clicked, this, &StartPanel::doOkBtnClicked);
}

StartPanel::~StartPanel()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void StartPanel::showPanel()
{
    if (!s_instance)
        s_instance = new StartPanel;
    s_instance->show();
}

void StartPanel::preloadPictures()
{
    if (!s_decoding.isEmpty())
        return;
    // Two threads: the background alone takes about as long as all the rest, and more
    // threads would only compete with the start-up they are meant to hide behind.
    static QThreadPool pool;
    pool.setMaxThreadCount(2);
    QStringList paths = entryPictures();
    paths.removeDuplicates();
    paths.prepend(Background);
    paths << PreviousPage << NextPage;
    for (const QString& path : paths) {
        s_decoding.insert(path, QtConcurrent::run(&pool, [path] {
                              const QImage image(path);
                              // In the format the window's backing store takes without a conversion.
                              return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                   : QImage::Format_RGB32);
                          }));
    }
}

// A picture not decoded yet is decoded here rather than waited for: the GUI thread
// never blocks on a pool thread.
QPixmap StartPanel::picture(const QString& path)
{
    auto known = m_pixmaps.constFind(path);
    if (known != m_pixmaps.constEnd())
        return *known;
    QPixmap pixmap;
    const auto decoding = s_decoding.find(path);
    if (decoding != s_decoding.end() && decoding->isFinished()) {
        pixmap = QPixmap::fromImage(decoding->result());
        s_decoding.erase(decoding); // the pixmap is the copy kept from now on
    } else {
        pixmap.load(path);
    }
    m_pixmaps.insert(path, pixmap);
    return pixmap;
}

StartPanel* StartPanel::instance() { return s_instance; }

namespace {

QRect areaOf(const QRect (&areas)[StartPanel::TileCount], int tile)
{
    return tile >= 0 && tile < StartPanel::TileCount ? areas[tile] : QRect();
}

} // namespace

QRect StartPanel::tileArea(int tile)
{
    static const QRect tiles[TileCount] = {
        area(623, 71, 810, 208),   area(814, 71, 1001, 208), area(623, 296, 810, 433),
        area(814, 296, 1001, 433), area(623, 496, 810, 633), area(814, 496, 1001, 633),
    };
    return areaOf(tiles, tile);
}

// The name strips under the tiles.
QRect StartPanel::nameArea(int tile)
{
    static const QRect names[TileCount] = {
        area(623, 209, 810, 228),  area(814, 209, 1001, 228), area(623, 436, 810, 455),
        area(814, 436, 1001, 455), area(623, 634, 810, 653),  area(814, 634, 1001, 653),
    };
    return areaOf(names, tile);
}

QRect StartPanel::devicePictureArea() { return area(620, 225, 1009, 514); }

QRect StartPanel::previousPageArea() { return area(623, 715, 810, 744); }

QRect StartPanel::nextPageArea() { return area(814, 715, 1001, 744); }

QRect StartPanel::titleStrip() const { return area(0, 0, width() - 1, TitleStripHeight - 1); }

int StartPanel::tileAt(const QPoint& pos) const
{
    for (int i = 0; i < TileCount; ++i) {
        if (tileArea(i).contains(pos))
            return i;
    }
    return -1;
}

void StartPanel::doCloseBtnClicked() { ProgramEnd::quit(); }

// The panel closes itself when a device or the user's choice hands over to the main
// window; only the window system's close request ends the program, as the close button
// does.
void StartPanel::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous())
        doCloseBtnClicked();
    QWidget::closeEvent(event);
}

void StartPanel::doOkBtnClicked()
{
    quint32 id = CurrentDeviceView::instance()->modelId();
    if (id == 0 && m_selected >= 0 && m_selected < m_models.size())
        id = m_models.at(m_selected);
    if (DevManager* registry = DevManager::instance())
        registry->setModel(id);
}

void StartPanel::updateDev()
{
    const CurrentDeviceView* device = CurrentDeviceView::instance();
    if (device->versionText().contains(QLatin1String("HOLV"))) {
        m_okButton->show();
        return;
    }
    const quint32 id = device->modelId();
    const int index = m_models.indexOf(id);
    // A device object of a family that does not name its models gives no name.
    QString name = device->deviceName(id);
    if (name.isEmpty())
        name = index >= 0 ? m_names.at(index) : QString::fromLatin1(DeviceModels::name(id));
    showInfo(id, name);
    if (index >= 0)
        m_selected = index;
    update();
}

QString StartPanel::entryName(int index) const { return m_names.value(index); }

void StartPanel::showSelectedInfo()
{
    // The picked tile is named as it reads on the panel: no device is there to name it.
    if (m_selected >= 0 && m_selected < m_models.size())
        showInfo(m_models.at(m_selected), m_names.value(m_selected));
    else
        m_infoLabel->hide();
    update();
}

void StartPanel::showInfo(quint32 modelId, const QString& name)
{
    m_infoModelId = modelId;
    m_infoName = name;
    // One pass over the text: a device-reported name holding "%2" stays as it is.
    m_infoLabel->setText(tr("%1\nIN: %2 Channels OUT: %3 Cannels\n32Bit Resolution %4KHz samping")
                             .arg(name, QString::number(DeviceModels::inputCount(modelId)),
                                  QString::number(DeviceModels::outputCount(modelId)),
                                  QString::number(DeviceModels::sampleRateKHz(modelId))));
    m_infoLabel->show();
    m_okButton->show();
}

void StartPanel::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->localPos().toPoint();
    if (!CurrentDeviceView::instance()->isConnected()) {
        const int tile = tileAt(pos);
        if (tile >= 0) {
            m_selected = m_first + tile;
        } else if (nextPageArea().contains(pos)) {
            if (m_first + TileCount < m_models.size())
                m_first += 2;
        } else if (previousPageArea().contains(pos)) {
            if (m_first > 1)
                m_first -= 2;
        }
    }
    if (titleStrip().contains(pos)) {
        m_dragging = true;
        m_pressPos = event->globalPos();
        m_dragOffset = frameGeometry().topLeft() - m_pressPos;
    }
    showSelectedInfo();
}

void StartPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPos() + m_dragOffset);
    const QPoint pos = event->localPos().toPoint();
    const bool active = !CurrentDeviceView::instance()->isConnected()
                     && (tileAt(pos) >= 0 || previousPageArea().contains(pos) || nextPageArea().contains(pos));
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StartPanel::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
    m_pressPos = QPoint(0, 0);
}

void StartPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(0, 0, picture(Background));

    if (CurrentDeviceView::instance()->isConnected()) {
        if (m_selected >= 0 && m_selected < m_pictures.size())
            p.drawPixmap(devicePictureArea(), picture(m_pictures.at(m_selected)));
    } else {
        p.setFont(arialBold(20));
        p.setPen(Qt::white);
        for (int i = 0; i < TileCount && m_first + i < m_models.size(); ++i) {
            p.drawPixmap(tileArea(i), picture(m_pictures.at(m_first + i)));
            p.drawText(nameArea(i), Qt::AlignCenter, entryName(m_first + i));
        }
        p.drawPixmap(previousPageArea(), picture(PreviousPage));
        p.drawPixmap(nextPageArea(), picture(NextPage));
    }
    p.fillRect(titleStrip(), QColor(15, 15, 15));
}

void StartPanel::resizeEvent(QResizeEvent* event)
{
    m_closeButton->setGeometry(width() - 49, 2, 25, 25);
    m_okButton->setGeometry(232, 600, 120, 40);
    m_infoLabel->setGeometry(61, 117, 451, 87);
    QWidget::resizeEvent(event);
}

void StartPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_okButton->setText(tr("OK"));
        if (!m_infoLabel->isHidden())
            showInfo(m_infoModelId, m_infoName);
    }
    QWidget::changeEvent(event);
}
