#include "ui/shell/launch_notification.h"

#include "host/desktop.h"
#include "practice/due_items.h"
#include "store/preferences.h"
#include "store/settings.h"
#include "store/store.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/shell/ui_log.h"

#include <QPointer>
#include <QWidget>

namespace casevane::ui {

namespace {

void show(const QString& body) {
    // Failure is silent: nothing else is shown.
    const Status shown = host::Desktop::current().notify(practice::launchNotificationTitle(), body);
    if (!shown) qCInfo(lcUi).noquote() << "Launch notification not shown:" << shown.error();
}

}  // namespace

NotificationBody defaultNotificationBody() {
    return [](const store::Store& store) { return practice::launchNotificationBody(practice::dueItems(store, practice::kLaunchWindowDays)); };
}

void raiseLaunchNotification(store::Store& store, QWidget* dialogHost, const NotificationBody& body) {
    if (!body || !store::readSettings().launchReminders) return;
    store.load();
    const std::optional<QString> text = body(store);
    if (!text) return;

    const std::optional<QString> recorded = store::Preferences::value(kNotificationsAllowedKey);
    if (recorded) {
        if (*recorded == QLatin1String("true")) show(*text);
        return;
    }
    host::Desktop& desktop = host::Desktop::current();
    if (desktop.notificationsAllowed() || desktop.requestNotificationPermission()) {
        show(*text);
        return;
    }
    // Where the platform has nothing to ask (or said no), our own question,
    // asked once: the answer is remembered whatever it is.
    kit::ConfirmDialog::ask(
        dialogHost,
        QStringLiteral("Allow Casevane to show a desktop notification of overdue and upcoming "
                       "hearings, reminders and tasks when it starts?"),
        [text = *text](bool yes) {
            (void)store::Preferences::setValue(kNotificationsAllowedKey,
                                               yes ? QStringLiteral("true") : QStringLiteral("false"));
            if (yes) show(text);
        });
}

}  // namespace casevane::ui
