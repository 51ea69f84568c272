#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace casevane::store {
class Store;
}

namespace casevane::ui {

// The body of the launch notification from the (freshly loaded) store; nothing
// when nothing is due.
using NotificationBody = std::function<std::optional<QString>(const store::Store&)>;

// The practice rules' body: due items within two days, counted.
NotificationBody defaultNotificationBody();

// The preference key of the user's answer to our own permission question.
inline const QString kNotificationsAllowedKey = QStringLiteral("notifications.allowed");

// Raised when the main view appears: when reminders at launch are on, reloads the
// store, and when something is due and notifications are allowed (a recorded
// answer; else the desktop's own verdict, asking it for permission when it says
// no; else our question, asked once and remembered) shows one notification
// titled "Casevane — reminders". Every failure is silent.
void raiseLaunchNotification(store::Store& store, QWidget* dialogHost, const NotificationBody& body);

}  // namespace casevane::ui
