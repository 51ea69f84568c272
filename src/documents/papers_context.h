#pragma once

#include "store/records.h"
#include "store/settings.h"

#include <QString>

#include <functional>

namespace casevane::store {
class Store;
}

namespace casevane::documents {

// Everything a printed paper takes from outside the matter itself. Papers are
// pure functions of the matter and this context, so what they print can be
// checked without a store, a catalogue or a clock.
struct PaperContext {
    store::Settings settings;
    // The default advocate: the firm and signatory of every printed paper,
    // whoever is on record for the matter. Empty when the firm has none.
    store::Advocate advocate;
    // Today as papers write it ("05 March 2026").
    QString today;
    // The short title of a matter's document type ("Bail Petition").
    std::function<QString(const QString& docType)> typeTitle;

    QString shortTitleOf(const QString& docType) const { return typeTitle ? typeTitle(docType) : QString(); }

    // The firm name, else the advocate name, else "Advocate" (letterheads, file cover).
    QString firmOrAdvocate() const;
    // The firm name, else the advocate name (receipt and bill signatures).
    QString firmElseAdvocate() const;
    // The advocate name, else the firm name (signatures on matter papers).
    QString advocateElseFirm() const;
};

// The context of this moment: settings read afresh, the store's default
// advocate, today's long date and the catalogue's short titles.
PaperContext currentPaperContext(const store::Store& store);

}  // namespace casevane::documents
