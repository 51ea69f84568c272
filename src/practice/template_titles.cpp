/*
 * Resolves a document type id to a title through a replaceable lookup, then the built-in titles,
 * then the bail title, so templateTitle has an answer for unknown ids too. The type word is cut
 * from that title, and TypeWords caches it per id. The lookup is shared by the whole process and
 * guarded by one mutex.
 */
#include "practice/template_titles.h"

#include <mutex>

namespace casevane::practice {

namespace {

std::mutex& lookupMutex() {
    static std::mutex m;
    return m;
}

TemplateTitleLookup& registered() {
    static TemplateTitleLookup lookup;
    return lookup;
}

}  // namespace

void setTemplateTitleLookup(TemplateTitleLookup lookup) {
    std::lock_guard lock(lookupMutex());
    registered() = std::move(lookup);
}

std::optional<QString> builtinTemplateTitle(const QString& docType) {
    if (docType == QLatin1String("bail")) return QStringLiteral("Bail Petition (u/s 439 Cr.P.C.)");
    if (docType == QLatin1String("declaration")) return QStringLiteral("Suit for Declaration (Plaint, O.7 R.1 CPC)");
    if (docType == QLatin1String("partition")) return QStringLiteral("Suit for Partition (Plaint, O.7 R.1 CPC)");
    if (docType == QLatin1String("divorce")) return QStringLiteral("Divorce Petition \u2014 Cruelty (O.P., HMA s.13)");
    if (docType == QLatin1String("complaint")) return QStringLiteral("Private Complaint (u/s 200 Cr.P.C.)");
    return std::nullopt;
}

QString templateTitle(const QString& docType) {
    TemplateTitleLookup lookup;
    {
        // The lookup is copied under the lock and called after it is released, so a slow lookup
        // holds nobody up and one that itself asks for a title does not deadlock.
        std::lock_guard lock(lookupMutex());
        lookup = registered();
    }
    if (lookup) {
        if (auto title = lookup(docType)) return *title;
    }
    if (auto title = builtinTemplateTitle(docType)) return *title;
    // Dereferenced unchecked, which relies on "bail" staying among the built-in titles.
    return *builtinTemplateTitle(QStringLiteral("bail"));
}

QString shortTitle(const QString& title) {
    if (!title.endsWith(QLatin1Char(')'))) return title;
    const qsizetype open = title.indexOf(QLatin1Char('('));
    if (open < 0) return title;
    // For "Suit for Partition (Plaint, O.7 R.1 CPC)" the bracket is at 19 and the blank before it
    // moves end to 18, leaving "Suit for Partition".
    qsizetype end = open;
    while (end > 0 && title[end - 1].isSpace()) --end;
    return title.left(end);
}

QString typeWord(const QString& docType) {
    // A user's title may start with blanks; the word is the first one after them.
    const QString title = templateTitle(docType).trimmed();
    const qsizetype blank = title.indexOf(QLatin1Char(' '));
    return blank < 0 ? title : title.left(blank);
}

const QString& TypeWords::of(const QString& docType) {
    auto it = m_words.find(docType);
    if (it == m_words.end()) it = m_words.insert(docType, typeWord(docType));
    // The reference points into the hash, so use or copy it before asking for another type, whose
    // insertion may move the entries.
    return *it;
}

}  // namespace casevane::practice
