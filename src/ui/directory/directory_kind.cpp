#include "ui/directory/directory_kind.h"

#include <QStringList>

namespace casevane::ui {

DirectoryKind directoryKindOf(const QString& pageId) {
    if (pageId == QLatin1String("parties")) return DirectoryKind::Parties;
    if (pageId == QLatin1String("courts")) return DirectoryKind::Courts;
    if (pageId == QLatin1String("advocates")) return DirectoryKind::Advocates;
    return DirectoryKind::Clients;
}

const DirectoryWords& directoryWords(DirectoryKind kind) {
    static const DirectoryWords clients{
        QStringLiteral("clients"), QStringLiteral("Clients"), QStringLiteral("Client"),
        QStringLiteral("Search clients by name, mobile or email\u2026"),
        QStringLiteral("No clients yet. Click \u201cNew Client\u201d \u2014 then pick them when creating a case."),
        3, 560};
    static const DirectoryWords parties{
        QStringLiteral("parties"), QStringLiteral("Parties"), QStringLiteral("Party"),
        QStringLiteral("Search parties by name or description\u2026"),
        QStringLiteral("No parties yet. Click \u201cNew Party\u201d \u2014 then pick them for a role when "
                       "creating a case."),
        2, 600};
    static const DirectoryWords courts{
        QStringLiteral("courts"), QStringLiteral("Courts"), QStringLiteral("Court"),
        QStringLiteral("Search courts by name or location\u2026"),
        QStringLiteral("No courts yet. Click \u201cNew Court\u201d \u2014 then pick it when creating a case."),
        3, 560};
    static const DirectoryWords advocates{
        QStringLiteral("advocates"), QStringLiteral("Advocates"), QStringLiteral("Advocate"),
        QStringLiteral("Search advocates by name, firm or enrolment no\u2026"),
        QStringLiteral("No advocates yet. Click \u201cNew Advocate\u201d and mark one as default."),
        3, 600};
    switch (kind) {
    case DirectoryKind::Parties: return parties;
    case DirectoryKind::Courts: return courts;
    case DirectoryKind::Advocates: return advocates;
    case DirectoryKind::Clients: break;
    }
    return clients;
}

QString directorySubtitle(DirectoryKind kind, int count) {
    const QString n = QString::number(count);
    const QString s = count == 1 ? QString() : QStringLiteral("s");
    switch (kind) {
    case DirectoryKind::Clients:
        return n + QStringLiteral(" client") + s + QStringLiteral(" in your practice");
    case DirectoryKind::Parties:
        return n + QStringLiteral(" part") + (count == 1 ? QStringLiteral("y") : QStringLiteral("ies")) +
               QStringLiteral(" \u2014 reusable across cases");
    case DirectoryKind::Courts:
        return n + QStringLiteral(" court") + s + QStringLiteral(" \u2014 used to fill the {court} field");
    case DirectoryKind::Advocates:
        return n + QStringLiteral(" advocate") + s +
               QStringLiteral(" \u2014 the default fills {advocateName}, {firmName}, {enrollmentNo}");
    }
    return n;
}

bool matchesDirectorySearch(const QStringList& fields, const QString& query) {
    if (query.trimmed().isEmpty()) return true;
    return fields.join(QLatin1Char(' ')).toLower().contains(query.toLower());
}

}  // namespace casevane::ui
