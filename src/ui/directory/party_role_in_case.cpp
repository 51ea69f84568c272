/*
 * Finds the role label for a party in one case, trying the explicit links before searching the
 * text.
 */
#include "ui/directory/party_role_in_case.h"

#include "practice/party_roles.h"

namespace casevane::ui {

namespace {

QString labelOr(const QString& key) {
    const QString label = practice::partyRoleLabel(key);
    return label.isEmpty() ? QStringLiteral("Party") : label;
}

}  // namespace

QString partyRoleInCase(const store::Case& record, const store::Party& party) {
    if (record.partyLinks) {
        for (const practice::PartyRole& role : practice::partyRoles())
            if (record.partyLinks->find(role.key) == party.id) return role.label;
    }
    // Every string contains the empty string, so without this check an unnamed party would take
    // the first particular's role.
    if (!party.name.isEmpty()) {
        for (const auto& [key, value] : record.parties)
            if (value.contains(party.name)) return labelOr(key);
    }
    return QStringLiteral("Party");
}

}  // namespace casevane::ui
