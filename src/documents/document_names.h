#pragma once

// Names and folders of saved documents.

#include <QString>

namespace casevane::documents {

// Runs of white space (tabs and line breaks included) become one blank, the
// other characters no file name may hold "_" (control characters among them);
// trimmed, at most 80 characters.
QString sanitizeName(const QString& text);

// The short title of the template ("Bail Petition").
QString documentLabel(const QString& templateId);

// The subfolder for a folder mode: "case" → "1234 of 2026", "client" → the client,
// "client-case" → both joined with "/", anything else → "" (straight into the
// save folder).
QString documentFolderFor(const QString& folderMode, const QString& caseNo, const QString& year,
                          const QString& clientName);
// The same with the folder mode of the current settings.
QString documentFolder(const QString& caseNo, const QString& year, const QString& clientName);

// "1234 Test Client - Bail Petition.docx" with "clientAndCase" and a client,
// else "1234 - Bail Petition.docx"; "draft" stands for a missing case number.
QString documentFileNameFor(const QString& fileNaming, const QString& caseNo, const QString& clientName,
                            const QString& templateId);
QString documentFileName(const QString& caseNo, const QString& clientName, const QString& templateId);

// The last segment of a path split at "\" or "/", or `fallback` when it is empty.
QString lastPathSegment(const QString& path, const QString& fallback);

}  // namespace casevane::documents
