/*
 * Connects the free text of a case with client, court and party records, in two ways. The editor
 * actions set or clear links on the case as the user picks or types, and linkCaseToDirectories
 * later fills in what is still unlinked, making records where none match. Links are ids, while the
 * case keeps its own copy of the text, so a link can outlast the record it names. Lookups give
 * pointers into the store's lists, so ids are copied out before anything is added.
 */
#include "practice/case_linking.h"

#include "practice/directories.h"
#include "practice/party_roles.h"

namespace casevane::practice {

namespace {

// The first match in list order wins. The result points into the list and must not be used after
// the list changes.
template <typename Record>
const Record* byNameAnyCase(const QList<Record>& list, const QString& text) {
    const QString wanted = text.trimmed().toLower();
    for (const auto& r : list) {
        if (r.name.toLower() == wanted) return &r;
    }
    return nullptr;
}

void setOrClear(std::optional<QString>& link, const QString* id) {
    if (id) {
        link = *id;
    } else {
        link.reset();
    }
}

}  // namespace

void linkCaseToDirectories(store::Store& store, store::Case& c) {
    const QString clientName = c.clientName.trimmed();
    if (!clientName.isEmpty()) {
        // A case that already has a clientId is looked up by that id alone. If no record has it, a
        // new client is made from the case's fields without trying the name.
        const store::Client* found = c.clientId ? findClient(store, *c.clientId)
                                                : byNameAnyCase(store.recordSet().clients, clientName);
        QString id;
        if (found) {
            // An existing client is only linked: the mobile, email and address typed in the case
            // are not written back to it.
            id = found->id;
        } else {
            store::Client client = newClient();
            client.name = clientName;
            client.mobile = c.clientMobile;
            client.email = c.clientEmail;
            client.address = c.clientAddress;
            upsertClient(store, client);
            id = client.id;
        }
        c.clientId = id;
    }

    const QString courtName = c.court.trimmed();
    // A blank court makes no record and leaves courtId as it was.
    if (!courtName.isEmpty()) {
        const store::Court* found = c.courtId ? findCourt(store, *c.courtId)
                                              : byNameAnyCase(store.recordSet().courts, courtName);
        QString id;
        if (found) {
            id = found->id;
        } else {
            store::Court court = newCourt();
            court.name = courtName;
            upsertCourt(store, court);
            id = court.id;
        }
        c.courtId = id;
    }

    // Starts from the links the case has, so those of roles not handled below are kept.
    store::TextMap links = c.partyLinks.value_or(store::TextMap{});
    for (const auto& role : partyRoles()) {
        const QString value = c.parties.value(role.key);
        // A linked role is skipped even if its text has changed since, so a link the user chose is
        // not replaced here.
        if (value.trimmed().isEmpty() || links.contains(role.key)) continue;
        const QString name = shortName(value);
        QString id;
        for (const auto& p : store.recordSet().parties) {
            // Unlike clients and courts, parties match with exact letter case. The description is
            // compared with the whole untrimmed text, and the first party that fits either test is
            // taken.
            if (p.name == name || p.description == value) {
                id = p.id;
                break;
            }
        }
        // The search has ended by now, so adding to the parties cannot disturb a loop over them.
        if (id.isEmpty()) {
            store::Party party = newParty();
            party.name = name;
            party.description = value;
            upsertParty(store, party);
            id = party.id;
        }
        links.set(role.key, id);
    }
    c.partyLinks = links;
}

// With a client given, all its contact fields overwrite those of the case, also with empty values.
void pickClient(store::Case& c, const store::Client* client) {
    if (!client) {
        c.clientId.reset();
        return;
    }
    c.clientId = client->id;
    c.clientName = client->name;
    c.clientMobile = client->mobile;
    c.clientEmail = client->email;
    c.clientAddress = client->address;
}

void typeClientName(const store::Store& store, store::Case& c, const QString& name) {
    c.clientName = name;
    const auto* found = byNameAnyCase(store.recordSet().clients, name);
    // The link follows each edit of the text: a name that no longer matches clears it, so the case
    // does not stay tied to the client typed before.
    setOrClear(c.clientId, found ? &found->id : nullptr);
}

void typeCourt(const store::Store& store, store::Case& c, const QString& court) {
    c.court = court;
    const auto* found = byNameAnyCase(store.recordSet().courts, court);
    setOrClear(c.courtId, found ? &found->id : nullptr);
}

void pickParty(store::Case& c, const QString& roleKey, const store::Party& party) {
    // saveRoleAsParty and linkCaseToDirectories later read this text, so it must be the same
    // description they would compare or store.
    c.parties.set(roleKey, party.description.isEmpty() ? party.name : party.description);
    store::TextMap links = c.partyLinks.value_or(store::TextMap{});
    links.set(roleKey, party.id);
    c.partyLinks = links;
}

std::optional<QString> saveRoleAsParty(store::Store& store, store::Case& c, const QString& roleKey) {
    const QString value = c.parties.value(roleKey);
    if (value.trimmed().isEmpty()) return std::nullopt;
    const QString name = shortName(value);

    store::Party party;
    // Either step can come up empty: the case may have no links at all, or none for this role.
    const auto linked = c.partyLinks ? c.partyLinks->find(roleKey) : std::nullopt;
    const store::Party* existing = linked ? findParty(store, *linked) : nullptr;
    if (existing) {
        // Works on a copy so that the id and the fields not set below are kept when the record is
        // stored again.
        party = *existing;
    } else {
        // Also when the link points to a party deleted since: a fresh one.
        party = newParty();
    }
    party.name = name;
    party.description = value;
    upsertParty(store, party);
    // The party is written now, while the case waits for the editor's Save; the party therefore
    // stays even if the case's edits are dropped.
    store.save();

    store::TextMap links = c.partyLinks.value_or(store::TextMap{});
    links.set(roleKey, party.id);
    c.partyLinks = links;
    return QStringLiteral("Saved to parties: ") + name + QStringLiteral(" (") + partyRoleLabel(roleKey) +
           QLatin1Char(')');
}

}  // namespace casevane::practice
