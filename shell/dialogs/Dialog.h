#pragma once

#include <QDialog>
#include <QPoint>

class DialogContent;
class QLabel;
class QPushButton;

// Frameless, application-modal frame around one DialogContent: a dark title strip with
// the title and a close button, draggable by the title, of the body's fixed size.
// Close requests (close button, body) act only while the body's canClose() allows;
// Escape and the window system's close request always end it with Cancel (1), so the
// user can leave any frame.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int TitleHeight = 32;

    Dialog(DialogContent* content, const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    DialogContent* content() const { return m_content; }

public slots:
    void closeDialog(int r);
    void closeDialog();
    void syncState();
    // Escape and window close: Cancel, whatever the body says.
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DialogContent* m_content;
    QLabel* m_titleLabel;
    QPushButton* m_closeButton;
    QPoint m_dragAnchor; // (0, 0): no drag under way
};
