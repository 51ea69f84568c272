#pragma once

// Generating documents: from a matter (the case editor's Generate), without one
// (Quick Generate), and attaching a quick-generated file to a matter afterwards.

#include "host/result.h"
#include "store/records.h"
#include "store/store.h"

#include <optional>

namespace casevane::documents {

// Renders the template with the matter's values, saves the file, writes its soft
// copy, records the document entry and a "Generated " history line on the matter
// (the caller's working copy is updated in place), stores the matter and waits
// for the save. Returns the saved file's path. On any failure before the file is
// saved nothing is recorded.
Result<QString> generateFromMatter(store::Store& store, store::Case& matter, const QString& templateId,
                                   const store::TextMap& particulars);

// The default advocate's values, today, then the entered values; rendered and
// saved under the entered caseNo, caseYear and clientName. Nothing is recorded.
Result<QString> quickGenerate(const store::Store& store, const QString& templateId,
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
