/*
 * Computes the chips, rows and headings from the lists passed in and keeps no state, so each
 * change of search or filter needs a new call to templateList. User templates are first counted by
 * category, because the counts decide whether the requested filter still applies. Rows are then
 * picked by filter and search together, and the built-ins follow only when no category is chosen.
 */
#include "documents/template_list.h"

#include "documents/template_composer.h"

#include <QMap>
#include <QSet>

namespace casevane::documents {

namespace {

const QString& otherCategory() {
    static const QString other = QStringLiteral("Other");
    return other;
}

// The query must arrive trimmed and in lower case, as templateList prepares it, because only the
// template's text is lowered here.
bool matchesSearch(const TemplateDef& def, const QString& query) {
    if (query.isEmpty()) return true;
    const QString text = def.title + QLatin1Char(' ') + def.categoryName.value_or(QString()) + QLatin1Char(' ') +
                         def.attribution.value_or(QString());
    return text.toLower().contains(query);
}

QString fieldCount(const TemplateDef& def) {
    return QString::number(def.fields.size()) + QStringLiteral(" fields");
}

}  // namespace

QString templateCategory(const TemplateDef& def) {
    const QString named = def.categoryName.value_or(QString()).trimmed();
    if (!named.isEmpty()) return named;
    // Parentheses with nothing inside count as no category, so "Deed ()" falls under "Other".
    return splitTitle(def.title).category.value_or(otherCategory());
}

TemplateList templateList(const QList<TemplateDef>& user, const QList<TemplateDef>& all, const QString& search,
                          const QString& filter) {
    const QString query = search.trimmed().toLower();
    const QString everything = QString::fromLatin1(kAllCategories);

    // QMap keeps the categories sorted by their text.
    QMap<QString, int> counts;
    for (const TemplateDef& def : user) ++counts[templateCategory(def)];

    TemplateList list;
    // A category whose last template is gone has no count, so the filter falls back to "All"
    // instead of leaving an empty list.
    list.filter = counts.contains(filter) ? filter : everything;
    if (!user.isEmpty()) {
        list.chips.append({everything, everything});
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            list.chips.append({it.key(), it.key() + QStringLiteral(" (") + QString::number(it.value()) + QLatin1Char(')')});
    }

    QSet<QString> userIds;
    for (const TemplateDef& def : user) {
        userIds.insert(def.id);
        const QString category = templateCategory(def);
        if (!matchesSearch(def, query) || (list.filter != everything && category != list.filter)) continue;
        // "Other" is left out of the detail: such a row reads "3 fields", a civil one "Civil · 3
        // fields".
        QString detail = category == otherCategory() ? QString() : category + QStringLiteral(" · ");
        detail += fieldCount(def);
        if (def.isHtml()) detail += QStringLiteral(" · editor");
        list.mine.append({def.id, def.title, def.source.value_or(QString()) == QLatin1String("library"), detail});
    }
    // This counts the rows shown, unlike the chips: with one match among three civil templates the
    // heading says (1) and the chip "Civil (3)".
    list.mineHeading = QStringLiteral("My templates (") + QString::number(list.mine.size()) + QLatin1Char(')');
    if (list.mine.isEmpty()) {
        // A category filter in effect has at least one template, so no rows with an empty query
        // means the user has no templates at all.
        list.mineEmpty = QStringLiteral("No custom templates") +
                         (query.isEmpty() ? QStringLiteral(" yet — click “Add template”") : QStringLiteral(" match your search")) +
                         QLatin1Char('.');
    }

    list.showBuiltins = list.filter == everything;
    if (list.showBuiltins) {
        for (const TemplateDef& def : all) {
            // `all` contains the user's templates as well; skipping their ids keeps them from
            // being listed twice.
            if (userIds.contains(def.id) || !matchesSearch(def, query)) continue;
            list.builtins.append({def.id, def.title, false, fieldCount(def) + QStringLiteral(" · built-in")});
        }
        list.builtinHeading =
            QStringLiteral("Built-in templates (") + QString::number(list.builtins.size()) + QLatin1Char(')');
    }
    return list;
}

}  // namespace casevane::documents
