#include "format/money.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace casevane::format {

namespace {

// Well inside what a qint64 holds, so sums of many such amounts cannot overflow.
constexpr double kMaxPaise = 1.0e17;

}  // namespace

double moneyValue(double amount) { return std::isfinite(amount) ? amount : 0.0; }

qint64 toPaise(double amount) {
    const double paise = std::round(moneyValue(amount) * 100.0);
    return static_cast<qint64>(std::clamp(paise, -kMaxPaise, kMaxPaise));
}

double fromPaise(qint64 paise) { return static_cast<double>(paise) / 100.0; }

double roundToPaise(double amount) { return fromPaise(toPaise(amount)); }

namespace {

// An amount rounded to paise once, as its sign, whole rupees and two-digit paise.
struct PaiseParts {
    bool negative;
    QString whole;
    QString fraction;
};

PaiseParts paiseParts(double amount) {
    const qint64 paise = toPaise(amount);
    const bool negative = paise < 0;
    const QString digits = QString::number(negative ? -paise : paise);
    return {negative, digits.size() > 2 ? digits.left(digits.size() - 2) : QStringLiteral("0"),
            digits.size() >= 2 ? digits.right(2) : digits.rightJustified(2, QLatin1Char('0'))};
}

QString signOf(const PaiseParts& parts) { return parts.negative ? QStringLiteral("-") : QString(); }

}  // namespace

QString groupedAmount(double amount) {
    const PaiseParts parts = paiseParts(amount);
    const QString& whole = parts.whole;

    // Last three digits together, then pairs: 12,34,567.
    QString grouped;
    if (whole.size() <= 3) {
        grouped = whole;
    } else {
        grouped = whole.right(3);
        qsizetype end = whole.size() - 3;
        while (end > 0) {
            const qsizetype start = std::max<qsizetype>(0, end - 2);
            grouped.prepend(whole.mid(start, end - start) + QLatin1Char(','));
            end = start;
        }
    }
    return signOf(parts) + grouped + QLatin1Char('.') + parts.fraction;
}

QString decimalAmount(double amount) {
    const PaiseParts parts = paiseParts(amount);
    return signOf(parts) + parts.whole + QLatin1Char('.') + parts.fraction;
}

QString formatRupees(double amount) { return QStringLiteral("\u20B9 ") + groupedAmount(amount); }

QString formatRs(double amount) { return QStringLiteral("Rs. ") + groupedAmount(amount); }

QString plainNumber(double amount) {
    const double value = moneyValue(amount);
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return QString::number(value, 'f', 0);
    // Shortest text that reads back as the same number, like a typed amount.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> readAmount(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
    if (plain.startsWith(QStringLiteral("\u20B9")))
        plain.remove(0, 1);
    else if (plain.startsWith(QStringLiteral("Rs."), Qt::CaseInsensitive))
        plain.remove(0, 3);
    if (plain.isEmpty()) return 0.0;
    // Digits and one point only: no sign, exponent or the words toDouble knows.
    qsizetype points = 0;
    for (const QChar ch : plain) {
        if (ch == QLatin1Char('.'))
            ++points;
        else if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    }
    if (points > 1 || plain == QStringLiteral(".")) return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok) return std::nullopt;
    return roundToPaise(value);
}

}  // namespace casevane::format
