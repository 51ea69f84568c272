#pragma once

#include <QString>

class QWebEnginePage;
class QWebEngineProfile;
class QObject;

namespace casevane::documents {

// The browser profile every printed paper is loaded in: off the record (no
// cookies, cache or history on disk) and with an interceptor that lets only
// the document itself and its inline data through, so a paper never reaches
// the network or other local files. Created on first use, lives for the run.
QWebEngineProfile* printProfile();

// A page in the print profile with JavaScript off and remote access off.
QWebEnginePage* newPrintPage(QObject* parent);

// Loads a whole HTML document into the page. Documents past the size a data
// address may carry go through a temporary file that only this load may read;
// the file lives as long as `owner`.
void loadPrintDocument(QWebEnginePage* page, const QString& html, QObject* owner);

}  // namespace casevane::documents
