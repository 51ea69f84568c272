#include "ui/shell/launch_notification.h"

#include "host/desktop.h"
#include "host/host_executor.h"
#include "practice/due_items.h"
#include "store/preferences.h"
#include "store/settings.h"
#include "store/store.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/shell/ui_log.h"

#include <QWidget>

namespace casevane::ui {

namespace {

void show(const QString& body) {
    // Failure is silent: nothing else is shown.
    const Status shown = host::Desktop::current().notify(practice::launchNotificationTitle(), body);
    if (!shown) qCInfo(lcUi).noquote() << "Launch notification not shown:" << shown.error();
}

void offer(const QString& text, QWidget* dialogHost) {
    const std::optional<QString> recorded = store::Preferences::value(kNotificationsAllowedKey);
    if (recorded) {
        if (*recorded == QLatin1String("true")) show(text);
        return;
    }
    host::Desktop& desktop = host::Desktop::current();
    if (desktop.notificationsAllowed() || desktop.requestNotificationPermission()) {
        show(text);
        return;
    }
    // Where the platform has nothing to ask (or said no), our own question,
    // asked once: the answer is remembered whatever it is.
    kit::ConfirmDialog::ask(
        dialogHost,
        QStringLiteral("Allow Casevane to show a desktop notification of overdue and upcoming "
                       "hearings, reminders and tasks when it starts?"),
        [text](bool yes) {
            (void)store::Preferences::setValue(kNotificationsAllowedKey,
                                               yes ? QStringLiteral("true") : QStringLiteral("false"));
            if (yes) show(text);
        });
}

}  // namespace

NotificationBody defaultNotificationBody() {
    return [](const store::RecordSet& records) {
        return practice::launchNotificationBody(practice::dueCounts(records.cases, practice::kLaunchWindowDays));
    };
}

void raiseLaunchNotification(store::Store& store, QWidget* dialogHost, const NotificationBody& body,
                             const std::function<void()>& finished) {
    if (!body || !store::readSettings().launchReminders) {
        finished();
        return;
    }
    // The records in memory are what loading the store again would give: the
    // program is the only writer while it runs. Counting a large practice
    // runs on the host worker, after what start-up handed it (the backup).
    host::HostExecutor::instance()
        .post([records = store.recordSet(), body] { return body(records); })
        .then(dialogHost, [dialogHost, finished](const std::optional<QString>& text) {
            if (text) offer(*text, dialogHost);
            finished();
        });
}

}  // namespace casevane::ui
