/*
 * Implements the ordered text map and the making of record ids. The map is a list of pairs
 * searched from the front, with lookups, replacement and removal all going through indexOf(). An
 * id joins random digits to digits of the clock, both written in base 36.
 */
#include "store/records.h"

#include "host/clock.h"

#include <QRandomGenerator>

namespace casevane::store {

qsizetype TextMap::indexOf(const QString& key) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first == key) return i;
    }
    return -1;
}

QString TextMap::value(const QString& key) const {
    const qsizetype i = indexOf(key);
    return i < 0 ? QString() : m_entries[i].second;
}

std::optional<QString> TextMap::find(const QString& key) const {
    const qsizetype i = indexOf(key);
    // Unlike value(), this tells a missing key from one stored with empty text.
    if (i < 0) return std::nullopt;
    return m_entries[i].second;
}

void TextMap::set(const QString& key, const QString& value) {
    const qsizetype i = indexOf(key);
    if (i < 0) {
        // Appending only after a failed search keeps keys unique, which remove() relies on when it
        // takes out a single entry.
        m_entries.append({key, value});
    } else {
        m_entries[i].second = value;
    }
}

void TextMap::remove(const QString& key) {
    const qsizetype i = indexOf(key);
    if (i >= 0) m_entries.removeAt(i);
}

QStringList TextMap::keys() const {
    QStringList list;
    list.reserve(m_entries.size());
    for (const auto& e : m_entries) list.append(e.first);
    return list;
}

namespace {

const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// The base-36 digits after the point of a fraction in [0, 1), at most `count`.
QString fractionDigits(double fraction, int count) {
    QString out;
    // Stops early once nothing remains: 0.5 times 36 is 18, giving "i" and no further digits.
    for (int i = 0; i < count && fraction > 0; ++i) {
        fraction *= 36;
        const int digit = static_cast<int>(fraction);
        out.append(QLatin1Char(kDigits[digit]));
        fraction -= digit;
    }
    return out;
}

QString base36(quint64 value) {
    if (value == 0) return QStringLiteral("0");
    QString out;
    while (value > 0) {
        // Remainders come lowest digit first, hence the prepend: 71 gives "z", then "1z".
        out.prepend(QLatin1Char(kDigits[value % 36]));
        value /= 36;
    }
    return out;
}

}  // namespace

QString newId() {
    const double fraction = QRandomGenerator::global()->generateDouble();
    // The last four digits repeat every 36^4 ms, about 28 minutes, so ids do not sort by age.
    const QString time = base36(static_cast<quint64>(Clock::nowUtc().toMSecsSinceEpoch()));
    return QStringLiteral("c") + fractionDigits(fraction, 7) + time.right(4);
}

}  // namespace casevane::store
