/*
 * Finds the role a party plays in a case, and reduces names to short forms and comparison keys.
 * partyRoleInCase tries the case's links by id first, then searches its party texts for the name;
 * both ways take their labels from the partyRoles table.
 */
#include "practice/party_roles.h"

#include <QRegularExpression>

namespace casevane::practice {

// The order decides which label wins when a party is linked under several roles: Plaintiff comes
// before Accused.
const QList<PartyRole>& partyRoles() {
    static const QList<PartyRole> roles = {
        {QStringLiteral("petitionerName"), QStringLiteral("Petitioner")},
        {QStringLiteral("respondentName"), QStringLiteral("Respondent")},
        {QStringLiteral("plaintiffName"), QStringLiteral("Plaintiff")},
        {QStringLiteral("defendantName"), QStringLiteral("Defendant")},
        {QStringLiteral("complainantName"), QStringLiteral("Complainant")},
        {QStringLiteral("accusedName"), QStringLiteral("Accused")},
    };
    return roles;
}

QString partyRoleLabel(const QString& key) {
    for (const auto& role : partyRoles()) {
        if (role.key == key) return role.label;
    }
    return {};
}

QString partyRoleInCase(const store::Case& record, const store::Party& party) {
    const QString other = QStringLiteral("Party");
    if (record.partyLinks) {
        for (const PartyRole& role : partyRoles())
            if (record.partyLinks->find(role.key) == party.id) return role.label;
    }
    // An empty name must be kept out, because contains() finds it in every text.
    if (!party.name.isEmpty()) {
        for (const auto& [key, value] : record.parties) {
            // The first text containing the name settles the answer, even if its key has no label;
            // later texts are not tried.
            if (!value.contains(party.name)) continue;
            const QString label = partyRoleLabel(key);
            return label.isEmpty() ? other : label;
        }
    }
    return other;
}

// "A. Kumar, Advocate" becomes "A. Kumar"; a text that begins with a separator gives an empty
// name.
QString shortName(const QString& text) {
    qsizetype end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // "\r" too: text pasted from Windows programs keeps CR LF line breaks.
        if (c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            end = i;
            break;
        }
    }
    return text.left(end).trimmed();
}

// "Sri. Ram Kumar" and "RAM KUMAR" both give "ramkumar". The pattern is anchored, so only one
// leading title goes.
QString personKey(const QString& name) {
    // Only a title followed by a blank is a title: "Sri" alone is a name.
    static const QRegularExpression title(QStringLiteral("^(?:sri\\.?|smt\\.?|m/s|kum)\\s+"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString rest = name.trimmed();
    rest.remove(title);
    QString key;
    key.reserve(rest.size());
    for (const QChar c : rest) {
        // Marks are kept because vowel signs in Indic scripts are marks, and dropping them would
        // make different names equal.
        if (c.isLetterOrNumber() || c.isMark()) key += c.toCaseFolded();
    }
    return key;
}

}  // namespace casevane::practice
