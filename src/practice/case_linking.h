#pragma once

// Linking a case's typed text to the directories, and the linking actions of
// the case editor. The actions change only the case being edited (it is stored
// with the editor's Save); linkCaseToDirectories may add directory records.

#include "store/records.h"
#include "store/store.h"

#include <optional>

namespace casevane::practice {

// Before a case from the editor is stored: finds or makes the client (by
// clientId, else by name in any letter case), the court likewise, and a party
// for every filled, unlinked role (by short name or whole description), and
// sets clientId, courtId and partyLinks (present even when empty).
void linkCaseToDirectories(store::Store& store, store::Case& c);

// Picking a saved client copies its name, mobile, email and address into the
// case and links it; nullptr ("none") removes the link and keeps the text.
void pickClient(store::Case& c, const store::Client* client);

// Typing a client name or a court: sets the text and links the first record
// whose name matches in any letter case, or removes the link.
void typeClientName(const store::Store& store, store::Case& c, const QString& name);
void typeCourt(const store::Store& store, store::Case& c, const QString& court);

// Picking a saved party for a role: the role's text becomes the party's
// description (its name when that is empty) and the role is linked to it.
void pickParty(store::Case& c, const QString& roleKey, const store::Party& party);

// Saves a role's text as a reusable party: updates the linked party's name and
// description, or makes a new one; stores it (upsertParty), saves at once and
// links the role. Returns the message for the editor, "Saved to parties: " +
// short name + " (" + role label + ")", or nothing when the role's text is blank.
std::optional<QString> saveRoleAsParty(store::Store& store, store::Case& c, const QString& roleKey);

}  // namespace casevane::practice
