#pragma once

// The titles of document types as the practice rules need them (matter lines of
// bills and messages, type words on lists). The template catalogue lives in the
// document layer, above this one, so it registers a lookup at start-up; until
// then (and for the command-line tools that never load it) the titles of the
// built-in templates stand in.

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace casevane::practice {

// Returns the title of a document type id, or nothing when the id is unknown.
using TemplateTitleLookup = std::function<std::optional<QString>(const QString& docType)>;

// Installs the catalogue's lookup; an empty function goes back to the built-in
// titles alone.
void setTemplateTitleLookup(TemplateTitleLookup lookup);

// The title of a document type: the registered lookup, else the built-in
// titles; an id nobody knows is treated as the first built-in template (bail).
QString templateTitle(const QString& docType);

// The built-in titles alone (nothing for other ids).
std::optional<QString> builtinTemplateTitle(const QString& docType);

// The title without its trailing parenthetical: when it ends with ")",
// everything from the first "(" and the blanks before it is dropped.
// "Bail Petition (u/s 439 Cr.P.C.)" → "Bail Petition".
QString shortTitle(const QString& title);

// The type word of a case's kind, its short label on lists, search results and
// buttons: the first word of its template's title (up to the first blank, any
// leading blanks skipped): "Bail", "Suit", …
QString typeWord(const QString& docType);

// typeWord for lists over many cases: a practice has a handful of document
// types and tens of thousands of cases, so each type's word is looked up once.
class TypeWords {
public:
    const QString& of(const QString& docType);

private:
    QHash<QString, QString> m_words;
};

}  // namespace casevane::practice
