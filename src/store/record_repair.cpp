/*
 * Brings older stored data in a record set up to the form the program expects, editing the set in
 * place. One pass sets zero counters to 1 and goes through the dated rows of each case, rewriting
 * typed dates and collecting those that do not read. The other, called on its own, turns the name
 * texts of cases into ids of directory records and adds a record where none matches. The name
 * texts themselves stay in the case.
 */
#include "store/record_repair.h"

#include "format/dates.h"
#include "store/store_log.h"

#include <algorithm>
#include <utility>

namespace casevane::store {

namespace {

// Looks at one date of case `at`; `fix` rewrites it in place when it reads.
template <typename Fix>
void repairDate(const RecordSet& records, qsizetype at, const QString& text, const char* what, DateRepair& report,
                Fix&& fix) {
    // A practice holds hundreds of thousands of dates, nearly all stored
    // right: the quick test of the stored form comes first.
    if (text.isEmpty() || format::readDayNumber(text)) return;
    if (const auto date = format::readTypedDate(text)) {
        // The string behind text may be the one fix overwrites, so it must not be read as the old
        // value afterwards.
        fix(format::isoDate(*date));
        ++report.converted;
        return;
    }
    // Text of spaces alone gets past the isEmpty() test above; it counts as unset, so it is not
    // reported.
    if (text.trimmed().isEmpty()) return;
    const Case& c = records.cases.at(at);
    report.unreadable.append(UnreadableDate{c.id, c.caseNo, c.year, QString::fromLatin1(what), text});
}

}  // namespace

DateRepair repairDates(RecordSet& records) {
    DateRepair report;
    // Reading goes through this const reference because a non-const access to a shared QList
    // copies it, even when nothing is written.
    const RecordSet& seen = records;
    for (qsizetype at = 0; at < seen.cases.size(); ++at) {
        const Case& c = seen.cases.at(at);
        // Every row of one list of the case by one of its date fields. Only a
        // date that changes makes the list writable (and so copies a shared one).
        const auto rows = [&](auto list, auto field, const char* what) {
            // Both parameters are member pointers: &Case::hearings with &Hearing::date visits
            // hearings[i].date. Rewriting never adds or removes rows, so index i means the same
            // row for reading and writing.
            for (qsizetype i = 0; i < (c.*list).size(); ++i)
                repairDate(seen, at, (c.*list).at(i).*field, what, report,
                           [&](const QString& iso) { (records.cases[at].*list)[i].*field = iso; });
        };
        rows(&Case::hearings, &Hearing::date, "hearing");
        rows(&Case::reminders, &Reminder::date, "reminder");
        rows(&Case::receipts, &Receipt::date, "receipt");
        rows(&Case::expenses, &Expense::date, "expense");
        rows(&Case::bills, &Bill::date, "bill");
        // The diary has its own loop because an entry carries two dates and nextDate is optional,
        // while rows() needs a plain QString field.
        for (qsizetype i = 0; i < c.diary.size(); ++i) {
            const DiaryEntry& entry = c.diary.at(i);
            repairDate(seen, at, entry.date, "diary date", report,
                       [&](const QString& iso) { records.cases[at].diary[i].date = iso; });
            // An absent next date stays absent, so it is still left out when the case is written.
            if (entry.nextDate)
                repairDate(seen, at, *entry.nextDate, "next date", report,
                           [&](const QString& iso) { records.cases[at].diary[i].nextDate = iso; });
        }
        rows(&Case::tasks, &Task::due, "task");
    }
    return report;
}

DateRepair normaliseRecordSet(RecordSet& records) {
    // Reading a store file leaves a missing counter at 0, and numbering starts at 1.
    if (records.counters.receipt == 0) records.counters.receipt = 1;
    if (records.counters.bill == 0) records.counters.bill = 1;
    DateRepair dates = repairDates(records);
    if (dates.converted > 0)
        qCInfo(lcStore).noquote() << "Dates read as typed day first and stored as YYYY-MM-DD:" << dates.converted;
    // Only the count is logged; the case and text of each unreadable date go back to the caller in
    // the result.
    if (!dates.unreadable.isEmpty())
        qCInfo(lcStore).noquote() << "Dates that do not read, kept as they are:" << dates.unreadable.size();
    return dates;
}

QString partyShortName(const QString& value) {
    // With no separator the whole text is used. "Asha Rao, age 40" stops at index 8 and gives
    // "Asha Rao".
    qsizetype end = value.size();
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        if (ch == QLatin1Char(',') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            end = i;
            break;
        }
    }
    return value.left(end).trimmed();
}

namespace {

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

const char* const kRoleKeys[] = {"petitionerName", "respondentName",  "plaintiffName",
                                 "defendantName",  "complainantName", "accusedName"};

}  // namespace

// Records added for one case are found by the cases after it, so two cases with the same new
// client name share one client. Ids and links already present are never replaced, which makes a
// second run change nothing.
bool linkLegacyRecords(RecordSet& records) {
    bool changed = false;
    for (Case& c : records.cases) {
        if (!c.clientId && !isBlank(c.clientName)) {
            // Only the name is compared, and the first match in the list wins. A matching client
            // keeps its own contact details even where the case has others.
            auto it = std::find_if(records.clients.cbegin(), records.clients.cend(),
                                   [&](const Client& client) { return client.name == c.clientName; });
            if (it != records.clients.cend()) {
                c.clientId = it->id;
            } else {
                Client client{newId(), c.clientName, c.clientMobile, c.clientEmail, c.clientAddress, QString()};
                // The id is taken before the record is moved into the list, as a moved-from string
                // can no longer be relied on.
                c.clientId = client.id;
                records.clients.append(std::move(client));
            }
            changed = true;
        }
        if (!c.courtId && !isBlank(c.court)) {
            auto it = std::find_if(records.courts.cbegin(), records.courts.cend(),
                                   [&](const Court& court) { return court.name == c.court; });
            if (it != records.courts.cend()) {
                c.courtId = it->id;
            } else {
                Court court{newId(), c.court, QString(), QString()};
                c.courtId = court.id;
                records.courts.append(std::move(court));
            }
            changed = true;
        }
        for (const char* roleKey : kRoleKeys) {
            const QString key = QString::fromLatin1(roleKey);
            const QString value = c.parties.value(key);
            // One key serves both maps: the name text is in parties and the record's id in
            // partyLinks.
            if (isBlank(value) || (c.partyLinks && c.partyLinks->contains(key))) continue;
            const QString shortName = partyShortName(value);
            auto it = std::find_if(records.parties.cbegin(), records.parties.cend(), [&](const Party& party) {
                // The description holds the full party text, so a record is also found when its
                // name differs from the short name.
                return party.name == shortName || party.description == value;
            });
            QString partyId;
            if (it != records.parties.cend()) {
                partyId = it->id;
            } else {
                Party party{newId(), shortName, value, QString(), QString(), QString()};
                partyId = party.id;
                records.parties.append(std::move(party));
            }
            // The map is created only for a first link, so a case with nothing to link keeps it
            // absent.
            if (!c.partyLinks) c.partyLinks = TextMap();
            c.partyLinks->set(key, partyId);
            changed = true;
        }
    }
    return changed;
}

}  // namespace casevane::store
