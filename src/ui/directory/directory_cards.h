#pragma once

// The cards of the four directory pages, drawn from a record and its page row
// (usage, linked cases, the default advocate). Each card's pencil (shown while
// the pointer is over it) calls actions.edit; a party's case buttons call
// actions.openCase.

#include "practice/directory_rows.h"
#include "store/records.h"
#include "ui/directory/directory_kind.h"
#include "ui/kit/card.h"

namespace casevane::ui {

kit::Card* clientCard(const store::Client& client, const practice::DirectoryRow& row, const CardActions& actions);
kit::Card* partyCard(const store::Party& party, const practice::DirectoryRow& row, const CardActions& actions);
kit::Card* courtCard(const store::Court& court, const practice::DirectoryRow& row, const CardActions& actions);
kit::Card* advocateCard(const store::Advocate& advocate, const practice::DirectoryRow& row,
                        const CardActions& actions);

// " case" with its "s" unless exactly one, after the number.
QString caseCount(int n);

}  // namespace casevane::ui
