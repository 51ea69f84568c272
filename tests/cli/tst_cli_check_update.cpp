/*
 * Runs check_update as a child process and compares everything it prints with the expected JSON
 * line. Rows that serve start a local update server and store its address as a preference, which
 * is how the child learns where to ask; the remaining row stores no address and expects the
 * unreachable message. The status is 0 and stderr empty in each case, so the outcome shows only in
 * the message.
 */
#include "online/server_address.h"
#include "store/preferences.h"

#include "cli_process.h"
#include "local_server.h"
#include "test_home.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <optional>

using casevane::test::LocalServer;
using casevane::test::TestHome;

class TestCliCheckUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printsTheDialogsMessage_data();
    void printsTheDialogsMessage();
};

void TestCliCheckUpdate::printsTheDialogsMessage_data() {
    QTest::addColumn<bool>("serve");
    QTest::addColumn<QStringList>("serveArgs");
    QTest::addColumn<QByteArray>("printed");
    const QString download = QStringLiteral("https://downloads.example.org/casevane-0.2.0.msi");
    QTest::newRow("newer") << true << QStringList{"--latest", "0.2.0", "--download", download}
                           << QByteArray(R"({"message":"Update available: v0.2.0","url":"https://downloads.example.org/casevane-0.2.0.msi"})");
    QTest::newRow("latest") << true << QStringList{"--latest", "0.1.2", "--download", download}
                            << QByteArray(R"({"message":"You're on the latest version.","url":null})");
    QTest::newRow("no address") << false << QStringList{}
                                << QByteArray(R"({"message":"Couldn't reach the update server. Check your internet.","url":null})");
}

void TestCliCheckUpdate::printsTheDialogsMessage() {
    QFETCH(bool, serve);
    QFETCH(QStringList, serveArgs);
    QFETCH(QByteArray, printed);
    TestHome home;
    // Declared outside the branch so that a started server lives until the test ends; inside it,
    // the server would be destroyed before the command could reach it.
    std::optional<LocalServer> server;
    if (serve) {
        server.emplace(serveArgs);
        QVERIFY(!server->url().isEmpty());
        QVERIFY(casevane::store::Preferences::setValue(QString::fromLatin1(casevane::online::kServerUrlKey), server->url()));
    }
    const auto run = casevane::test::runCliProcess({QStringLiteral("check_update")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    // A byte comparison, so key order and compact spacing count as well as the values.
    QCOMPARE(run.out, printed + "\n");
}

QTEST_GUILESS_MAIN(TestCliCheckUpdate)
#include "tst_cli_check_update.moc"
