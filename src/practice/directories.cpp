/*
 * Keeps the client, party and court lists of the store's record set and works out which cases lean
 * on a record. A new record gets only an id here and joins its list when the caller passes it to
 * the matching upsert, which also schedules the save. One predicate per directory decides what
 * "uses" means, and the case lists, the usage counts and the delete refusals go through it, so
 * they cannot disagree. The counts are taken afresh from the cases on each call.
 */
#include "practice/directories.h"

#include "practice/directory_list.h"

namespace casevane::practice {

using detail::findById;
using detail::removeById;
using detail::replaceOrPrepend;

store::Client newClient() {
    store::Client c;
    c.id = store::newId();
    return c;
}

store::Party newParty() {
    store::Party p;
    p.id = store::newId();
    return p;
}

store::Court newCourt() {
    store::Court c;
    c.id = store::newId();
    return c;
}

// Records are matched by id alone, so two clients with the same name stay separate entries.
void upsertClient(store::Store& store, const store::Client& client) {
    replaceOrPrepend(store.recordSet().clients, client);
    store.scheduleSave();
}

void upsertParty(store::Store& store, const store::Party& party) {
    replaceOrPrepend(store.recordSet().parties, party);
    store.scheduleSave();
}

void upsertCourt(store::Store& store, const store::Court& court) {
    replaceOrPrepend(store.recordSet().courts, court);
    store.scheduleSave();
}

// The name is compared even when the case links another client: a case linked to id "a" but named
// "Ravi" also counts for client "b" called "Ravi". The empty checks keep a blank id or name from
// matching a blank field.
bool caseUsesClient(const store::Case& c, const store::Client& client) {
    if (!client.id.isEmpty() && c.clientId && *c.clientId == client.id) return true;
    return !c.clientName.isEmpty() && c.clientName == client.name;
}

bool caseUsesParty(const store::Case& c, const store::Party& party) {
    if (!party.id.isEmpty() && c.partyLinks) {
        for (const auto& [role, id] : *c.partyLinks) {
            if (id == party.id) return true;
        }
    }
    // Every string contains the empty string, so without this a nameless party would be used by
    // each case that has any particulars.
    if (party.name.isEmpty()) return false;
    // A substring, letter case as typed: "Ram" is used by "Ramesh Kumar" too.
    for (const auto& [key, value] : c.parties) {
        if (value.contains(party.name, Qt::CaseSensitive)) return true;
    }
    return false;
}

bool caseUsesCourt(const store::Case& c, const store::Court& court) {
    if (!court.id.isEmpty() && c.courtId && *c.courtId == court.id) return true;
    return !c.court.isEmpty() && c.court == court.name;
}

namespace {

// The result holds copies; changing one does not change the store.
template <typename Record, typename Uses>
QList<store::Case> casesUsing(const store::Store& store, const Record& record, Uses uses) {
    QList<store::Case> found;
    for (const auto& c : store.recordSet().cases) {
        if (uses(c, record)) found.append(c);
    }
    return found;
}

template <typename Record, typename Uses>
int usage(const store::Store& store, const QList<Record>& list, const QString& id, Uses uses) {
    const Record* record = findById(list, id);
    // An unknown id also gives 0, so a delete cannot take 0 as proof that the record exists.
    if (!record) return 0;
    int n = 0;
    for (const auto& c : store.recordSet().cases) {
        if (uses(c, *record)) ++n;
    }
    return n;
}

}  // namespace

QList<store::Case> casesOfClient(const store::Store& store, const store::Client& client) {
    return casesUsing(store, client, caseUsesClient);
}

QList<store::Case> casesOfParty(const store::Store& store, const store::Party& party) {
    return casesUsing(store, party, caseUsesParty);
}

QList<store::Case> casesOfCourt(const store::Store& store, const store::Court& court) {
    return casesUsing(store, court, caseUsesCourt);
}

int clientUsage(const store::Store& store, const QString& clientId) {
    return usage(store, store.recordSet().clients, clientId, caseUsesClient);
}

int partyUsage(const store::Store& store, const QString& partyId) {
    return usage(store, store.recordSet().parties, partyId, caseUsesParty);
}

int courtUsage(const store::Store& store, const QString& courtId) {
    return usage(store, store.recordSet().courts, courtId, caseUsesCourt);
}

bool deleteClient(store::Store& store, const QString& clientId) {
    // The count comes first and short-circuits, so a used record is never removed; removeById then
    // reports an unknown id, and no save is scheduled for either refusal.
    if (clientUsage(store, clientId) > 0 || !removeById(store.recordSet().clients, clientId)) return false;
    store.scheduleSave();
    return true;
}

bool deleteParty(store::Store& store, const QString& partyId) {
    if (partyUsage(store, partyId) > 0 || !removeById(store.recordSet().parties, partyId)) return false;
    store.scheduleSave();
    return true;
}

bool deleteCourt(store::Store& store, const QString& courtId) {
    if (courtUsage(store, courtId) > 0 || !removeById(store.recordSet().courts, courtId)) return false;
    store.scheduleSave();
    return true;
}

// The pointer leads into the store's list, or is null for an unknown id. Do not keep it across an
// upsert or delete, which may move the records.
const store::Client* findClient(const store::Store& store, const QString& clientId) {
    return findById(store.recordSet().clients, clientId);
}

const store::Party* findParty(const store::Store& store, const QString& partyId) {
    return findById(store.recordSet().parties, partyId);
}

const store::Court* findCourt(const store::Store& store, const QString& courtId) {
    return findById(store.recordSet().courts, courtId);
}

}  // namespace casevane::practice
