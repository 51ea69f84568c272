#include "practice/due_items.h"

#include "format/dates.h"
#include "host/clock.h"
#include "practice/cases.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace casevane::practice {

namespace {

// Every dated entry of a list of cases, once, in the order of the due lists:
// by date, and on one date in case order, each case's hearings, then its open
// reminders, then its open tasks, each list in its order. The lists, the
// calendar's days and the counts are then slices of it; no item is made until
// one is asked for.
class DueIndex {
public:
    explicit DueIndex(const QList<store::Case>& cases) : m_cases(cases) {
        qsizetype entries = 0;
        for (const store::Case& c : cases) entries += c.hearings.size() + c.reminders.size() + c.tasks.size();
        std::vector<Ref> refs;
        refs.reserve(size_t(entries));
        for (qsizetype i = 0; i < m_cases.size(); ++i) {
            const store::Case& c = m_cases.at(i);
            const auto add = [&](const QString& date, Source source, qsizetype entry) {
                if (const auto day = format::readDayNumber(date)) {
                    refs.push_back(Ref{static_cast<qint32>(*day), static_cast<qint32>(i), static_cast<qint32>(entry),
                                       source});
                }
            };
            for (qsizetype k = 0; k < c.hearings.size(); ++k) add(c.hearings.at(k).date, Source::Hearing, k);
            for (qsizetype k = 0; k < c.reminders.size(); ++k) {
                if (!c.reminders.at(k).isDone()) add(c.reminders.at(k).date, Source::Reminder, k);
            }
            for (qsizetype k = 0; k < c.tasks.size(); ++k) {
                if (!c.tasks.at(k).isDone()) add(c.tasks.at(k).due, Source::Task, k);
            }
        }
        sortByDay(std::move(refs));
    }

    // Built from exactly this list (not a changed copy of it).
    bool builtFrom(const QList<store::Case>& cases) const {
        return cases.constData() == m_cases.constData() && cases.size() == m_cases.size();
    }

    // The range of entries dated before `day`, or from `first` to `last`.
    std::pair<qsizetype, qsizetype> before(const QDate& day) const { return {0, lowerBound(day.toJulianDay())}; }
    std::pair<qsizetype, qsizetype> between(const QDate& first, const QDate& last) const {
        const qsizetype start = lowerBound(first.toJulianDay());
        return {start, std::max(start, lowerBound(last.toJulianDay() + 1))};
    }

    // The items of a range, at most `limit` of them.
    QList<DueItem> items(std::pair<qsizetype, qsizetype> range, qsizetype limit = -1) const {
        const qsizetype end = limit < 0 ? range.second : std::min(range.second, range.first + limit);
        QList<DueItem> out;
        out.reserve(end - range.first);
        for (qsizetype i = range.first; i < end; ++i) out.append(item(m_refs[size_t(i)]));
        return out;
    }

private:
    enum class Source : quint8 { Hearing, Reminder, Task };
    struct Ref {
        qint32 day;  // Julian day
        qint32 caseIndex;
        qint32 entry;
        Source source;
    };

    // Stable: entries of one day keep the order they were found in. A
    // practice's dates lie within a few thousand days, so they are counted
    // into place; a stray far-off date falls back to a sort.
    void sortByDay(std::vector<Ref> refs) {
        if (refs.empty()) return;
        const auto [low, high] = std::minmax_element(refs.begin(), refs.end(),
                                                     [](const Ref& a, const Ref& b) { return a.day < b.day; });
        m_firstDay = low->day;
        const qint64 span = qint64(high->day) - low->day + 1;
        if (span > qint64(refs.size()) * 4 + 100000) {
            std::stable_sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.day < b.day; });
            m_refs = std::move(refs);
            return;
        }
        std::vector<qsizetype> start(size_t(span) + 1, 0);
        for (const Ref& r : refs) ++start[size_t(r.day - m_firstDay) + 1];
        for (size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
        m_refs.resize(refs.size());
        std::vector<qsizetype> next(start.begin(), start.end() - 1);
        for (const Ref& r : refs) m_refs[size_t(next[size_t(r.day - m_firstDay)]++)] = r;
    }

    qsizetype lowerBound(qint64 day) const {
        const auto it = std::lower_bound(m_refs.begin(), m_refs.end(), day,
                                         [](const Ref& r, qint64 d) { return r.day < d; });
        return it - m_refs.begin();
    }

    DueItem item(const Ref& ref) const {
        const store::Case& c = m_cases.at(ref.caseIndex);
        DueItem item;
        item.caseRecord = &c;
        item.caseId = c.id;
        item.day = QDate::fromJulianDay(ref.day);
        switch (ref.source) {
        case Source::Hearing: {
            const store::Hearing& h = c.hearings.at(ref.entry);
            item.date = h.date;
            item.kind = QStringLiteral("hearing");
            item.label = h.purpose.isEmpty() ? QStringLiteral("Hearing") : h.purpose;
            break;
        }
        case Source::Reminder: {
            const store::Reminder& r = c.reminders.at(ref.entry);
            item.date = r.date;
            item.kind = r.kind;
            item.label = r.note;
            item.reminderIndex = ref.entry;
            break;
        }
        case Source::Task: {
            const store::Task& t = c.tasks.at(ref.entry);
            item.date = t.due;
            item.kind = QStringLiteral("task");
            item.label = t.title;
            item.taskId = t.id;
            item.taskIndex = ref.entry;
            break;
        }
        }
        return item;
    }

    // Shares the cases with the list it was built from: while that list is
    // unchanged, its items point into it.
    QList<store::Case> m_cases;
    std::vector<Ref> m_refs;
    qint32 m_firstDay = 0;
};

// The index of the store's cases, built again only when they have changed:
// any change to the list detaches it from the copy the index holds. One store
// at a time is remembered (the program has one).
std::shared_ptr<const DueIndex> indexOf(const store::Store& store) {
    static std::mutex mutex;
    static std::shared_ptr<const DueIndex> last;
    const QList<store::Case>& cases = store.recordSet().cases;
    std::lock_guard lock(mutex);
    if (!last || !last->builtFrom(cases)) {
        last.reset();  // the old copy of the cases goes first
        last = std::make_shared<const DueIndex>(cases);
    }
    return last;
}

}  // namespace

DueLists dueItems(const store::Store& store, int windowDays) {
    const QDate today = Clock::today();
    const auto index = indexOf(store);
    DueLists lists;
    lists.overdue = index->items(index->before(today));
    lists.upcoming = index->items(index->between(today, today.addDays(windowDays)));
    return lists;
}

DueOverview dueOverview(const store::Store& store, int windowDays, qsizetype firstOverdue) {
    const QDate today = Clock::today();
    const auto index = indexOf(store);
    const auto overdue = index->before(today);
    DueOverview overview;
    overview.overdueCount = overdue.second - overdue.first;
    overview.overdue = index->items(overdue, firstOverdue);
    overview.upcoming = index->items(index->between(today, today.addDays(windowDays)));
    return overview;
}

DueCounts dueCounts(const QList<store::Case>& cases, int windowDays) {
    const QDate today = Clock::today();
    const DueIndex index(cases);
    const auto overdue = index.before(today);
    const auto upcoming = index.between(today, today.addDays(windowDays));
    return DueCounts{overdue.second - overdue.first, upcoming.second - upcoming.first};
}

QList<DueItem> itemsOn(const store::Store& store, int year, int month, int day) {
    const QDate wanted(year, month, day);
    if (!wanted.isValid()) return {};
    const auto index = indexOf(store);
    return index->items(index->between(wanted, wanted));
}

bool markDone(store::Store& store, const DueItem& item) {
    if (!item.reminderIndex && !item.taskId) return false;
    auto c = findCaseCopy(store, item.caseId);
    if (!c) return false;
    if (item.reminderIndex) {
        // Reminders have no id, and the list may have changed since the item was
        // made (one before it removed): trust the position only while the
        // reminder there is still the one the item shows.
        auto same = [&](const store::Reminder& r) {
            return !r.isDone() && r.date == item.date && r.kind == item.kind && r.note == item.label;
        };
        const qsizetype i = *item.reminderIndex;
        auto it = i >= 0 && i < c->reminders.size() && same(c->reminders[i])
                      ? c->reminders.begin() + i
                      : std::find_if(c->reminders.begin(), c->reminders.end(), same);
        if (it == c->reminders.end()) return false;
        it->done = true;
    } else {
        auto it = std::find_if(c->tasks.begin(), c->tasks.end(),
                               [&](const store::Task& t) { return t.id == *item.taskId; });
        if (it == c->tasks.end()) return false;
        it->done = true;
    }
    upsertCase(store, std::move(*c));
    return true;
}

QString launchNotificationTitle() { return QStringLiteral("Casevane \u2014 reminders"); }

std::optional<QString> launchNotificationBody(const DueCounts& counts) {
    QStringList parts;
    if (counts.overdue > 0) parts.append(QString::number(counts.overdue) + QStringLiteral(" overdue"));
    if (counts.upcoming > 0) parts.append(QString::number(counts.upcoming) + QStringLiteral(" due soon"));
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(QStringLiteral(" \u00B7 ")) + QStringLiteral(". Open the app to review your hearings and reminders.");
}

std::optional<QString> launchNotificationBody(const DueLists& lists) {
    return launchNotificationBody(DueCounts{lists.overdue.size(), lists.upcoming.size()});
}

}  // namespace casevane::practice
