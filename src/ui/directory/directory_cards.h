#pragma once

// The cards of the four directory pages. Each card's pencil (shown while the
// pointer is over it) calls edit; a party's case buttons call openCase.

#include "store/records.h"
#include "ui/kit/card.h"

#include <functional>

namespace casevane::store {
class Store;
}

namespace casevane::ui {

using EditCallback = std::function<void()>;
using OpenCaseCallback = std::function<void(const QString& caseId)>;

kit::Card* clientCard(const store::Store& store, const store::Client& client, const EditCallback& edit);
kit::Card* partyCard(const store::Store& store, const store::Party& party, const EditCallback& edit,
                     const OpenCaseCallback& openCase);
kit::Card* courtCard(const store::Store& store, const store::Court& court, const EditCallback& edit);
// isDefault: the advocate is the one defaultAdvocate gives, flagged or not.
kit::Card* advocateCard(const store::Advocate& advocate, bool isDefault, const EditCallback& edit);

// " case" with its "s" unless exactly one, after the number.
QString caseCount(int n);

}  // namespace casevane::ui
