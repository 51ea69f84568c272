/*
 * Keeps the two fixed tables of main-view pages and looks pages up in them by id. Each table is a
 * function-local static, built on the first call and unchanged afterwards, so the references
 * handed out stay valid while the program runs. An id listed here also needs a factory in
 * pageRegistry(), because Shell::buildPage makes the page from the id found here.
 */
#include "ui/shell/page_ids.h"

namespace casevane::ui {

const QList<PageInfo>& mainPages() {
    static const QList<PageInfo> pages = {
        {QStringLiteral("dashboard"), QStringLiteral("Dashboard"), QStringLiteral("dashboard")},
        {QStringLiteral("cases"), QStringLiteral("Cases"), QStringLiteral("cases")},
        {QStringLiteral("calendar"), QStringLiteral("Calendar"), QStringLiteral("calendar")},
        {QStringLiteral("billing"), QStringLiteral("Billing"), QStringLiteral("billing")},
        {QStringLiteral("tasks"), QStringLiteral("Tasks"), QStringLiteral("tasks")},
    };
    return pages;
}

const QList<PageInfo>& directoryPages() {
    static const QList<PageInfo> pages = {
        {QStringLiteral("clients"), QStringLiteral("Clients"), QStringLiteral("clients")},
        {QStringLiteral("parties"), QStringLiteral("Parties"), QStringLiteral("parties")},
        {QStringLiteral("courts"), QStringLiteral("Courts"), QStringLiteral("courts")},
        {QStringLiteral("advocates"), QStringLiteral("Advocates"), QStringLiteral("advocates")},
    };
    return pages;
}

const PageInfo& pageInfo(const QString& id) {
    for (const PageInfo& page : mainPages())
        if (page.id == id) return page;
    for (const PageInfo& page : directoryPages())
        if (page.id == id) return page;
    // The fallback is the first entry, so the dashboard has to stay at the front of mainPages().
    return mainPages().front();
}

bool isDirectoryPage(const QString& id) {
    for (const PageInfo& page : directoryPages())
        if (page.id == id) return true;
    return false;
}

}  // namespace casevane::ui
