#pragma once

// Generating documents: from a matter (the case editor's Generate), without one
// (Quick Generate), and attaching a quick-generated file to a matter afterwards.
// Rendering and saving run on the host worker; the interface thread only
// gathers the values before and records the result after.

#include "host/result.h"
#include "store/records.h"
#include "store/store.h"

#include <QFuture>

#include <optional>

namespace casevane::documents {

// What generating from a matter gives back.
struct Generated {
    QString path;  // the saved file
    // The matter as stored, with its new document entry and history line;
    // nothing when it was deleted while the file was being written (the file
    // stays where it was saved; the matter does not come back).
    std::optional<store::Case> matter;
};

// What the status strip says when the matter went while its file was written.
QString caseGoneMessage(const QString& path);

// The result of recording a finished file on a matter: the stored matter
// (saving the store at once) or, when it is gone, nothing beside the path.
Result<Generated> recordedOn(store::Store& store, const store::Case* recorded, const QString& path);

// Renders the template with the matter's values, saves the file and writes its
// soft copy on the host worker; then, back on the store's thread, records the
// document entry and a "Generated " history line on the matter as stored by
// then (Store::changeCase) and saves the store at once. On any failure before
// the file is saved nothing is recorded.
QFuture<Result<Generated>> generateFromMatter(store::Store& store, const store::Case& matter,
                                              const QString& templateId, const store::TextMap& particulars);

// The default advocate's values, today, then the entered values; rendered and
// saved under the entered caseNo, caseYear and clientName. Nothing is recorded.
QFuture<Result<QString>> quickGenerate(const store::Store& store, const QString& templateId,
                                       const store::TextMap& values);

// Puts an entry for an already saved file (without soft copy) on the stored
// matter, with an "Attached " history line, and saves at once. Returns the status
// text "Attached to case " + its number (its client name without one), or
// nothing when the matter is gone.
std::optional<QString> attachToMatter(store::Store& store, const QString& caseId, const QString& path,
                                      const QString& templateId);

// How a matter is offered for attaching: its case number (or "(no number)"),
// " · " and its client name (or "—").
QString attachChoiceLabel(const store::Case& matter);

}  // namespace casevane::documents
