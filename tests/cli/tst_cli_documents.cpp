#include "cli_process.h"
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

using namespace casevane;
using casevane::test::TestHome;

namespace {

using Run = casevane::test::CliRun;

Run cli(const QStringList& args, const QByteArray& input = QByteArray()) {
    return casevane::test::runCliProcess(args, input);
}

QString printedPath(const Run& run) {
    return QJsonDocument::fromJson("[" + run.out + "]").array().at(0).toString();
}

}  // namespace

class TestCliDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renderDocxSavesLikeAGeneratedDocument();
    void generateRecordsTheDocumentOnTheCase();
    void failuresExitWithTheErrorText_data();
    void failuresExitWithTheErrorText();
};

void TestCliDocuments::renderDocxSavesLikeAGeneratedDocument() {
    TestHome home;
    const Run run = cli({QStringLiteral("render_docx"),
                         QStringLiteral(R"({"templateId":"bail","values":{"caseNo":"1234","caseYear":2026,)"
                                        R"("clientName":"Test Client","crimeNo":null}})")});
    QCOMPARE(run.status, 0);
    const QString path = printedPath(run);
    QCOMPARE(QDir::cleanPath(path),
             QDir::cleanPath(home.dataFolder() + QStringLiteral("/1234 of 2026/1234 Test Client - Bail Petition.docx")));
    QVERIFY(QFileInfo(path).size() > 0);
}

void TestCliDocuments::generateRecordsTheDocumentOnTheCase() {
    TestHome home;
    const QByteArray set =
        R"({"cases":[{"id":"c1234567abcd","caseNo":"77","year":"2026","docType":"divorce","clientName":"Kavitha",)"
        R"("parties":{"petitionerName":"Smt. Kavitha"},"createdAt":"2026-01-01T00:00:00.000Z","updatedAt":"2026-01-01T00:00:00.000Z"}],)"
        R"("clients":[],"parties":[],"courts":[],"advocates":[],"counters":{"receipt":1,"bill":1}})";
    QCOMPARE(cli({QStringLiteral("save_store"), QStringLiteral("-")}, set).status, 0);
    const Run run = cli({QStringLiteral("generate"), QStringLiteral(R"({"caseId":"c1234567abcd"})")});
    QCOMPARE(run.status, 0);
    const QString path = printedPath(run);
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("77 Kavitha - Divorce Petition — Cruelty.docx"));
    QVERIFY(QFileInfo::exists(path));
    const Run loaded = cli({QStringLiteral("load_store")});
    QCOMPARE(loaded.status, 0);
    QVERIFY(loaded.out.contains("Generated 77 Kavitha - Divorce Petition"));
    QVERIFY(loaded.out.contains("\"snapshotPath\":\""));
}

void TestCliDocuments::failuresExitWithTheErrorText_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("unknown case") << QStringList{"generate", R"({"caseId":"nope"})"} << 1
                                  << QByteArray("No case has the id nope.\n");
    QTest::newRow("user template without its document")
        << QStringList{"render_docx", R"({"templateId":"gone-1a2b","values":{}})"} << 1 << QByteArray();
    QTest::newRow("values missing") << QStringList{"render_docx", R"({"templateId":"bail"})"} << 2 << QByteArray();
}

void TestCliDocuments::failuresExitWithTheErrorText() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, err);
    TestHome home;
    const Run run = cli(args);
    QCOMPARE(run.status, status);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
    if (!err.isEmpty()) QVERIFY2(run.err.endsWith(err), run.err.constData());  // after any Qt start-up notice
}

QTEST_GUILESS_MAIN(TestCliDocuments)
#include "tst_cli_documents.moc"
