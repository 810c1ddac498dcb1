#include "controls/DoubleSpinBox.h"


#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

DoubleSpinBox::DoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setDecimals(1);
    setKeyboardTracking(false);
}

void DoubleSpinBox::setKiloFormat(bool on)
{
    if (on == m_kiloFormat)
        return;
    m_kiloFormat = on;
    // The shown text follows the notation.
    lineEdit()->setText(textFromValue(value()));
    update();
}

void DoubleSpinBox::setEditFont(const QFont& font)
{
    lineEdit()->setFont(font);
    setFont(font);
}

void DoubleSpinBox::moveCursorToEnd() { lineEdit()->end(false); }

QString DoubleSpinBox::textFromValue(double value) const
{
    if (m_kiloFormat && std::abs(value) >= 1000) {
        // Thousands with their sign, then the hundreds digit of the magnitude; the tens
        // and units are not shown (1050 reads "1K").
        const qint64 whole = qint64(std::trunc(value));
        const qint64 hundreds = (std::abs(whole) % 1000) / 100;
        const qint64 thousands = whole / 1000;
        if (hundreds != 0)
            return QStringLiteral("%1%2%3").arg(thousands).arg(m_kiloChar).arg(hundreds);
        return QStringLiteral("%1%2").arg(thousands).arg(m_kiloChar);
    }
    return QDoubleSpinBox::textFromValue(value);
}

QValidator::State DoubleSpinBox::validate(QString& text, int& pos) const
{
    // Anything with at most one K may be typed; the reading decides what it is worth.
    if (m_kiloFormat)
        return text.count(m_kiloChar) <= 1 ? QValidator::Acceptable : QValidator::Invalid;
    return QDoubleSpinBox::validate(text, pos);
}

double DoubleSpinBox::valueFromText(const QString& text) const
{
    if (!m_kiloFormat || !text.contains(m_kiloChar))
        return QDoubleSpinBox::valueFromText(text);

    const QStringList pieces = text.split(m_kiloChar, Qt::SkipEmptyParts);
    const QLocale c = QLocale::c();
    QVector<double> numbers;
    for (const QString& piece : pieces) {
        bool ok = false;
        const double x = c.toDouble(piece, &ok);
        if (!ok || !std::isfinite(x))
            return value();
        numbers << x;
    }
    if (numbers.size() == 1)
        return std::trunc(1000 * numbers[0]);
    if (numbers.size() == 2) {
        // The digit after the K counts in hundreds, on the side of the thousands' sign:
        // "-1K5" is -1500, as it is shown.
        const double thousands = std::trunc(1000 * numbers[0]);
        const double hundreds = 100 * numbers[1];
        const bool negative = std::signbit(numbers[0]);
        return std::trunc(thousands + (negative ? -hundreds : hundreds));
    }
    return value();
}

void DoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        event->accept();
        stepByKey(+1);
        return;
    case Qt::Key_Minus:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        event->accept();
        stepByKey(-1);
        return;
    default:
        QDoubleSpinBox::keyPressEvent(event);
    }
}

void DoubleSpinBox::stepByKey(int direction)
{
    if (!m_keyGate.take())
        return;
    // stepBy() sets the value at once and emits valueChanged(), keyboard tracking or not.
    stepBy(direction);
}
