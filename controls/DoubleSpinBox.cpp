#include "controls/DoubleSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

bool allDigits(const QString& text)
{
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// One more unit in the last place of a string of decimal digits ("0.95" to one place
// carries into the whole part).
QString incremented(QString digits)
{
    for (int i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

} // namespace

DoubleSpinBox::DoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setDecimals(1);
    setKeyboardTracking(false);
    // With keyboard tracking off the toolkit reports a value only when it changed, and
    // only at the end of an edit or on a step; a box refreshed with its signals blocked
    // reports nothing.
    connect(this, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &DoubleSpinBox::commit);
}

void DoubleSpinBox::setHeldValue(std::function<double()> reader) { m_held = std::move(reader); }

bool DoubleSpinBox::showsAs(double value) const
{
    if (std::isnan(value))
        return false;
    const double shown = QString::number(value, 'f', decimals()).toDouble();
    return qBound(minimum(), shown, maximum()) == this->value();
}

// Compared with what the device holds, not with what the box showed before: a relative
// edit of a whole channel set (a gain, a Q) or a value the box could not show exactly
// would otherwise be sent again unchanged.
void DoubleSpinBox::commit(double value)
{
    if (m_held && showsAs(m_held()))
        return;
    emit valueCommitted(value);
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

QString DoubleSpinBox::withoutAffixes(QString text) const
{
    if (!prefix().isEmpty() && text.startsWith(prefix()))
        text.remove(0, prefix().size());
    if (!suffix().isEmpty() && text.endsWith(suffix()))
        text.chop(suffix().size());
    return text;
}

// A plain decimal number: an optional sign, digits with at most one decimal point ('.'
// or the box's own), no thousands separators. Digits beyond the box's decimals round the
// magnitude half away from zero on the typed digits themselves: the double nearest to
// "2.675" lies below it, and rounding that double would give 2.67.
bool DoubleSpinBox::readNumber(const QString& text, double* number) const
{
    QString digits = text;
    QString sign;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        sign = digits.left(1);
        digits.remove(0, 1);
    }
    const QChar point = locale().decimalPoint();
    if (point != QLatin1Char('.'))
        digits.replace(point, QLatin1Char('.'));
    const int dot = digits.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? digits : digits.left(dot);
    QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
        return false;

    const int places = qMax(0, decimals());
    if (fraction.size() > places) {
        const bool up = fraction.at(places) >= QLatin1Char('5');
        QString kept = whole + fraction.left(places);
        if (up)
            kept = incremented(kept);
        whole = kept.left(kept.size() - places);
        fraction = kept.mid(kept.size() - places);
    }
    QString plain = sign + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!fraction.isEmpty())
        plain += QLatin1Char('.') + fraction;
    bool ok = false;
    double x = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(x)) {
        // Well-formed, only too long for a double: as far beyond the range as it gets.
        x = std::numeric_limits<double>::max();
        if (sign == QLatin1String("-"))
            x = -x;
    }
    *number = x == 0 ? 0.0 : x; // "-0" is no negative value
    return true;
}

double DoubleSpinBox::valueFromText(const QString& text) const
{
    if (!m_kiloFormat)
        return QDoubleSpinBox::valueFromText(text);

    // The toolkit bounds the result to the range. Text that reads as no number gives the
    // current value, which changes nothing and reports nothing.
    const QString typed = withoutAffixes(text).trimmed();
    if (!typed.contains(m_kiloChar)) {
        double number = 0;
        return readNumber(typed, &number) ? number : value();
    }

    const QStringList pieces = typed.split(m_kiloChar, Qt::SkipEmptyParts);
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
        if (minimum() < 0 && startsNewText()) {
            // The first character of a new text: the line edit takes it as a sign.
            QDoubleSpinBox::keyPressEvent(event);
            return;
        }
        event->accept();
        stepByKey(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        event->accept();
        stepByKey(-1);
        return;
    default: QDoubleSpinBox::keyPressEvent(event);
    }
}

// A key typed now begins the number afresh: all of it is selected, or the cursor stands
// before it and it carries no sign yet.
bool DoubleSpinBox::startsNewText() const
{
    const QLineEdit* edit = lineEdit();
    const QString number = withoutAffixes(edit->displayText());
    const int first = edit->displayText().startsWith(prefix()) ? prefix().size() : 0;
    if (edit->hasSelectedText())
        return edit->selectionStart() <= first && edit->selectionEnd() >= first + number.size();
    return edit->cursorPosition() <= first && !number.startsWith(QLatin1Char('-'));
}

void DoubleSpinBox::stepByKey(int direction)
{
    if (!m_keyGate.take())
        return;
    // stepBy() sets the value at once and emits valueChanged(), keyboard tracking or not.
    stepBy(direction);
}
