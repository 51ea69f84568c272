/*
 * Gathers what the papers need from settings, store, clock and catalogue into one value, and holds
 * the fallback rules for the name printed on them.
 */
#include "documents/papers_context.h"

#include "documents/template_catalogue.h"
#include "format/dates.h"
#include "practice/advocates.h"
#include "practice/template_titles.h"

namespace casevane::documents {

QString PaperContext::firmOrAdvocate() const {
    const QString name = firmElseAdvocate();
    return name.isEmpty() ? QStringLiteral("Advocate") : name;
}

QString PaperContext::firmElseAdvocate() const { return advocate.firm.isEmpty() ? advocate.name : advocate.firm; }

QString PaperContext::advocateElseFirm() const { return advocate.name.isEmpty() ? advocate.firm : advocate.name; }

PaperContext currentPaperContext(const store::Store& store) {
    PaperContext context;
    context.settings = store::readSettings();
    // Without a default advocate the fields keep their initial values, and the name fallbacks deal
    // with that.
    if (const store::Advocate* advocate = practice::defaultAdvocate(store)) context.advocate = *advocate;
    context.today = format::longDate();
    // Captures nothing, so the context can outlive this call.
    context.typeTitle = [](const QString& docType) { return practice::shortTitle(findTemplate(docType).title); };
    return context;
}

}  // namespace casevane::documents
