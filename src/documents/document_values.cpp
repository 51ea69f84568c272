/*
 * Gathers the named values that fill a document. Matter fields and advocate fields are built as
 * separate maps, and generationValues lays them over each other with the particulars on top.
 */
#include "documents/document_values.h"

#include "format/dates.h"
#include "practice/advocates.h"

namespace casevane::documents {

store::TextMap advocateProfileValues(const store::Store& store, const store::Case* matter) {
    const store::Advocate* advocate =
        matter ? practice::advocateOf(store, *matter) : practice::defaultAdvocate(store);
    // An empty record stands in when no advocate is found, so the same six names are still set,
    // with empty values. It must outlive the reference a, which may be bound to it.
    const store::Advocate none;
    const store::Advocate& a = advocate ? *advocate : none;
    store::TextMap values;
    values.set(QStringLiteral("advocateName"), a.name);
    values.set(QStringLiteral("firmName"), a.firm.isEmpty() ? a.name : a.firm);
    values.set(QStringLiteral("enrollmentNo"), a.enrollmentNo);
    values.set(QStringLiteral("advocateAddress"), a.address);
    values.set(QStringLiteral("advocateMobile"), a.mobile);
    values.set(QStringLiteral("advocateEmail"), a.email);
    return values;
}

store::TextMap matterValues(const store::Case& matter) {
    store::TextMap values;
    values.set(QStringLiteral("caseNo"), matter.caseNo);
    values.set(QStringLiteral("caseYear"), matter.year);
    values.set(QStringLiteral("clientName"), matter.clientName);
    values.set(QStringLiteral("clientMobile"), matter.clientMobile);
    values.set(QStringLiteral("clientEmail"), matter.clientEmail);
    values.set(QStringLiteral("clientAddress"), matter.clientAddress);
    values.set(QStringLiteral("court"), matter.court);
    values.set(QStringLiteral("status"), matter.status);
    values.set(QStringLiteral("today"), format::longDate());
    return values;
}

void overlay(store::TextMap& into, const store::TextMap& from) {
    for (const auto& [name, value] : from) into.set(name, value);
}

store::TextMap generationValues(const store::Store& store, const store::Case& matter,
                                const store::TextMap& particulars) {
    store::TextMap values = matterValues(matter);
    // The order decides who wins: a particular named "court" replaces the court of the matter.
    // overlay does not test for empty values, so these are passed on as well.
    overlay(values, advocateProfileValues(store, &matter));
    overlay(values, particulars);
    return values;
}

}  // namespace casevane::documents
