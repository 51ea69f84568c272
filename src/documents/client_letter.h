#pragma once

// A printable letter to the client of a matter: the firm's header, the date,
// the client's name and address, a bold subject naming the matter, the body.

#include "documents/papers.h"

namespace casevane::documents {

Paper clientLetterHtml(const store::Case& matter, const QString& subject, const QString& body,
                       const PaperContext& context);

void printClientLetter(const store::Store& store, const store::Case& matter, const QString& subject,
                       const QString& body);

}  // namespace casevane::documents
