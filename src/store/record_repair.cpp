#include "store/record_repair.h"

#include <algorithm>

namespace casevane::store {

void normaliseRecordSet(RecordSet& records) {
    if (records.counters.receipt == 0) records.counters.receipt = 1;
    if (records.counters.bill == 0) records.counters.bill = 1;
}

QString partyShortName(const QString& value) {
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

bool linkLegacyRecords(RecordSet& records) {
    bool changed = false;
    for (Case& c : records.cases) {
        if (!c.clientId && !isBlank(c.clientName)) {
            auto it = std::find_if(records.clients.cbegin(), records.clients.cend(),
                                   [&](const Client& client) { return client.name == c.clientName; });
            if (it != records.clients.cend()) {
                c.clientId = it->id;
            } else {
                Client client{newId(), c.clientName, c.clientMobile, c.clientEmail, c.clientAddress, QString()};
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
            if (isBlank(value) || (c.partyLinks && c.partyLinks->contains(key))) continue;
            const QString shortName = partyShortName(value);
            auto it = std::find_if(records.parties.cbegin(), records.parties.cend(), [&](const Party& party) {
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
            if (!c.partyLinks) c.partyLinks = TextMap();
            c.partyLinks->set(key, partyId);
            changed = true;
        }
    }
    return changed;
}

}  // namespace casevane::store
