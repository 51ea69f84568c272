/*
 * Drives document generation end to end against a temporary home folder and a real store: a case
 * and a template go in, and the written file, the case's document entry, its history and data.json
 * are checked. Generating and restoring run on the host worker and return futures, while their
 * completions record on the stored case. Several tests therefore block the worker with a
 * semaphore, change the case in the meantime and then let the job finish, to show that nothing
 * saved in between is lost. Each test starts with a fresh home, store, pinned clock and one HTML
 * user template.
 */
#include "document_text.h"
#include "documents/docx_rendering.h"
#include "documents/filing.h"
#include "documents/generation.h"
#include "documents/soft_copies.h"
#include "documents/template_catalogue.h"
#include "host/clock.h"
#include "host/host_commands.h"
#include "host/host_executor.h"
#include "practice/advocates.h"
#include "practice/bills.h"
#include "practice/cases.h"
#include "practice/editor_save.h"
#include "practice/template_titles.h"
#include "store/settings.h"
#include "store/store.h"
#include "test_home.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTimer>
#include <QtTest>

using namespace casevane;
using namespace casevane::documents;
using store::TextMap;

namespace {

// Only two of the five tags are declared as fields. The firm, today's date and the case year have
// to be filled from the advocate, the clock and the case, which lets one template test all the
// sources together.
TemplateDef htmlTemplate() {
    TemplateDef def;
    def.id = QStringLiteral("notice-x1y2");
    def.title = QStringLiteral("Demand Notice (Civil)");
    def.fields = {{QStringLiteral("clientName"), QStringLiteral("Client Name"), false},
                  {QStringLiteral("noticeDate"), QStringLiteral("Notice Date"), false}};
    def.html = QStringLiteral("<p>{clientName} / {firmName} / {noticeDate} / {today} / {caseYear}</p>");
    return def;
}

// Starts from newAdvocate so that the record carries an id, which a case then refers to through
// advocateId.
store::Advocate advocate(const char* name, const char* firm, bool isDefault) {
    store::Advocate a = practice::newAdvocate();
    a.name = QString::fromUtf8(name);
    a.firm = QString::fromUtf8(firm);
    a.isDefault = isDefault;
    return a;
}

// Every {tag} the built-in package holds, read from its document part.
QStringList tagsOf(const QByteArray& docx) {
    // A tag name must begin with a letter, so {firmName} matches and {1} does not. Repeated tags
    // stay in the list, because callers count how often one occurs.
    static const QRegularExpression tag(QStringLiteral("\\{([A-Za-z][A-Za-z0-9_]*)\\}"));
    QStringList names;
    auto it = tag.globalMatch(test::documentText(docx));
    while (it.hasNext()) names.append(it.next().captured(1));
    return names;
}

// Answers every question of a filing operation with yes.
class AgreeingQuestions : public FilingQuestions {
public:
    bool confirm(const QString&) override { return true; }
    // The optional is engaged, so this gives an empty text as the answer, not the absence of one.
    std::optional<QString> prompt(const QString&) override { return QString(); }
    void show(Kind, const QString&) override {}
};

// What happens to a case while its document is being written behind a long
// job on the host worker.
enum class Meanwhile { NoteSaved, ReceiptNumberedBySave, Filed, BillSaved, Deleted };

// The work whose completion records on the case.
enum class Completion { Generate, Restore };

}  // namespace

// QTest columns and QFETCH carry values as metatypes, so both enums need registering. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Meanwhile)
Q_DECLARE_METATYPE(Completion)

class TestGeneration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void generatesFromAMatterWithAnHtmlTemplate();
    void generatesABuiltInWithForcedFont_data();
    void generatesABuiltInWithForcedFont();
    void everyBuiltInRendersWithItsSampleAndWithNothing_data();
    void everyBuiltInRendersWithItsSampleAndWithNothing();
    void failuresRecordNothing();
    void attachesAQuickGeneratedFile();
    void caseNumberWithAControlCharacterGenerates();
    void theInterfaceThreadRunsOnWhileTheHostWorks();
    void aCompletionKeepsWhatWasStoredMeanwhile_data();
    void aCompletionKeepsWhatWasStoredMeanwhile();
    void aGenerationAndARestoreQueuedTogetherKeepBoth();

private:
    // Declared before the store so that it is destroyed after it; the store writes its data.json
    // inside this home.
    std::unique_ptr<test::TestHome> m_home;
    std::unique_ptr<store::Store> m_store;
};

// Qt Test calls this before every test function and again for every data row, so rows share no
// cases or files. The home has to exist before the store is built.
void TestGeneration::init() {
    m_home = std::make_unique<test::TestHome>();
    m_store = std::make_unique<store::Store>(host::HostExecutor::instance());
    // With the time pinned, {today} becomes 05 March 2026 and an entry's createdAt can be compared
    // with nowIso() exactly.
    Clock::pin(QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC));
    setUserTemplates({htmlTemplate()});
}

// Undoes init: templates and clock are process-wide and would leak into the next test. The store
// goes before the home whose folder it saves to.
void TestGeneration::cleanup() {
    setUserTemplates({});
    Clock::reset();
    m_store.reset();
    m_home.reset();
}

void TestGeneration::generatesFromAMatterWithAnHtmlTemplate() {
    // The default advocate has no firm and the other has one. Since the case names the second
    // through advocateId, "Reddy Chambers" in the output proves that the advocate on record is
    // chosen over the default.
    practice::upsertAdvocate(*m_store, advocate("K. Rao", "", true));
    store::Advocate onRecord = advocate("S. Reddy", "Reddy Chambers", false);
    practice::upsertAdvocate(*m_store, onRecord);
    store::Case matter = practice::newCase(QStringLiteral("notice-x1y2"));
    matter.caseNo = QStringLiteral("1234");
    matter.year = QStringLiteral("2026");
    matter.clientName = QStringLiteral("Test Client");
    matter.advocateId = onRecord.id;
    matter.parties.set(QStringLiteral("noticeDate"), QStringLiteral("02/03/2026"));
    practice::upsertCase(*m_store, matter);
    // Set after the save, on the local copy only. The text is expected to show 1999, while the
    // folder name still takes 2026 from the case's own year.
    matter.parties.set(QStringLiteral("caseYear"), QStringLiteral("1999"));  // particulars win

    const auto generated = host::waitFor(generateFromMatter(*m_store, matter, QStringLiteral("notice-x1y2"), matter.parties));
    QVERIFY2(generated.ok(), qPrintable(generated.error()));
    const QString path = generated.value().path;
    // The updated case comes back in the result; the copy passed in is not the one that gains the
    // entry.
    matter = *generated.value().matter;
    // The folder is made of number and year, the file name of number, client and title, and the
    // title loses its "(Civil)" ending.
    const QString expected = QDir(m_home->dataFolder()).filePath(QStringLiteral("1234 of 2026/1234 Test Client - Demand Notice.docx"));
    QCOMPARE(QDir::cleanPath(path), QDir::cleanPath(expected));
    QVERIFY(QFile::exists(path));

    QCOMPARE(matter.documents.size(), 1);
    const store::DocumentEntry& entry = matter.documents.front();
    QCOMPARE(entry.name, QStringLiteral("1234 Test Client - Demand Notice.docx"));
    QCOMPARE(entry.docType, QStringLiteral("notice-x1y2"));
    QCOMPARE(entry.createdAt, nowIso());
    // One value per source, in order: the case, the advocate on record, a particular, the clock,
    // and the particular that overrides the case year.
    QCOMPARE(entry.renderedHtml.value_or(QString()),
             QStringLiteral("<p>Test Client / Reddy Chambers / 02/03/2026 / 05 March 2026 / 1999</p>"));
    QVERIFY(entry.data.has_value());
    QCOMPARE(entry.data->value(QStringLiteral("advocateName")), QStringLiteral("S. Reddy"));
    // The map keeps a fixed key order, not an alphabetical one. Overriding caseYear through the
    // particulars must not move it from second place.
    QCOMPARE(entry.data->keys().mid(0, 9), (QStringList{"caseNo", "caseYear", "clientName", "clientMobile", "clientEmail",
                                                         "clientAddress", "court", "status", "today"}));
    QVERIFY(entry.docId && entry.docId->size() >= 10);
    QVERIFY(entry.snapshotPath && QFile::exists(*entry.snapshotPath));
    // The soft copy has to match the working file byte for byte, since a later restore depends on
    // it.
    QCOMPARE(test::readAll(*entry.snapshotPath), test::readAll(path));
    QCOMPARE(matter.history.front().text, QStringLiteral("Generated 1234 Test Client - Demand Notice.docx"));

    // Stored and, once the save it started is through, on disk.
    m_store->flush();
    QCOMPARE(practice::findCase(*m_store, matter.id)->documents, matter.documents);
    QVERIFY(test::readAll(QDir(m_home->dataFolder()).filePath(QStringLiteral("data.json"))).contains("Generated 1234"));
}

// A NUL typed into the case number once made the free-name search run for ever.
void TestGeneration::caseNumberWithAControlCharacterGenerates() {
    store::Case matter = practice::newCase(QStringLiteral("notice-x1y2"));
    // QStringLiteral takes its length from the literal's size, so the string has three characters
    // and the NUL is really part of it.
    matter.caseNo = QStringLiteral("12\u0000");
    matter.year = QStringLiteral("2026");
    practice::upsertCase(*m_store, matter);
    const auto first = host::waitFor(generateFromMatter(*m_store, matter, QStringLiteral("notice-x1y2"), matter.parties));
    const auto second = host::waitFor(generateFromMatter(*m_store, matter, QStringLiteral("notice-x1y2"), matter.parties));
    QVERIFY2(first.ok(), qPrintable(first.error()));
    QVERIFY2(second.ok(), qPrintable(second.error()));
    const QDir data(m_home->dataFolder());
    // The NUL turns into an underscore in both folder and file name. The second run finds the
    // first file's name taken and gets "-1" before the extension.
    QCOMPARE(data.relativeFilePath(first.value().path), QStringLiteral("12_ of 2026/12_ - Demand Notice.docx"));
    QCOMPARE(data.relativeFilePath(second.value().path), QStringLiteral("12_ of 2026/12_ - Demand Notice-1.docx"));
}

void TestGeneration::generatesABuiltInWithForcedFont_data() {
    QTest::addColumn<bool>("force");
    QTest::newRow("forced") << true;
    QTest::newRow("left alone") << false;
}

void TestGeneration::generatesABuiltInWithForcedFont() {
    QFETCH(bool, force);
    // Checked first so that a missing resource is reported by name and not as a puzzling
    // generation error further down.
    QVERIFY2(QFile::exists(QStringLiteral(":/templates/bail.template.docx")), "the bail package is not built in");
    store::SettingsUpdate update;
    update.forceDocFont = force;
    update.docFont = QStringLiteral("Cambria");
    // Without a folder per case, the file lands directly in the data folder, as checked below.
    update.folderMode = QStringLiteral("none");
    QVERIFY(store::updateSettings(update).ok());

    store::Case matter = practice::newCase();
    matter.caseNo = QStringLiteral("55");
    matter.parties.set(QStringLiteral("crimeNo"), QStringLiteral("321/2026"));
    matter.parties.set(QStringLiteral("policeStation"), QString());  // entered, then cleared
    // Covers two conversions at once: the ampersand must be escaped in the XML and read back
    // unchanged, and the newline must become a Word line break, which documentText shows as [br].
    matter.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Ravi & Sons\nR/o Hanamkonda"));
    const auto generated = host::waitFor(generateFromMatter(*m_store, matter, QStringLiteral("bail"), matter.parties));
    QVERIFY2(generated.ok(), qPrintable(generated.error()));
    const QString path = generated.value().path;
    QCOMPARE(QFileInfo(path).dir().absolutePath(), QDir(m_home->dataFolder()).absolutePath());
    const QByteArray docx = test::readAll(path);
    const QString text = test::documentText(docx);
    QVERIFY(text.contains(QStringLiteral("321/2026")));
    QVERIFY(text.contains(QStringLiteral("Ravi & Sons[br]R/o Hanamkonda")));
    QVERIFY(text.contains(QStringLiteral("________")));  // the particulars never entered
    QVERIFY(!text.contains(QLatin1Char('{')));
    const QByteArray document = test::readPart(docx, QStringLiteral("word/document.xml"));
    const QByteArray styles = test::readPart(docx, QStringLiteral("word/styles.xml"));
    static const QRegularExpression selfClosing(QStringLiteral("<w:rFonts[^>]*/>"));
    // The unforced row is the control. It shows that the bail package does hold self-closing
    // w:rFonts elements, so their absence in the forced row means something. The expected size of
    // 24 half-points is 12 points; this test sets no size itself.
    if (force) {
        QVERIFY(!selfClosing.match(QString::fromUtf8(document)).hasMatch());
        QVERIFY(styles.contains("<w:rPr><w:rFonts w:ascii=\"Cambria\" w:hAnsi=\"Cambria\" w:cs=\"Cambria\" "
                                "w:eastAsia=\"Cambria\"/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/>"));
    } else {
        QVERIFY(selfClosing.match(QString::fromUtf8(document)).hasMatch());
        QVERIFY(!styles.contains("Cambria"));
    }
}

void TestGeneration::everyBuiltInRendersWithItsSampleAndWithNothing_data() {
    QTest::addColumn<QString>("id");
    // Rows come from the catalogue, so a newly added built-in is tested without a change here.
    for (const TemplateDef& def : builtinTemplates()) QTest::newRow(qPrintable(def.id)) << def.id;
}

void TestGeneration::everyBuiltInRendersWithItsSampleAndWithNothing() {
    QFETCH(QString, id);
    QFile asset(QStringLiteral(":/templates/") + id + QStringLiteral(".template.docx"));
    QVERIFY2(asset.open(QIODevice::ReadOnly), qPrintable(asset.fileName() + QStringLiteral(" is not built in")));
    const QStringList tags = tagsOf(asset.readAll());
    // With no tags the loop below would check nothing and pass.
    QVERIFY(!tags.isEmpty());
    const TemplateDef& def = findTemplate(id);
    // Every tag in the package needs a sample value, or the sample document would show a gap.
    for (const QString& tag : tags) QVERIFY2(def.sample.contains(tag), qPrintable(tag));

    const auto sample = renderByType(id, def.sample);
    QVERIFY2(sample.ok(), qPrintable(sample.error()));
    const QString sampleText = test::documentText(sample.value());
    QVERIFY(!sampleText.contains(QStringLiteral("________{")));
    QVERIFY(tagsOf(sample.value()).isEmpty());
    QVERIFY(sampleText.contains(def.sample.value(QStringLiteral("firmName"))));

    // Quick generation with nothing entered: every tag is the placeholder except
    // the firm, which comes from the default advocate.
    practice::upsertAdvocate(*m_store, advocate("K. Rao", "Rao Associates", true));
    const auto path = host::waitFor(quickGenerate(*m_store, id, TextMap()));
    QVERIFY2(path.ok(), qPrintable(path.error()));
    // Without a case the name starts with "draft" and the folder is "Case".
    QCOMPARE(QFileInfo(path.value()).fileName(),
             QStringLiteral("draft - ") + practice::shortTitle(def.title) + QStringLiteral(".docx"));
    QCOMPARE(QFileInfo(path.value()).dir().dirName(), QStringLiteral("Case"));
    const QString empty = test::documentText(test::readAll(path.value()));
    QVERIFY(tagsOf(test::readAll(path.value())).isEmpty());
    // Counts repeats. With 20 tags of which 2 are firmName, the text must hold the firm twice and
    // at least 18 blanks. The second check is a lower bound, so blanks in the template's own
    // wording do not break it.
    const qsizetype firms = tags.count(QStringLiteral("firmName"));
    QCOMPARE(empty.count(QStringLiteral("Rao Associates")), firms);
    QVERIFY(empty.count(QStringLiteral("________")) >= tags.size() - firms);
    // Quick generation writes a file but must not create a case.
    QVERIFY(m_store->recordSet().cases.isEmpty());
}

void TestGeneration::failuresRecordNothing() {
    // A matter whose user template has no document under its id.
    TemplateDef wordUser;
    // No HTML is set and no Word file is put under this id, so there is nothing to render from.
    wordUser.id = QStringLiteral("upload-aa11");
    wordUser.title = QStringLiteral("Uploaded (Civil)");
    setUserTemplates({wordUser});
    store::Case matter = practice::newCase(wordUser.id);
    const store::Case before = matter;
    const auto generated = host::waitFor(generateFromMatter(*m_store, matter, wordUser.id, matter.parties));
    QVERIFY(!generated.ok());
    QVERIFY(!generated.error().isEmpty());
    QCOMPARE(matter, before);
    // The case was never saved beforehand, so the store must still be empty: a failed generation
    // may not slip it in.
    QVERIFY(m_store->recordSet().cases.isEmpty());
    QVERIFY(!host::waitFor(quickGenerate(*m_store, wordUser.id, TextMap())).ok());
}

// Attaching only records a path on a stored case. No file is created here, and the call is still
// expected to succeed. The returned message names the case by number, or by client when there is
// no number; an unknown id gives no value.
void TestGeneration::attachesAQuickGeneratedFile() {
    store::Case numbered = practice::newCase();
    numbered.caseNo = QStringLiteral("77");
    store::Case unnumbered = practice::newCase();
    unnumbered.clientName = QStringLiteral("Lakshmi Devi");
    practice::upsertCase(*m_store, numbered);
    practice::upsertCase(*m_store, unnumbered);
    const QString path = QStringLiteral("/tmp/some/draft - Bail Petition.docx");

    QCOMPARE(attachToMatter(*m_store, numbered.id, path, QStringLiteral("bail")).value_or(QString()),
             QStringLiteral("Attached to case 77"));
    QCOMPARE(attachToMatter(*m_store, unnumbered.id, path, QStringLiteral("bail")).value_or(QString()),
             QStringLiteral("Attached to case Lakshmi Devi"));
    QVERIFY(!attachToMatter(*m_store, QStringLiteral("gone"), path, QStringLiteral("bail")).has_value());

    const store::Case* stored = practice::findCase(*m_store, unnumbered.id);
    QCOMPARE(stored->documents.size(), 1);
    const store::DocumentEntry& entry = stored->documents.front();
    QCOMPARE(entry.name, QStringLiteral("draft - Bail Petition.docx"));
    QCOMPARE(entry.path, path);
    // An attached file gets a bare entry. Without a docId or a soft copy it carries none of what a
    // generated entry keeps for restoring.
    QVERIFY(!entry.docId && !entry.snapshotPath && !entry.data && !entry.renderedHtml);
    QCOMPARE(stored->history.front().text, QStringLiteral("Attached draft - Bail Petition.docx"));

    QCOMPARE(attachChoiceLabel(numbered), QStringLiteral("77 · —"));
    QCOMPARE(attachChoiceLabel(unnumbered), QStringLiteral("(no number) · Lakshmi Devi"));
}

void TestGeneration::theInterfaceThreadRunsOnWhileTheHostWorks() {
    // A long job holds the host worker; generating queues behind it and this
    // thread goes on: the timer keeps firing, and only its fifth tick lets the
    // job end.
    QSemaphore gate;
    // The semaphore starts at zero, so this job blocks the worker until release(). It has to be
    // posted before the generation, which then waits its turn behind it.
    host::postHost([&gate] { gate.acquire(); });
    store::Case matter = practice::newCase(QStringLiteral("notice-x1y2"));
    matter.caseNo = QStringLiteral("9");
    practice::upsertCase(*m_store, matter);
    auto generated = generateFromMatter(*m_store, matter, QStringLiteral("notice-x1y2"), matter.parties);
    // This cannot race: the worker is held until the timer below opens the gate.
    QVERIFY(!generated.isFinished());
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, [&] {
        // Testing for exactly five releases the gate once, however many ticks follow.
        if (++ticks == 5) gate.release();
    });
    timer.start();
    // QTRY_VERIFY runs the event loop while it waits, and the timer needs that to fire. A
    // generation that blocked this thread would never get this far, since nobody would open the
    // gate.
    QTRY_VERIFY(generated.isFinished());
    QVERIFY(ticks >= 5);
    QVERIFY2(generated.result().ok(), qPrintable(generated.result().error()));
    QCOMPARE(practice::findCase(*m_store, matter.id)->documents.size(), 1);
}

void TestGeneration::aCompletionKeepsWhatWasStoredMeanwhile_data() {
    QTest::addColumn<Completion>("completion");
    QTest::addColumn<Meanwhile>("meanwhile");
    const QList<std::pair<const char*, Completion>> completions{{"generate", Completion::Generate},
                                                                {"restore", Completion::Restore}};
    const QList<std::pair<const char*, Meanwhile>> changes{
        {"a note saved", Meanwhile::NoteSaved},
        {"a receipt numbered by a save", Meanwhile::ReceiptNumberedBySave},
        {"marked as filed", Meanwhile::Filed},
        {"a bill saved", Meanwhile::BillSaved},
        {"the case deleted", Meanwhile::Deleted},
    };
    // Crosses both completions with all five changes, ten rows in all, named like "restore, marked
    // as filed".
    for (const auto& [completionName, completion] : completions)
        for (const auto& [changeName, change] : changes)
            QTest::addRow("%s, %s", completionName, changeName) << completion << change;
}

// The copy of the case taken at the click is never stored over what was saved
// while the file was written; the completion adds its entry to the case as
// stored by then, and a deleted case stays deleted.
void TestGeneration::aCompletionKeepsWhatWasStoredMeanwhile() {
    QFETCH(Completion, completion);
    QFETCH(Meanwhile, meanwhile);
    store::Case matter = practice::newCase(QStringLiteral("notice-x1y2"));
    matter.caseNo = QStringLiteral("77");
    matter.year = QStringLiteral("2026");
    // The receipt starts without a number, so that the plain save in one of the rows has one to
    // assign.
    matter.receipts.append({store::newId(), std::nullopt, QStringLiteral("2026-03-01"), 1500.50,
                            QStringLiteral("Cash"), QString(), std::nullopt});
    practice::upsertCase(*m_store, matter);
    // A restore needs something to restore, so a document is generated first and its working file
    // deleted. The copy then has to be replaced by the returned case, which holds the entry at
    // index 0.
    if (completion == Completion::Restore) {
        const auto first = host::waitFor(generateFromMatter(*m_store, matter, matter.docType, matter.parties));
        QVERIFY2(first.ok(), qPrintable(first.error()));
        matter = *first.value().matter;
        QVERIFY(QFile::remove(first.value().path));  // the working file went; the soft copy is there
    }
    // Taken after the preparation: 0 when generating, 1 when restoring.
    const qsizetype documentsBefore = matter.documents.size();
    const store::Case clicked = matter;  // what the editor held at the click

    QSemaphore gate;
    // The order matters from here on: block the worker, start the work with the clicked copy,
    // change the stored case, then open the gate. That places the change between click and
    // completion on every run.
    host::postHost([&gate] { gate.acquire(); });
    auto running = completion == Completion::Generate
                       ? generateFromMatter(*m_store, clicked, clicked.docType, clicked.parties)
                       : restoreDocument(*m_store, clicked, 0);

    // A fresh copy from the store, as another editor action would use, and not the clicked one.
    store::Case edited = *practice::findCase(*m_store, clicked.id);
    QString billId;
    switch (meanwhile) {
    case Meanwhile::NoteSaved:
        edited.notes = QStringLiteral("Adjourned; client to bring the sale deed.");
        practice::saveCaseFromEditor(*m_store, edited);
        break;
    case Meanwhile::ReceiptNumberedBySave:
        // Nothing is edited here; the save itself gives the receipt its number.
        practice::saveCaseFromEditor(*m_store, edited);
        break;
    case Meanwhile::Filed: {
        documents::MatterSession session(*m_store, edited);
        AgreeingQuestions yes;
        session.markFiled(yes);
        break;
    }
    case Meanwhile::BillSaved:
        billId = practice::createBill(*m_store, edited, {{QStringLiteral("Professional fees"), 5000, std::nullopt}},
                                      QString())
                     .id;
        break;
    case Meanwhile::Deleted:
        QVERIFY(practice::deleteCase(*m_store, clicked.id));
        break;
    }
    // The case as stored just before the completion, against which everything is compared later.
    // After a deletion findCase returns null, so an empty case takes its place.
    const store::Case before = meanwhile == Meanwhile::Deleted ? store::Case() : *practice::findCase(*m_store, clicked.id);

    gate.release();
    const Result<Generated> done = host::waitFor(running);
    QVERIFY2(done.ok(), qPrintable(done.error()));
    QVERIFY(QFile::exists(done.value().path));  // the file is written whatever became of the case
    m_store->flush();

    const store::Case* stored = practice::findCase(*m_store, clicked.id);
    // A case deleted in the meantime does not make the work fail. The result is ok but carries no
    // case, and the message ends with the path so that the written file can still be found.
    if (meanwhile == Meanwhile::Deleted) {
        QVERIFY(!stored);
        QVERIFY(!done.value().matter);
        QVERIFY(caseGoneMessage(done.value().path).endsWith(done.value().path));
        return;
    }
    QVERIFY(stored);
    QCOMPARE(*done.value().matter, *stored);
    // The completion's own entry is there …
    QCOMPARE(stored->documents.size(), completion == Completion::Generate ? documentsBefore + 1 : documentsBefore);
    QCOMPARE(stored->documents.front().path, done.value().path);
    // Exactly one history line is added, at the front, so everything from index 1 on must equal
    // the earlier history.
    QCOMPARE(stored->history.size(), before.history.size() + 1);
    // … beside everything stored meanwhile.
    QCOMPARE(stored->notes, before.notes);
    QCOMPARE(stored->receipts, before.receipts);
    QCOMPARE(stored->filedAt, before.filedAt);
    QCOMPARE(stored->filedSnapshot, before.filedSnapshot);
    QCOMPARE(stored->bills, before.bills);
    QCOMPARE(stored->history.mid(1), before.history);
    // The comparisons above would also pass if the change had never taken place, so each row
    // checks that its own change really is there.
    switch (meanwhile) {
    case Meanwhile::NoteSaved: QVERIFY(!stored->notes.isEmpty()); break;
    case Meanwhile::ReceiptNumberedBySave: QCOMPARE(stored->receipts.front().no.value_or(QString()).isEmpty(), false); break;
    case Meanwhile::Filed: QVERIFY(practice::isFiled(*stored)); break;
    case Meanwhile::BillSaved: QCOMPARE(stored->bills.front().id, billId); break;
    case Meanwhile::Deleted: break;
    }
    // And on disk, not only in memory.
    const QByteArray onDisk = test::readAll(QDir(m_home->dataFolder()).filePath(QStringLiteral("data.json")));
    QVERIFY(onDisk.contains(QFileInfo(done.value().path).fileName().toUtf8()));
    if (meanwhile == Meanwhile::Filed) QVERIFY(onDisk.contains("filedAt"));
}

// A restore queued behind a generation once stored its own older copy of the
// case and dropped the new document's entry.
void TestGeneration::aGenerationAndARestoreQueuedTogetherKeepBoth() {
    store::Case matter = practice::newCase(QStringLiteral("notice-x1y2"));
    matter.caseNo = QStringLiteral("81");
    practice::upsertCase(*m_store, matter);
    const auto first = host::waitFor(generateFromMatter(*m_store, matter, matter.docType, matter.parties));
    QVERIFY2(first.ok(), qPrintable(first.error()));
    // This copy knows one document. Both calls below get it, so the restore works from a state
    // that the generation has already outdated.
    matter = *first.value().matter;
    const QString oldPath = first.value().path;
    QVERIFY(QFile::remove(oldPath));

    QSemaphore gate;
    host::postHost([&gate] { gate.acquire(); });
    auto generated = generateFromMatter(*m_store, matter, matter.docType, matter.parties);
    // Index 0 refers to the copy passed in. Once the generation completes, the new entry takes
    // index 0 in the store and the old one moves to 1, so the completion has to find it by docId
    // and not by position.
    auto restored = restoreDocument(*m_store, matter, 0);
    gate.release();
    QVERIFY(host::waitFor(generated).ok());
    const Result<Generated> back = host::waitFor(restored);
    QVERIFY2(back.ok(), qPrintable(back.error()));

    const store::Case* stored = practice::findCase(*m_store, matter.id);
    // Two and not three: the restore reuses its entry. One would mean that the new document had
    // been dropped.
    QCOMPARE(stored->documents.size(), 2);
    QCOMPARE(stored->documents.at(0).path, generated.result().value().path);
    // The restored entry is found again below the new one and takes the new file.
    QCOMPARE(stored->documents.at(1).docId, matter.documents.front().docId);
    QCOMPARE(stored->documents.at(1).path, back.value().path);
    // Either the restore chose a new path, or the old path has its file back.
    QVERIFY(back.value().path != oldPath || QFile::exists(oldPath));
    // History is newest first, so this also shows that the completions were recorded in the order
    // in which the work was queued.
    QVERIFY(stored->history.at(0).text.startsWith(QStringLiteral("Restored ")));
    QVERIFY(stored->history.at(1).text.startsWith(QStringLiteral("Generated ")));
}

// The application object made here provides the event loop that the timers and the waiting on host
// work rely on, without needing a display.
QTEST_GUILESS_MAIN(TestGeneration)
#include "tst_generation.moc"
