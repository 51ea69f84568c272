/*
 * Exercises the document commands by starting the command line program once per call, each test in
 * its own TestHome. One group renders and generates Word files and checks their names, their place
 * and the record left on the case; the other imports a Word file as a user template and reads the
 * registry back. Separate calls share nothing but the files on disk, so a later command sees an
 * earlier one's work only if it was really saved. Results arrive as JSON strings on stdout, and
 * failures as a status with text on stderr.
 */
#include "cli_process.h"
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QProcess>
#include <QtTest>

using namespace casevane;
using casevane::test::TestHome;

namespace {

using Run = casevane::test::CliRun;

Run cli(const QStringList& args, const QByteArray& input = QByteArray()) {
    return casevane::test::runCliProcess(args, input);
}

// The commands print a bare JSON string, and the brackets turn it into an array that QJsonDocument
// can parse: "a.docx" in quotes becomes a one-element list. Output that does not parse gives an
// empty string. Template ids are read the same way.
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
    void importTemplateListsTheFieldsOfTheWordFile();
    void importTemplateNamesAndCategories_data();
    void importTemplateNamesAndCategories();
    void importTemplateRefusals_data();
    void importTemplateRefusals();
};

void TestCliDocuments::renderDocxSavesLikeAGeneratedDocument() {
    TestHome home;
    // caseYear is a number and crimeNo is null, so the command has to accept more than strings as
    // values. The case number and year name the folder, "1234 of 2026"; the case number, client
    // and document title name the file.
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
    // The "-" makes save_store take the store from standard input, which is where cli() writes its
    // second argument.
    QCOMPARE(cli({QStringLiteral("save_store"), QStringLiteral("-")}, set).status, 0);
    const Run run = cli({QStringLiteral("generate"), QStringLiteral(R"({"caseId":"c1234567abcd"})")});
    QCOMPARE(run.status, 0);
    const QString path = printedPath(run);
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("77 Kavitha - Divorce Petition — Cruelty.docx"));
    QVERIFY(QFileInfo::exists(path));
    const Run loaded = cli({QStringLiteral("load_store")});
    QCOMPARE(loaded.status, 0);
    // The searched text stops before the long dash of the full title, so the check does not depend
    // on how the store output writes that character.
    QVERIFY(loaded.out.contains("Generated 77 Kavitha - Divorce Petition"));
    QVERIFY(loaded.out.contains("\"snapshotPath\":\""));
}

// Status 1 is for a request that was understood but could not be carried out, 2 for one that lacks
// a required part. An empty err column asks only that some error text was written.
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

namespace {

const QString kFixture = QStringLiteral(CASEVANE_FIXTURES_DIR "/documents/demand_notice.docx");

// The user templates as the registry holds them now.
QJsonArray storedTemplates() {
    // Two layers of JSON are undone here. The command prints the registry as one JSON string, so
    // the outer parse yields text such as [{"id":"a"}], and the inner parse turns that into the
    // array. The status is not checked: a failed call shows up as an empty array.
    const Run run = cli({QStringLiteral("read_templates")});
    return QJsonDocument::fromJson(QJsonDocument::fromJson("[" + run.out + "]").array().at(0).toString().toUtf8())
        .array();
}

// Builds the argument object for import_template. The path is escaped by serialising it as a
// one-element array and cutting off the brackets: ["/tmp/a.docx"] leaves the quoted string alone.
// more is raw JSON placed after it, so it must be empty or start with a comma. Passing both texts
// to a single arg() call keeps a %2 inside a path from being replaced.
QString importArgs(const QString& path, const QString& more = {}) {
    return QStringLiteral(R"({"path":%1%2})")
        .arg(QString::fromUtf8(QJsonDocument(QJsonArray{path}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
             more);
}

}  // namespace

void TestCliDocuments::importTemplateListsTheFieldsOfTheWordFile() {
    TestHome home;
    const Run run = cli({QStringLiteral("import_template"), importArgs(kFixture)});
    QCOMPARE(run.status, 0);
    const QString id = printedPath(run);
    // The id is the file's base name in lower case, with a hyphen for the underscore, followed by
    // a four-character suffix.
    QVERIFY2(QRegularExpression(QStringLiteral("^demand-notice-[0-9a-z]{4}$")).match(id).hasMatch(), qPrintable(id));

    const QJsonArray stored = storedTemplates();
    QCOMPARE(stored.size(), 1);
    const QJsonObject entry = stored.at(0).toObject();
    // QJsonObject returns its keys sorted, so this shows that exactly these five are stored, not
    // the order they were written in.
    QCOMPARE(entry.keys(), (QStringList{"fields", "html", "id", "sample", "title"}));
    QCOMPARE(entry.value("id").toString(), id);
    // With no name or category given, the title keeps the base name as it is, underscore included,
    // and the category falls back to Civil.
    QCOMPARE(entry.value("title").toString(), QStringLiteral("demand_notice (Civil)"));
    // The tag split over two plain runs is a field; the one with a bold part,
    // the one starting with a digit and the one with blanks are not.
    const QJsonArray fields{QJsonObject{{"name", "court"}, {"label", "Court"}, {"multiline", false}},
                            QJsonObject{{"name", "clientName"}, {"label", "Client Name"}, {"multiline", false}},
                            QJsonObject{{"name", "noticeDate"}, {"label", "Notice Date"}, {"multiline", false}}};
    QCOMPARE(entry.value("fields").toArray(), fields);
    QCOMPARE(entry.value("sample").toObject(), QJsonObject());
    const QString html = entry.value("html").toString();
    // The tag with the bold part stays in the text with its markup inside the braces.
    QVERIFY2(html.contains(QStringLiteral("{<strong>accused</strong>Name}")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("<h1")));

    // A second import adds a second template.
    QCOMPARE(cli({QStringLiteral("import_template"), importArgs(kFixture, QStringLiteral(R"(,"name":"Demand Notice")"))})
                 .status,
             0);
    QCOMPARE(storedTemplates().size(), 2);
    // The earlier template keeps its id and its first place, so an import appends to the registry.
    QCOMPARE(storedTemplates().at(0).toObject().value("id").toString(), id);
}

// The rows show how a title is put together. A category in brackets at the end of the file name is
// split off and does not enter the id; a given name is trimmed, and "family" is stored as
// "Family"; a given category replaces the one in the file name. The extension is accepted in
// capitals too.
void TestCliDocuments::importTemplateNamesAndCategories_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("idStart");
    QTest::newRow("title from the file, split") << "Rent Agreement (Family).DOCX" << "" << "Rent Agreement (Family)"
                                                << "rent-agreement-";
    QTest::newRow("name and category given") << "x.docx" << R"(,"name":" Rent Agreement ","category":"family")"
                                             << "Rent Agreement (Family)" << "rent-agreement-";
    QTest::newRow("category given for the file's name") << "Sale Deed (Family).docx" << R"(,"category":"High Court")"
                                                        << "Sale Deed (High Court)" << "sale-deed-";
}

void TestCliDocuments::importTemplateNamesAndCategories() {
    QFETCH(QString, fileName);
    QFETCH(QString, more);
    QFETCH(QString, idStart);
    TestHome home;
    const QString path = home.root() + QLatin1Char('/') + fileName;
    // The same Word file is copied under each row's name, so differences in title and id come only
    // from the file name and the arguments.
    QVERIFY(QFile::copy(kFixture, path));
    const Run run = cli({QStringLiteral("import_template"), importArgs(path, more)});
    QCOMPARE(run.status, 0);
    QVERIFY(printedPath(run).startsWith(idStart));
    // The prefix already ends in a hyphen, leaving just the four-character suffix: "sale-deed-"
    // has 10 characters, so the id has 14.
    QCOMPARE(printedPath(run).size(), idStart.size() + 4);
    // QTEST looks up the expected value in the "title" column itself, which is why that column is
    // not fetched above.
    QTEST(storedTemplates().at(0).toObject().value("title").toString(), "title");
}

// Empty cells carry meaning: no bytes means a copy of the good fixture, no registry means
// templates.json does not exist beforehand, and no file name means the path given to the command
// points at nothing.
void TestCliDocuments::importTemplateRefusals_data() {
    QTest::addColumn<QString>("fileName");  // copied from the fixture, or written with `bytes`
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QByteArray>("registry");  // templates.json before the call
    QTest::addColumn<QByteArray>("err");
    const QByteArray unreadable = "Could not read that .docx. Make sure it's a valid Word file.\n";
    QTest::newRow("old Word file") << "notice.doc" << QByteArray() << "" << QByteArray()
                                   << QByteArray("Please choose a Word .docx file.\n");
    QTest::newRow("missing file") << "" << QByteArray() << "" << QByteArray() << unreadable;
    QTest::newRow("not a zip") << "notice.docx" << QByteArray("plain text") << "" << QByteArray() << unreadable;
    QTest::newRow("blank name") << "notice.docx" << QByteArray() << R"(,"name":"   ")" << QByteArray()
                                << QByteArray("Give the template a name.\n");
    QTest::newRow("unknown category") << "notice.docx" << QByteArray() << R"(,"category":"Tax")" << QByteArray()
                                      << QByteArray("The category must be one of: Civil, Criminal, High Court, Family, "
                                                    "Miscellaneous.\n");
    // The registry is JSON cut off in the middle, while the Word file is good, so the refusal can
    // only come from the registry.
    QTest::newRow("unreadable registry kept") << "notice.docx" << QByteArray() << "" << QByteArray("[{\"id\":")
                                              << QByteArray("templates.json is not a list of templates; it was left as it "
                                                            "is and nothing was imported.\n");
}

void TestCliDocuments::importTemplateRefusals() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, more);
    QFETCH(QByteArray, registry);
    QFETCH(QByteArray, err);
    TestHome home;
    QVERIFY(QDir().mkpath(home.dataFolder()));
    const QString registryPath = home.dataFolder() + QStringLiteral("/templates.json");
    if (!registry.isEmpty()) test::writeAll(registryPath, registry);
    const QString path = home.root() + QLatin1Char('/') + (fileName.isEmpty() ? QStringLiteral("gone.docx") : fileName);
    if (!fileName.isEmpty()) {
        if (bytes.isEmpty()) QVERIFY(QFile::copy(kFixture, path));
        else test::writeAll(path, bytes);
    }
    const Run run = cli({QStringLiteral("import_template"), importArgs(path, more)});
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.endsWith(err), run.err.constData());
    // A refusal must leave the registry as it was: not created where there was none, and byte for
    // byte the same where there was one, even if it cannot be parsed.
    if (registry.isEmpty()) QVERIFY(!QFile::exists(registryPath));
    else QCOMPARE(test::readAll(registryPath), registry);
}

QTEST_GUILESS_MAIN(TestCliDocuments)
#include "tst_cli_documents.moc"
