// The window program's desktop services: notifications go to the platform's
// service, or (Windows) to a message from a tray icon of the program's own,
// which needs a notification area that takes messages.
#include "recording_desktop.h"
#include "ui/platform/widget_desktop.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>

using namespace casevane;
using Notifications = ui::WidgetDesktop::Notifications;

class TestWidgetDesktop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notificationsGoWhereThePlatformTakesThem() {
        test::RecordingDesktop platform;
        platform.setNotificationsAllowed(true);
        ui::WidgetDesktop forwarding(platform, Notifications::Platform);
        QVERIFY(forwarding.notificationsAllowed());
        QVERIFY(forwarding.requestNotificationPermission());
        QVERIFY(forwarding.notify(QStringLiteral("T"), QStringLiteral("B")).ok());
        QCOMPARE(platform.calls().size(), 3);
        QCOMPARE(platform.calls().last().arguments, (QStringList{"T", "B"}));

        platform.clear();
        ui::WidgetDesktop tray(platform, Notifications::TrayIcon);
        const bool trayTakesMessages = QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
        QCOMPARE(tray.notificationsAllowed(), trayTakesMessages);
        // The notification area has nobody to ask: our own question decides.
        QVERIFY(!tray.requestNotificationPermission());
        const Status shown = tray.notify(QStringLiteral("T"), QStringLiteral("B"));
        QCOMPARE(shown.ok(), trayTakesMessages);
        if (!trayTakesMessages) QCOMPARE(shown.error(), QStringLiteral("Desktop notifications are not available."));
        QVERIFY(platform.calls().isEmpty());
    }
};

QTEST_MAIN(TestWidgetDesktop)
#include "tst_widget_desktop.moc"
