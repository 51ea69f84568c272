// The desktop program started twice leaves one program running: the second
// start hands over to the first and ends, even when both start together.
#include "test_home.h"
#include "ui/platform/single_instance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace casevane;

namespace {

std::unique_ptr<QProcess> startProgram() {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(CASEVANE_APP_PATH), {});
    return process;
}

// True once a program listens for later starts in this test's configuration folder.
bool someoneListens() {
    QLocalSocket probe;
    probe.connectToServer(ui::SingleInstance::serverName());
    const bool connected = probe.waitForConnected(200);
    probe.abort();
    return connected;
}

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

}  // namespace

class TestTwoStarts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartHandsOver_data() {
        QTest::addColumn<bool>("together");
        QTest::newRow("while the first runs") << false;
        QTest::newRow("both at once") << true;
    }
    void secondStartHandsOver() {
        QFETCH(bool, together);
        test::TestHome home;
        std::unique_ptr<QProcess> first = startProgram();
        QVERIFY(first->waitForStarted(30000));
        if (!together) QTRY_VERIFY_WITH_TIMEOUT(someoneListens(), 60000);
        std::unique_ptr<QProcess> second = startProgram();
        QVERIFY(second->waitForStarted(30000));

        // Whichever took the lock stays; the other ends cleanly.
        QDeadlineTimer deadline(60000);
        while (first->state() != QProcess::NotRunning && second->state() != QProcess::NotRunning &&
               !deadline.hasExpired())
            QTest::qWait(50);
        QProcess& ended = first->state() == QProcess::NotRunning ? *first : *second;
        QProcess& running = &ended == first.get() ? *second : *first;
        QCOMPARE(ended.state(), QProcess::NotRunning);
        QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ended.exitCode(), 0);
        if (!together) QCOMPARE(&ended, second.get());
        QTest::qWait(500);
        QCOMPARE(running.state(), QProcess::Running);
        QVERIFY(someoneListens());
        stop(running);
    }
};

QTEST_MAIN(TestTwoStarts)
#include "tst_two_starts.moc"
