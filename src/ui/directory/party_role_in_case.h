#pragma once

#include "store/records.h"

namespace casevane::ui {

// The role a party plays in a case, as its card shows it: the role of the first
// party-role field linked to it; else of the first particular whose text holds
// its name; "Party" for any other field or no match.
QString partyRoleInCase(const store::Case& record, const store::Party& party);

}  // namespace casevane::ui
