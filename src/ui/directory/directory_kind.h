#pragma once

#include <QString>

namespace casevane::ui {

// The four directories of the "Masters" menu.
enum class DirectoryKind { Clients, Parties, Courts, Advocates };

// "clients" → Clients and so on; Clients for any other id.
DirectoryKind directoryKindOf(const QString& pageId);

// The words each directory page and editor uses.
struct DirectoryWords {
    QString pageId;
    QString title;        // "Clients"
    QString singular;     // "Client"
    QString placeholder;  // of the search field
    QString emptyText;
    int cardColumns;
    int editorWidth;
};

const DirectoryWords& directoryWords(DirectoryKind kind);

// The line under the page title: always the total count.
QString directorySubtitle(DirectoryKind kind, int count);

// Blank query: everything. Otherwise the fields joined by single blanks and
// lower-cased must contain the query lower-cased exactly as typed (not trimmed).
bool matchesDirectorySearch(const QStringList& fields, const QString& query);

}  // namespace casevane::ui
