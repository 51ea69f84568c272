#pragma once

// Everything that differs between the four directories (clients, parties,
// courts, advocates), in one table: the words of the page and the editor, the
// editor's fields, how a record becomes field values and back, its usage, the
// delete refusal and question, and its card. Pages and the editor hold no
// per-kind switches of their own.

#include "practice/directory_rows.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/variant.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace casevane::store {
class Store;
struct RecordSet;
}  // namespace casevane::store

namespace casevane::ui {

namespace kit {
class Card;
}

using practice::DirectoryKind;

// A record as the editor shows it: field key → text ("true"/"" for a tick).
using FieldValues = QMap<QString, QString>;

// What a card can do: open the editor on its record, open a case it lists.
struct CardActions {
    std::function<void()> edit;
    std::function<void(const QString& caseId)> openCase;
};

struct DirectoryKindOps {
    QString pageId;       // "clients"
    QString title;        // "Clients"
    QString singular;     // "Client"
    QString placeholder;  // of the search field
    QString emptyText;
    int cardColumns;
    int editorWidth;
    kit::Variant accent;  // the "New …" and "Save" buttons
    QList<kit::FormField> fields;

    // The line under the page title, always of the total count.
    std::function<QString(int count)> subtitle;
    // The stored record as field values; nothing when no record has the id.
    std::function<std::optional<FieldValues>(const store::Store&, const QString& id)> load;
    // A new record's values.
    FieldValues blank;
    // Stores the values: on the record with the id, or on a new one when none
    // has it. Fields the editor does not show keep what the record holds.
    std::function<void(store::Store&, const QString& id, const FieldValues&)> save;
    std::function<int(const store::Store&, const QString& id)> usage;
    std::function<QString(int usage)> refusal;
    QString question;
    // Deletes the record; false when refused or gone.
    std::function<bool(store::Store&, const QString& id)> remove;
    // The card of one row of the page, and a text that changes whenever what
    // that card shows changes (so a redraw keeps the cards that stay the same).
    std::function<kit::Card*(const store::RecordSet&, const practice::DirectoryRow&, const CardActions&)> card;
    std::function<QString(const store::RecordSet&, const practice::DirectoryRow&)> stamp;
};

const DirectoryKindOps& directoryOps(DirectoryKind kind);

// "clients" → Clients and so on; Clients for any other id.
DirectoryKind directoryKindOf(const QString& pageId);

}  // namespace casevane::ui
