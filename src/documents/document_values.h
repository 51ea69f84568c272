#pragma once

// The values a document is filled with.

#include "store/records.h"
#include "store/store.h"

namespace casevane::documents {

// advocateName, firmName (its firm, else its name), enrollmentNo, advocateAddress,
// advocateMobile, advocateEmail of the matter's advocate (advocateOf), or of the
// default advocate without a matter; all empty when there is no advocate.
store::TextMap advocateProfileValues(const store::Store& store, const store::Case* matter = nullptr);

// caseNo, caseYear, clientName, clientMobile, clientEmail, clientAddress, court,
// status and today ("05 March 2026").
store::TextMap matterValues(const store::Case& matter);

// Later maps win on equal names; new names are appended.
void overlay(store::TextMap& into, const store::TextMap& from);

// The three layers of a document generated from a matter: matter values, its
// advocate, then the particulars.
store::TextMap generationValues(const store::Store& store, const store::Case& matter,
                                const store::TextMap& particulars);

}  // namespace casevane::documents
