#pragma once

// What the Document Templates dialog lists for a search and a category filter:
// the category chips, the user's own templates and the built-ins. The dialog
// only draws this.

#include "documents/template_catalogue.h"

#include <QList>
#include <QString>

namespace casevane::documents {

// A user template's category: its categoryName when not blank, else the text
// inside the parentheses that end its title, else "Other".
QString templateCategory(const TemplateDef& def);

struct CategoryChip {
    QString category;  // "All" for the first chip
    QString label;     // "All", "Civil (3)"
};

struct TemplateRow {
    QString id;
    QString title;
    bool library = false;  // shows the "library" badge
    QString detail;        // "Civil · 3 fields · editor", "15 fields · built-in"
};

struct TemplateList {
    QString filter;                  // the filter in effect ("All" when the chosen one is gone)
    QList<CategoryChip> chips;       // empty when the user has no templates
    QString mineHeading;             // "My templates (N)"
    QList<TemplateRow> mine;
    QString mineEmpty;               // the text shown instead of rows when there are none
    bool showBuiltins = false;       // only under "All"
    QString builtinHeading;          // "Built-in templates (N)"
    QList<TemplateRow> builtins;
};

inline constexpr const char* kAllCategories = "All";

// `user` is the user list, `all` every template (built-ins first). The search
// looks at the title, categoryName and attribution; the chips count every user
// template whatever the search.
TemplateList templateList(const QList<TemplateDef>& user, const QList<TemplateDef>& all, const QString& search,
                          const QString& filter);

}  // namespace casevane::documents
