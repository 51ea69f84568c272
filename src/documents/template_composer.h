#pragma once

// The rules of the template composer that need no screen: how a page starts,
// when a draft left by an earlier session is offered, how a composed page becomes
// a user template, and how a Word file is taken in. The composer dialog and
// `casevane-cli import_template` both build on these, so an imported file ends
// up exactly as if it had been uploaded and saved by hand.

#include "documents/template_catalogue.h"
#include "host/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace casevane::documents {

// "Civil", "Criminal", "High Court", "Family", "Miscellaneous"; a new page starts
// with the first.
const QStringList& templateCategories();

// The page of a composer that has nothing yet.
QString blankComposerPage();

// A title split at its final parenthetical ("(…)" with no ")" inside, blanks
// allowed after it): the name before it and the text inside, both trimmed.
// Without one the name is the whole (trimmed) title and there is no category.
struct SplitTitle {
    QString name;
    std::optional<QString> category;
};
SplitTitle splitTitle(const QString& title);

// The name in lower case, every run of characters other than a-z and 0-9 made
// one "-", without leading or trailing "-", cut to 24 characters; "doc" when
// nothing is left. Names exported pages and new template ids.
QString titleSlug(const QString& name);

// The slug, "-" and the last four base-36 digits of the time in milliseconds.
// When a user template already has that id the time is stepped on by a
// millisecond until it is free, so a new template never replaces another.
QString newTemplateId(const QString& name, qint64 msecsSinceEpoch);

// "<trimmed name> (<category>)".
QString savedTemplateTitle(const QString& name, const QString& category);

// What a custom field name keeps of the typed text: ASCII letters and digits.
QString customFieldName(const QString& typed);

// How the composer starts: the name and category from the given title (else the
// edited template's title), split at its final parenthetical, the category
// "Civil" when it has none; the page from the given HTML, else the edited
// template's, else a blank page. The page is sanitised.
struct ComposerStart {
    QString name;
    QString category;
    QString html;
};
ComposerStart composerStart(const TemplateDef* edited, const QString& givenHtml, const QString& givenTitle);

// ---- drafts ------------------------------------------------------------------

// The preference key of a page's draft: "composer.draft." + the template id, or
// "new" for a page that is not an existing template.
QString composerDraftKey(const QString& templateId);

struct ComposerDraft {
    QString title;
    QString cat;
    QString html;
};
// The stored form, JSON text of {"title","cat","html"}.
QString composerDraftJson(const ComposerDraft& draft);
// Nothing when the text is not such an object.
std::optional<ComposerDraft> parseComposerDraft(const QString& text);

// The draft worth offering to restore: one that parses, whose page is not
// empty, differs from the page the composer starts with and still has text once
// the markup is taken away.
std::optional<ComposerDraft> offeredDraft(const std::optional<QString>& stored, const QString& startHtml);

// ---- saving ------------------------------------------------------------------

inline constexpr const char* kNameMissing = "Give the template a name.";

// The definition "Save as template" writes: the edited id (else a new one from
// the name), the saved title, one field per {tag} of the page with its label,
// an empty sample and the page itself. A blank name is refused.
Result<TemplateDef> composedTemplate(const QString& editedId, const QString& name, const QString& category,
                                     const QString& html);

// ---- Word files --------------------------------------------------------------

inline constexpr const char* kNotAWordFile = "Please choose a Word .docx file.";
inline constexpr const char* kUnreadableWordFile = "Could not read that .docx. Make sure it's a valid Word file.";

// Whether a file name ends in ".docx", in any letter case.
bool isWordFileName(const QString& fileName);
// The file name (without folders) without its ".docx" ending.
QString wordFileTitle(const QString& path);

// The page a Word package opens as: its converted body, sanitised, or a blank
// page when the conversion gives nothing. The error is the conversion's own.
Result<QString> composerPageFromWord(const QByteArray& docx);

// Reads and converts a chosen Word file for the composer; the errors are the
// texts the user sees ("Please choose …", "Could not read …"). Safe to run on the
// host worker.
Result<QString> composerPageFromWordFile(const QString& path);

}  // namespace casevane::documents
