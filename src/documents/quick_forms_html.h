#pragma once

// The text of the four quick forms (RTI application, police complaint, legal
// notice, affidavit), drawn straight to HTML from the values typed in the Quick
// Generate dialog and printed; nothing is saved.

#include "documents/papers.h"
#include "store/records.h"

namespace casevane::documents {

// The form's title and body; an unknown form id gives an empty paper.
Paper quickFormHtml(const QString& formId, const store::TextMap& values, const PaperContext& context);

// Builds the form with the context of the moment and prints it.
void printQuickForm(const store::Store& store, const QString& formId, const store::TextMap& values);

}  // namespace casevane::documents
