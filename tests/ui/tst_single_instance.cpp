// One program per user: a second start finds the first through a local socket
// named after the configuration folder and asks it to come forward.
#include "test_home.h"
#include "ui/platform/single_instance.h"

#include <QSignalSpy>
#include <QTest>

using namespace casevane;

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartReachesTheFirst() {
        test::TestHome home;
        ui::SingleInstance first;
        QVERIFY(first.listen());
        QSignalSpy activated(&first, &ui::SingleInstance::activationRequested);
        QVERIFY(ui::SingleInstance::notifyRunning());
        QVERIFY(activated.wait(5000));
        QCOMPARE(activated.count(), 1);
    }

    void nobodyListening() {
        test::TestHome home;
        QVERIFY(!ui::SingleInstance::notifyRunning());
    }

    void namedAfterTheConfigurationFolder() {
        QString first;
        {
            test::TestHome home;
            first = ui::SingleInstance::serverName();
            QCOMPARE(ui::SingleInstance::serverName(), first);
        }
        test::TestHome other;
        QVERIFY(ui::SingleInstance::serverName() != first);
        // A program listening for one folder is not found from another.
        ui::SingleInstance listening;
        QVERIFY(listening.listen());
        test::TestHome third;
        QVERIFY(!ui::SingleInstance::notifyRunning());
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
