#pragma once

#include "controls/KeyStepGate.h"

#include <QDoubleSpinBox>

#include <functional>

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
//
// valueCommitted() is what an owner sends on: a value the user entered (Return, focus
// loss with a changed text, a key step) that differs from the value the device holds,
// when the owner names that value with setHeldValue(). Focus moves, a Return on an
// unchanged text and a refresh with the box's signals blocked report nothing, and a
// value is reported once: after the send the device holds it.
class DoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget* parent = nullptr);

    bool kiloFormat() const { return m_kiloFormat; }
    void setKiloFormat(bool on);
    void setEditFont(const QFont& font);
    void moveCursorToEnd();
    // Reads the device's value of what the box edits, for valueCommitted().
    void setHeldValue(std::function<double()> reader);
    // Whether `value` shows as the box's value: rounded to its decimals, within its range.
    bool showsAs(double value) const;

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

signals:
    void valueCommitted(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void stepByKey(int direction);
    void commit(double value);
    bool startsNewText() const;
    QString withoutAffixes(QString text) const;
    bool readNumber(const QString& text, double* number) const;

    QChar m_kiloChar = QLatin1Char('K'); // case-sensitive
    bool m_kiloFormat = true;
    KeyStepGate m_keyGate;
    std::function<double()> m_held;
};
