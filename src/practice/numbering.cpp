/*
 * Hands out receipt and bill numbers from two counters in the record set. Each counter holds the
 * next number to give, not the last one given. nextNumber takes that value, moves the counter on
 * and asks for a save, and formatNumber writes it with the settings and year of that moment.
 */
#include "practice/numbering.h"

#include "host/clock.h"
#include "store/settings.h"

#include <algorithm>
#include <cmath>

namespace casevane::practice {

namespace {
// The reference points into the record set, so callers write the counter in place and must
// schedule the save themselves.
qint64& counterOf(store::Store& store, CounterKind kind) {
    auto& c = store.recordSet().counters;
    return kind == CounterKind::Receipt ? c.receipt : c.bill;
}
}  // namespace

const store::Counters& counters(const store::Store& store) { return store.recordSet().counters; }

void setCounter(store::Store& store, CounterKind kind, double value) {
    qint64 n = 1;
    // Far beyond any practice's numbering, and still exact in a JSON number.
    constexpr double kLargest = 9.0e15;
    if (std::isfinite(value)) n = static_cast<qint64>(std::floor(std::min(value, kLargest)));
    // 7.9 has become 7 by now, while 0 or -3 is raised to 1.
    counterOf(store, kind) = std::max<qint64>(1, n);
    store.scheduleSave();
}

void setCounter(store::Store& store, CounterKind kind, const QString& value) {
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    setCounter(store, kind, ok ? number : 1.0);
}

QString formatNumber(CounterKind kind, qint64 number) {
    const store::Settings settings = store::readSettings();
    QString prefix = kind == CounterKind::Receipt ? settings.receiptPrefix : settings.billPrefix;
    if (prefix.isEmpty()) prefix = kind == CounterKind::Receipt ? QStringLiteral("RCPT") : QStringLiteral("BILL");
    QString text = prefix + QLatin1Char('/');
    if (settings.numberYear) text += QString::number(Clock::today().year()) + QLatin1Char('/');
    // Four digits is a minimum width: 7 becomes 0007 and 12345 stays whole.
    return text + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

QString nextNumber(store::Store& store, CounterKind kind) {
    qint64& counter = counterOf(store, kind);
    // A stored counter below 1 is read as 1, so 0 gives out 1 and leaves 2.
    const qint64 taken = std::max<qint64>(1, counter);
    counter = taken + 1;
    store.scheduleSave();
    return formatNumber(kind, taken);
}

}  // namespace casevane::practice
