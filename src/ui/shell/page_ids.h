#pragma once

#include <QList>
#include <QString>

namespace casevane::ui {

// The pages of the main view. The page id is the key of navigation everywhere.
struct PageInfo {
    QString id;
    QString label;
    QString icon;  // name of an icon in assets/icons
};

// Dashboard, Cases, Calendar, Billing, Tasks: the main navigation, in order.
const QList<PageInfo>& mainPages();
// Clients, Parties, Courts, Advocates: the "Masters" menu, in order.
const QList<PageInfo>& directoryPages();
// The page with that id; the dashboard for an unknown id.
const PageInfo& pageInfo(const QString& id);
bool isDirectoryPage(const QString& id);

inline const QString kDashboardPage = QStringLiteral("dashboard");

}  // namespace casevane::ui
