#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

// The first window: while no device is attached it offers the models as picture tiles,
// three rows of two, paged by two entries. Picking a tile shows the model's counts and
// "OK"; OK hands the model to the registry. The panel closes (hides) on the registry's
// DspDevChanged() and DspDevDataError(); its close button ends the program.
// A fixed 1024 x 768 frameless window that does not follow the window ratios.
class StartPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 1024;
    static constexpr int PanelHeight = 768;
    static constexpr int TileCount = 6;
    static constexpr int TitleStripHeight = 30;

    // Creates the panel on first call (no parent) and shows it.
    static void showPanel();
    // Starts decoding the panel's pictures on worker threads, so that its first paint
    // finds them ready; the rest of start-up runs meanwhile.
    static void preloadPictures();
    // The panel, or null before the first showPanel().
    static StartPanel* instance();
    ~StartPanel() override;

    // Panel pixels, edges included.
    static QRect tileArea(int tile);
    static QRect nameArea(int tile);
    static QRect devicePictureArea();
    static QRect previousPageArea();
    static QRect nextPageArea();

    int entryCount() const { return m_models.size(); }
    quint32 entryModelId(int index) const { return m_models.value(index); }
    QString entryName(int index) const;
    QString entryPicture(int index) const { return m_pictures.value(index); }
    int first() const { return m_first; }
    int selected() const { return m_selected; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    QLabel* infoLabel() const { return m_infoLabel; }

public slots:
    void doCloseBtnClicked();
    void doOkBtnClicked();
    void updateDev();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    StartPanel();

    QRect titleStrip() const;
    int tileAt(const QPoint& pos) const;
    void showSelectedInfo();
    void showInfo(quint32 modelId, const QString& name);
    QPixmap picture(const QString& path);

    const QList<quint32> m_models;
    const QStringList m_pictures;
    const QStringList m_names;
    QHash<QString, QPixmap> m_pixmaps; // by resource path, once drawn
    int m_first = 0;
    int m_selected = -1;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_dragOffset;
    // The model whose name and counts the information label shows; refilled on a
    // language change.
    quint32 m_infoModelId = 0;
    QString m_infoName;

    QPushButton* m_closeButton;
    QPushButton* m_okButton;
    QLabel* m_infoLabel;
};
