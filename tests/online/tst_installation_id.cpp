/*
 * Checks that the installation id is made on first request, kept in the preferences and replaced
 * when damaged, and how the server address and its endpoints are formed from the stored setting.
 * The tests that touch preferences first make a TestHome, so that each starts with nothing stored.
 */
#include "online/installation_id.h"
#include "online/server_address.h"
#include "store/preferences.h"

#include "test_home.h"

#include <QtTest>

using namespace casevane::online;
using casevane::store::Preferences;
using casevane::test::TestHome;

class TestInstallationId : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isMadeOnceAndKept();
    void differsBetweenInstallations();
    void aDamagedValueIsReplaced();
    void serverAddressIsAWebAddressOrNothing_data();
    void serverAddressIsAWebAddressOrNothing();
    void endpointsKeepAPathPrefix();
};

void TestInstallationId::isMadeOnceAndKept() {
    TestHome home;
    // Nothing is stored yet, so the id below can only come from the call itself.
    QVERIFY(!Preferences::value(QString::fromLatin1(kInstallationIdKey)));
    const QString id = installationId();
    QVERIFY2(isInstallationId(id), qPrintable(id));
    QCOMPARE(Preferences::value(QString::fromLatin1(kInstallationIdKey)).value_or(QString()), id);
    QCOMPARE(installationId(), id);
}

void TestInstallationId::differsBetweenInstallations() {
    QString first;
    {
        TestHome home;
        first = installationId();
    }
    // A second home starts without the first one's id, so a new one has to be made and must not
    // repeat it.
    TestHome other;
    QVERIFY(installationId() != first);
}

void TestInstallationId::aDamagedValueIsReplaced() {
    TestHome home;
    QVERIFY(Preferences::setValue(QString::fromLatin1(kInstallationIdKey), QStringLiteral("not-an-id")));
    const QString id = installationId();
    QVERIFY(isInstallationId(id));
    // The same id again shows that the replacement was stored, not just returned.
    QCOMPARE(installationId(), id);
}

void TestInstallationId::serverAddressIsAWebAddressOrNothing_data() {
    QTest::addColumn<QString>("stored");  // "<none>" stores nothing
    QTest::addColumn<QString>("address");
    QTest::newRow("nothing stored") << "<none>" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << "   " << "";
    // Blanks around the address are trimmed. An empty expected text stands for no address at all.
    QTest::newRow("https") << " https://support.example.org " << "https://support.example.org";
    QTest::newRow("http with port") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080";
    QTest::newRow("a file address is no server") << "file:///tmp/x" << "";
    QTest::newRow("no scheme is no server") << "support.example.org" << "";
}

void TestInstallationId::serverAddressIsAWebAddressOrNothing() {
    QFETCH(QString, stored);
    QFETCH(QString, address);
    TestHome home;
    if (stored != QLatin1String("<none>")) QVERIFY(Preferences::setValue(QString::fromLatin1(kServerUrlKey), stored));
    QCOMPARE(serverAddress().toString(), address);
}

void TestInstallationId::endpointsKeepAPathPrefix() {
    QCOMPARE(serverEndpoint(QUrl(QStringLiteral("https://x.org")), QStringLiteral("/api/app/latest")).toString(),
             QStringLiteral("https://x.org/api/app/latest"));
    // The prefix's closing slash and the path's opening slash become one, and the query "?a=1" is
    // dropped.
    QCOMPARE(serverEndpoint(QUrl(QStringLiteral("https://x.org/casevane/?a=1")), QStringLiteral("/api/tickets")).toString(),
             QStringLiteral("https://x.org/casevane/api/tickets"));
}

QTEST_GUILESS_MAIN(TestInstallationId)
#include "tst_installation_id.moc"
