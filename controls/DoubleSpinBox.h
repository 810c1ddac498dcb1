#pragma once

#include "controls/KeyStepGate.h"

#include <QDoubleSpinBox>

// The number field of the pages: one decimal, a value only when editing ends (Return
// or focus loss) or on a key step, at most one key step per 200 ms, and a short kilo
// notation ("12K3" for 12300) for values of 1000 and more.
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget* parent = nullptr);

    bool kiloFormat() const { return m_kiloFormat; }
    void setKiloFormat(bool on);
    void setEditFont(const QFont& font);
    void moveCursorToEnd();

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void stepByKey(int direction);

    QChar m_kiloChar = QLatin1Char('K'); // case-sensitive
    bool m_kiloFormat = true;
    KeyStepGate m_keyGate;
};
