#pragma once

#include "controls/KeyStepGate.h"

#include <QDoubleSpinBox>

// The number field of the pages: one decimal, a value only when editing ends (Return
// or focus loss) or on a key step, at most one key step per 200 ms, and a short kilo
// notation ("12K3" for 12300) for values of 1000 and more.
//
// With the kilo notation on, the box reads typed text itself: a number beyond the range
// is bounded to the nearer end, more decimals than the box shows are rounded half away
// from zero on the typed digits ("1.25" is 1.3 in a one-decimal box), and text that is no
// number, an empty field included, leaves the value as it was. '-' typed as the first
// character of a new text enters a sign when the range has negative values; anywhere
// else '-' and '+' step.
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
    bool startsNewText() const;
    QString withoutAffixes(QString text) const;
    bool readNumber(const QString& text, double* number) const;

    QChar m_kiloChar = QLatin1Char('K'); // case-sensitive
    bool m_kiloFormat = true;
    KeyStepGate m_keyGate;
};
