// The one list of the main view's pages: page id → the factory in the page's
// own folder. A new page is one line here.
#include "ui/billing/billing_page.h"
#include "ui/calendar/calendar_page.h"
#include "ui/cases/case_list_page.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/directory/directory_page.h"
#include "ui/shell/page_registry.h"
#include "ui/tasks/tasks_page.h"

namespace casevane::ui {

const PageRegistry& pageRegistry() {
    static const PageRegistry registry = [] {
        PageRegistry pages;
        pages.add(QStringLiteral("dashboard"), makeDashboardPage);
        pages.add(QStringLiteral("cases"), makeCaseListPage);
        pages.add(QStringLiteral("calendar"), makeCalendarPage);
        pages.add(QStringLiteral("billing"), makeBillingPage);
        pages.add(QStringLiteral("tasks"), makeTasksPage);
        for (DirectoryKind kind :
             {DirectoryKind::Clients, DirectoryKind::Parties, DirectoryKind::Courts, DirectoryKind::Advocates}) {
            pages.add(directoryOps(kind).pageId,
                      [kind](ShellContext& context, QWidget* parent) { return new DirectoryPage(kind, context, parent); });
        }
        return pages;
    }();
    return registry;
}

}  // namespace casevane::ui
