// Printable views of generated documents: which source each one prints from,
// the values a quick-generated HTML template is filled with, and errors passed
// back to the caller.

#include "documents/print_documents.h"
#include "documents/template_catalogue.h"
#include "format/dates.h"
#include "host/host_executor.h"
#include "store/store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace casevane;
using namespace casevane::documents;

namespace {

// Checks the title, body and extra CSS of printable documents made from a stored entry or from
// freshly entered values. The template built here is put into the shared catalogue before each
// test and taken out afterwards, so that its id resolves. Calls return pending results, which
// host::waitFor() turns into a value or an error. An entry's rendered HTML comes first, then the
// template's HTML filled with values, and last the Word file at the given path. The {missing}
// field matches no value and shows how a blank is printed.
TemplateDef htmlTemplate() {
    TemplateDef def;
    def.id = QStringLiteral("notice-ab12");
    def.title = QStringLiteral("Demand Notice (Civil)");
    def.html = QStringLiteral("<p>{firmName} for {clientName} on {today}: {missing}</p>");
    return def;
}

// The macro must expand to a string literal, because it is joined to the file name at compile
// time.
QString builtinBail() { return QStringLiteral(CASEVANE_BUILTIN_TEMPLATE_DIR "/bail.template.docx"); }

}  // namespace

class TstPapersGenerated : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this pair around each test and each data row, so no template is left over for
    // the next one, even after a failure.
    void init() { setUserTemplates({htmlTemplate()}); }
    void cleanup() { setUserTemplates({}); }
    void generatedSources();
    void unreadableWordFile_data();
    void unreadableWordFile();
    void quickGenerated();
};

void TstPapersGenerated::generatedSources() {
    store::DocumentEntry rendered;
    rendered.name = QStringLiteral("Notice.docx");
    rendered.docType = QStringLiteral("notice-ab12");
    rendered.renderedHtml = QStringLiteral("<p>as rendered</p>");
    // No file is at this path, so success shows that the rendered HTML was used without reading
    // one.
    auto doc = host::waitFor(generatedDocument(rendered, QStringLiteral("/nowhere.docx")));
    QVERIFY(doc.ok());
    QCOMPARE(doc.value().title, QStringLiteral("Notice.docx"));
    QCOMPARE(doc.value().body, QStringLiteral("<p>as rendered</p>"));

    // No rendered HTML: the template's HTML filled from the entry's values.
    store::DocumentEntry filled = rendered;
    // With the name gone the title falls back to "Document", not to the template's own title. Only
    // clientName has a value; firmName and today stay blank here, since a stored entry is filled
    // from its own data alone.
    filled.name.clear();
    filled.renderedHtml.reset();
    filled.data = store::TextMap{};
    filled.data->set(QStringLiteral("clientName"), QStringLiteral("A <b>"));
    doc = host::waitFor(generatedDocument(filled, QStringLiteral("/nowhere.docx")));
    QVERIFY(doc.ok());
    QCOMPARE(doc.value().title, QStringLiteral("Document"));
    QCOMPARE(doc.value().body, QStringLiteral("<p>________ for A &lt;b&gt; on ________: ________</p>"));
    QVERIFY(doc.value().extraCss.isEmpty());

    // A Word template: its file converted, with the rules for converted documents.
    const QString bail = builtinBail();
    // Tested first so that a template absent from the build is reported as such and not as a
    // failed conversion.
    QVERIFY2(QFile::exists(bail), qPrintable(bail + QStringLiteral(" is not packaged")));
    store::DocumentEntry word;
    word.name = QStringLiteral("Bail.docx");
    word.docType = QStringLiteral("bail");
    doc = host::waitFor(generatedDocument(word, bail));
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    // The entry's name is not used for a converted file, so the title is "Document" and not
    // "Bail.docx".
    QCOMPARE(doc.value().title, QStringLiteral("Document"));
    QVERIFY(doc.value().body.contains(QStringLiteral("<p")));
    QCOMPARE(doc.value().extraCss, convertedWordCss());
}

void TstPapersGenerated::unreadableWordFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // The text stops at the bracket on purpose, leaving the detail after it free to vary.
    QTest::newRow("not a Word file") << QByteArray("plain text") << "The document is not a valid Word package (";
    QTest::newRow("missing file") << QByteArray() << "os error";
}

void TstPapersGenerated::unreadableWordFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.docx"));
    // Empty bytes mean that no file is written, which is how the second row gets its missing file.
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    store::DocumentEntry entry;
    entry.docType = QStringLiteral("bail");
    const auto doc = host::waitFor(generatedDocument(entry, path));
    QVERIFY(!doc.ok());
    QVERIFY2(doc.error().contains(error), qPrintable(doc.error()));
    // Printing the same entry must hand back the same error text.
    QCOMPARE(host::waitFor(printGeneratedDocument(entry, path)).error(), doc.error());
}

void TstPapersGenerated::quickGenerated() {
    store::Store store(host::HostExecutor::instance());
    store::Advocate advocate;
    advocate.id = QStringLiteral("a1");
    advocate.name = QStringLiteral("Asha Rao");
    advocate.firm = QStringLiteral("Rao & Associates");
    advocate.isDefault = true;
    // The record is placed straight into the store's memory, with no loading step.
    store.recordSet().advocates = {advocate};

    store::TextMap values;
    values.set(QStringLiteral("clientName"), QStringLiteral("Meera"));
    // This overlaps with the advocate's firm, so the test can tell which of the two wins.
    values.set(QStringLiteral("firmName"), QStringLiteral("Typed Firm"));
    const auto doc = host::waitFor(quickGeneratedDocument(store, QStringLiteral("notice-ab12"), QStringLiteral("/nowhere.docx"), values));
    QVERIFY(doc.ok());
    QCOMPARE(doc.value().title, QStringLiteral("Demand Notice (Civil)"));
    // Entered values win over the advocate's; today is the long date.
    QCOMPARE(doc.value().body, QStringLiteral("<p>Typed Firm for Meera on ") + format::longDate() + QStringLiteral(": ________</p>"));

    // A Word template converts the saved file instead; a missing one is an error.
    const auto missing = host::waitFor(quickGeneratedDocument(store, QStringLiteral("bail"), QStringLiteral("/nowhere/x.docx"), values));
    QVERIFY(!missing.ok());
}

QTEST_GUILESS_MAIN(TstPapersGenerated)
#include "tst_papers_generated.moc"
