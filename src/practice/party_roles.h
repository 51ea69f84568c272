#pragma once

#include "store/records.h"

#include <QList>
#include <QString>

namespace casevane::practice {

// The party-role keys of a case's particulars, in the order they are linked and
// printed, with the role name shown for each.
struct PartyRole {
    QString key;    // "petitionerName", …
    QString label;  // "Petitioner", …
};

const QList<PartyRole>& partyRoles();

// The role name of a key ("" when the key is not a party role).
QString partyRoleLabel(const QString& key);

// The role a party plays in a case, as its card shows it: the role of the first
// party-role field linked to it; else of the first particular whose text holds
// its name; "Party" for any other field or no match.
QString partyRoleInCase(const store::Case& record, const store::Party& party);

// The first person named in a party or client text: the part before the first
// comma or line break, trimmed.
QString shortName(const QString& text);

// A person's name reduced for telling whether two texts name the same person:
// one leading title dropped ("Sri", "Smt." and "Kum" as the initials avatars
// drop them, and "M/s"), then its letters and digits alone, lower-case. So
// "Sri Ramesh Kumar Goud" and "ramesh kumar  goud." give the same key.
QString personKey(const QString& name);

}  // namespace casevane::practice
