#pragma once

// Small matters and a fixed context for the printed-paper tests: every paper is
// a pure function of these, so the tests need no store, catalogue or clock.

#include "documents/papers_context.h"
#include "store/records.h"

namespace casevane::test {

inline documents::PaperContext paperContext(bool letterhead = true) {
    documents::PaperContext context;
    context.settings.letterhead = letterhead;
    context.advocate.name = QStringLiteral("Asha Rao");
    context.advocate.firm = QStringLiteral("Rao & Associates");
    context.advocate.enrollmentNo = QStringLiteral("MAH/123/2010");
    context.advocate.address = QStringLiteral("12 Court Road, Pune");
    context.advocate.mobile = QStringLiteral("9876543210");
    context.advocate.email = QStringLiteral("asha@example.in");
    context.today = QStringLiteral("05 March 2026");
    context.typeTitle = [](const QString& docType) {
        return docType == QLatin1String("bail") ? QStringLiteral("Bail Petition") : QStringLiteral("Suit");
    };
    return context;
}

inline store::Case matter() {
    store::Case c;
    c.id = QStringLiteral("c1");
    c.caseNo = QStringLiteral("412");
    c.year = QStringLiteral("2025");
    c.docType = QStringLiteral("bail");
    c.court = QStringLiteral("Court of Sessions, Pune");
    c.clientName = QStringLiteral("Ramesh Kumar");
    c.clientAddress = QStringLiteral("Flat 4\nShivaji Nagar");
    c.clientMobile = QStringLiteral("9000000001");
    return c;
}

// A matter with nothing but defaults: no number, court, parties or client.
inline store::Case bareMatter() {
    store::Case c;
    c.id = QStringLiteral("c2");
    return c;
}

}  // namespace casevane::test
