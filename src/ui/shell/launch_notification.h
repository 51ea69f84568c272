#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace casevane::store {
class Store;
struct RecordSet;
}

namespace casevane::ui {

// The body of the launch notification from the records (nothing when nothing
// is due). It runs on the host worker, on a copy of the record set.
using NotificationBody = std::function<std::optional<QString>(const store::RecordSet&)>;

// The practice rules' body: due items within two days, counted.
NotificationBody defaultNotificationBody();

// The preference key of the user's answer to our own permission question.
inline const QString kNotificationsAllowedKey = QStringLiteral("notifications.allowed");

// Raised when the main view appears: when reminders at launch are on, counts
// what is due in the records in memory, and when something is due and
// notifications are allowed (a recorded answer; else the desktop's own
// verdict, asking it for permission when it says no; else our question, asked
// once and remembered) shows one notification titled "Casevane — reminders".
// Every failure is silent.
// `finished` is called once the notification is out, the question asked, or
// nothing is to be shown.
void raiseLaunchNotification(store::Store& store, QWidget* dialogHost, const NotificationBody& body,
                             const std::function<void()>& finished);

}  // namespace casevane::ui
