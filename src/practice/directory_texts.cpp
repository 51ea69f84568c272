/*
 * Puts together the fixed English wording for refused and confirmed deletes. The refusals share
 * one helper for the count and its noun, while the advice after it differs by directory; nothing
 * here checks usage, so the caller supplies the number.
 */
#include "practice/directory_texts.h"

namespace casevane::practice {

namespace {
// 1 gives "1 case" and 3 gives "3 cases"; 0 would read "0 case", so callers pass a count above 0.
QString cases(int n) {
    return QString::number(n) + (n > 1 ? QStringLiteral(" cases") : QStringLiteral(" case"));
}
}  // namespace

QString clientDeleteRefusal(int n) {
    return QStringLiteral("This client is linked to ") + cases(n) +
           QStringLiteral(" and cannot be deleted. Reassign or remove the link on those cases first.");
}

QString partyDeleteRefusal(int n) {
    return QStringLiteral("This party is linked to ") + cases(n) +
           QStringLiteral(" and cannot be deleted. Remove the link on those cases first.");
}

QString courtDeleteRefusal(int n) {
    return QStringLiteral("This court is linked to ") + cases(n) + QStringLiteral(" and cannot be deleted.");
}

QString advocateDeleteRefusal(int n) {
    return QStringLiteral("This advocate is on record for ") + cases(n) +
           QStringLiteral(" and cannot be deleted. Reassign those cases first.");
}

QString clientDeleteQuestion() { return QStringLiteral("Delete this client?"); }
QString partyDeleteQuestion() { return QStringLiteral("Delete this party?"); }
QString courtDeleteQuestion() { return QStringLiteral("Delete this court?"); }
QString advocateDeleteQuestion() { return QStringLiteral("Delete this advocate?"); }

}  // namespace casevane::practice
