#include "format/amount_words.h"

#include "format/money.h"

#include <array>

namespace casevane::format {

namespace {

constexpr std::array<const char*, 20> kOnes = {
    "",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
    "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
    "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
constexpr std::array<const char*, 10> kTens = {"",      "",      "Twenty",  "Thirty", "Forty",
                                               "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// Words for 1..999 (empty for 0).
QString belowThousand(qint64 n) {
    QString words;
    if (n >= 100) {
        words = QLatin1String(kOnes[size_t(n / 100)]) + QStringLiteral(" Hundred");
        n %= 100;
        if (n == 0) return words;
        words += QLatin1Char(' ');
    }
    if (n < 20) return words + QLatin1String(kOnes[size_t(n)]);
    words += QLatin1String(kTens[size_t(n / 10)]);
    if (n % 10 != 0) words += QLatin1Char(' ') + QLatin1String(kOnes[size_t(n % 10)]);
    return words;
}

QString wholeInWords(qint64 n) {
    if (n == 0) return QStringLiteral("Zero");
    const qint64 crores = n / 10000000;
    const qint64 lakhs = (n / 100000) % 100;
    const qint64 thousands = (n / 1000) % 100;
    const qint64 rest = n % 1000;
    QString words;
    // Beyond 999 crore the crore part itself is worded in the same system
    // ("One Thousand Crore") rather than failing.
    if (crores > 0) words += (crores >= 1000 ? wholeInWords(crores) : belowThousand(crores)) + QStringLiteral(" Crore ");
    if (lakhs > 0) words += belowThousand(lakhs) + QStringLiteral(" Lakh ");
    if (thousands > 0) words += belowThousand(thousands) + QStringLiteral(" Thousand ");
    if (rest > 0) words += belowThousand(rest);
    return words.trimmed();
}

}  // namespace

QString amountInWords(double amount) {
    // Rounded to paise first, so the words name the rupees the figures show
    // (5898.999999999999 reads as 5,899.00 and as Five Thousand Eight Hundred
    // Ninety Nine); then the paise are dropped. The absolute value goes first:
    // -10.50 is "Minus Ten", matching what the bill shows for that balance.
    const qint64 paise = toPaise(amount);
    const qint64 n = (paise < 0 ? -paise : paise) / 100;
    const QString words = wholeInWords(n) + QStringLiteral(" Rupees Only");
    return (paise < 0 && n > 0) ? QStringLiteral("Minus ") + words : words;
}

}  // namespace casevane::format
