#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// The link switch of a channel pair: the two channel numbers with a link button between
// them. The style sheet draws the frame by the dynamic property "State" ("0" apart,
// "1" linked).
class LinkSwitcher : public QFrame
{
    Q_OBJECT

public:
    explicit LinkSwitcher(QWidget* parent = nullptr);

    void setLabels(const QString& left, const QString& right);
    void setLabelFont(const QFont& font);
    bool isLinked() const;
    // Emits stateChanged().
    void setLinked(bool linked);
    // Silent: unlinks without stateChanged().
    void clearLink();
    void updateState();

    QLabel* leftLabel() const { return m_leftLabel; }
    QPushButton* linkButton() const { return m_linkButton; }
    QLabel* rightLabel() const { return m_rightLabel; }

    QSize sizeHint() const override;

public slots:
    void doBtnClicked();

signals:
    void stateChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_leftLabel;
    QPushButton* m_linkButton;
    QLabel* m_rightLabel;
};
