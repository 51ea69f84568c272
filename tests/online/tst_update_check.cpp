/*
 * Checks how two versions are compared and how the server's answer becomes the kind, message and
 * download address of an update check. No server takes part: answerOf builds the answer from JSON
 * text, and updateCheckFrom is given 0.1.2 as the current version, so these rows do not change
 * with the application's own version.
 */
#include "online/update_check.h"

#include <QJsonDocument>
#include <QtTest>

using namespace casevane::online;

// Needed for a ServerAnswer to be held in a test data column.
Q_DECLARE_METATYPE(casevane::online::ServerAnswer)

namespace {
ServerAnswer answerOf(const char* json) {
    // The leading true marks the server as reached. Text that does not parse gives an empty
    // object, so a slip in a row's JSON would show up as TryLater.
    return ServerAnswer{true, QJsonDocument::fromJson(json).object()};
}
}  // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void comparesTheFirstThreePartsAsNumbers_data();
    void comparesTheFirstThreePartsAsNumbers();
    void answersBecomeTheRowsMessage_data();
    void answersBecomeTheRowsMessage();
};

void TestUpdateCheck::comparesTheFirstThreePartsAsNumbers_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("10 is greater than 2 as a number") << "0.1.10" << "0.1.2" << 1;
    QTest::newRow("equal") << "0.1.2" << "0.1.2" << 0;
    QTest::newRow("older") << "0.1.1" << "0.1.2" << -1;
    // "0.2" is read as 0.2.0, which makes the two equal.
    QTest::newRow("a missing part counts as 0") << "0.2" << "0.2.0" << 0;
    QTest::newRow("a missing part is less than 1") << "0.1" << "0.1.2" << -1;
    QTest::newRow("major wins over minor") << "1.0.0" << "0.9.99" << 1;
    QTest::newRow("a fourth part is ignored") << "0.1.2.9" << "0.1.2" << 0;
    QTest::newRow("leading zeros are numbers") << "0.01.002" << "0.1.2" << 0;
    // "beta" becomes 0, so 0.1.beta equals 0.1.0 instead of being refused.
    QTest::newRow("a non-numeric part counts as 0") << "0.1.beta" << "0.1.0" << 0;
}

void TestUpdateCheck::comparesTheFirstThreePartsAsNumbers() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int result = compareVersions(a, b);
    // Only the sign of the result matters: 8 gives 1 - 0 = 1, and -1 gives 0 - 1 = -1.
    QCOMPARE((result > 0) - (result < 0), sign);
    // Swapping the two versions must turn the sign round, and leave 0 as it is.
    QCOMPARE(-((result > 0) - (result < 0)), (compareVersions(b, a) > 0) - (compareVersions(b, a) < 0));
}

void TestUpdateCheck::answersBecomeTheRowsMessage_data() {
    QTest::addColumn<ServerAnswer>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("url");
    const auto Available = int(UpdateCheck::Kind::Available);
    const auto Latest = int(UpdateCheck::Kind::Latest);
    const auto TryLater = int(UpdateCheck::Kind::TryLater);
    const QString tryLater = QStringLiteral("Couldn't check right now. Please try again later.");
    QTest::newRow("newer") << answerOf(R"({"ok":true,"version":"0.1.10","url":"https://example.org/get"})") << Available
                           << "Update available: v0.1.10" << "https://example.org/get";
    // The answer carries a download address, but without a newer version none is passed on.
    QTest::newRow("same") << answerOf(R"({"ok":true,"version":"0.1.2","url":"https://example.org/get"})") << Latest
                          << "You're on the latest version." << "";
    QTest::newRow("older") << answerOf(R"({"ok":true,"version":"0.0.9"})") << Latest << "You're on the latest version." << "";
    QTest::newRow("no version") << answerOf(R"({"ok":true})") << TryLater << tryLater << "";
    // Without "ok" the version is not trusted, even though 0.2.0 would be newer.
    QTest::newRow("no ok") << answerOf(R"({"version":"0.2.0"})") << TryLater << tryLater << "";
    QTest::newRow("ok false") << answerOf(R"({"ok":false,"error":"none"})") << TryLater << tryLater << "";
    QTest::newRow("version not text") << answerOf(R"({"ok":true,"version":2})") << TryLater << tryLater << "";
    // The download address is opened with the default handler: only a web address is offered.
    QTest::newRow("download that is not a web address")
        << answerOf(R"({"ok":true,"version":"0.2.0","url":"file:///C:/Windows/System32/calc.exe"})") << Available
        << "Update available: v0.2.0" << "";
    // A default answer means the server was not reached, which is kept apart from an answer that
    // cannot be used.
    QTest::newRow("unreached") << ServerAnswer{} << int(UpdateCheck::Kind::Unreachable)
                               << "Couldn't reach the update server. Check your internet." << "";
}

void TestUpdateCheck::answersBecomeTheRowsMessage() {
    QFETCH(ServerAnswer, answer);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, url);
    // The second argument is the version every row is measured against.
    const UpdateCheck check = updateCheckFrom(answer, QStringLiteral("0.1.2"));
    QCOMPARE(int(check.kind), kind);
    QCOMPARE(check.message, message);
    QCOMPARE(check.url, url);
}

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
