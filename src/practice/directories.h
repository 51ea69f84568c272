#pragma once

// The client, party and court directories: new records, storing, usage by cases
// and refused deletes. Advocates, with their default-advocate rule, are in
// advocates.h.

#include "store/records.h"
#include "store/store.h"

namespace casevane::practice {

store::Client newClient();
store::Party newParty();
store::Court newCourt();

// Replace the record with the same id in place, or put it first; scheduleSave.
void upsertClient(store::Store& store, const store::Client& client);
void upsertParty(store::Store& store, const store::Party& party);
void upsertCourt(store::Store& store, const store::Court& court);

// Whether a case uses a directory record.
bool caseUsesClient(const store::Case& c, const store::Client& client);
bool caseUsesParty(const store::Case& c, const store::Party& party);
bool caseUsesCourt(const store::Case& c, const store::Court& court);

// The cases that use the record, in list order.
QList<store::Case> casesOfClient(const store::Store& store, const store::Client& client);
QList<store::Case> casesOfParty(const store::Store& store, const store::Party& party);
QList<store::Case> casesOfCourt(const store::Store& store, const store::Court& court);

// The number of cases that use the record with the id; 0 when there is none.
int clientUsage(const store::Store& store, const QString& clientId);
int partyUsage(const store::Store& store, const QString& partyId);
int courtUsage(const store::Store& store, const QString& courtId);

// Refused (false, nothing changes) while a case uses the record or when no
// record has the id; otherwise removes it, scheduleSave, true.
bool deleteClient(store::Store& store, const QString& clientId);
bool deleteParty(store::Store& store, const QString& partyId);
bool deleteCourt(store::Store& store, const QString& courtId);

const store::Client* findClient(const store::Store& store, const QString& clientId);
const store::Party* findParty(const store::Store& store, const QString& partyId);
const store::Court* findCourt(const store::Store& store, const QString& courtId);

}  // namespace casevane::practice
