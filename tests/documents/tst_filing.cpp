/*
 * Takes a case through filing, amendment and deletion, and its documents and files through
 * restoring, attaching and removal. A MatterSession edits a working copy of the case and puts its
 * questions through FilingQuestions, which a script answers here; the tests then compare the
 * working copy with what the store holds. Document and file work runs asynchronously and is waited
 * for with host::waitFor. Each test gets a new home and store, but the list of user templates is
 * shared by the whole process and has to be emptied afterwards.
 */
#include "document_text.h"
#include "documents/docx_from_html.h"
#include "documents/filing.h"
#include "documents/generation.h"
#include "documents/soft_copies.h"
#include "documents/template_catalogue.h"
#include "host/clock.h"
#include "host/host_executor.h"
#include "practice/cases.h"
#include "practice/directories.h"
#include "store/store.h"
#include "test_home.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace casevane;
using namespace casevane::documents;

namespace {

// Answers questions from a script and records everything it was asked and shown.
class ScriptedQuestions : public FilingQuestions {
public:
    // Used up from the front, one for each call of confirm.
    QList<bool> confirmAnswers;
    // No value stands for a cancelled prompt, which differs from an empty text being entered.
    std::optional<QString> promptAnswer;
    // Confirmations and prompts go into one list, so comparing it checks both the wording and the
    // order of the questions.
    QStringList asked;
    QStringList shown;

    bool confirm(const QString& text) override {
        asked.append(text);
        // When the script runs out the answer is no, so an unplanned question cannot let an action
        // go ahead, and its text is still recorded for the comparison.
        return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
    }
    std::optional<QString> prompt(const QString& text) override {
        asked.append(text);
        return promptAnswer;
    }
    void show(Kind kind, const QString& text) override {
        // The kind goes in front of the text so that a single string comparison checks both, for
        // example "err: Enter the court case number first."
        const char* k = kind == Kind::Ok ? "ok: " : kind == Kind::Err ? "err: " : "info: ";
        shown.append(QString::fromLatin1(k) + text);
    }
};

const QString kFileQuestion = QStringLiteral(
    "Record this case number and mark the case as FILED?\n\nThe identity (number, year, type, parties) will be "
    "LOCKED. Later corrections require an amendment with a reason.");

}  // namespace

class TestFiling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void identityFieldsFollowTheTemplate();
    void markFiledAsksTheRightQuestions_data();
    void markFiledAsksTheRightQuestions();
    void amendmentsRecordIdentityChanges();
    void amendmentWithoutIdentityChangesRecordsNothing();
    void amendmentNeedsAReasonAndCancelRestores();
    void deletionQuestions_data();
    void deletionQuestions();
    void restoresFromTheBestSourceLeft();
    void attachesAndRemovesFiles();
    void standardChecklists_data();
    void standardChecklists();

private:
    store::Case storedCase(const QString& caseNo, const QString& year);
    // Declared before the store, so that the store is destroyed first even when cleanup() has not
    // reset them.
    std::unique_ptr<test::TestHome> m_home;
    std::unique_ptr<store::Store> m_store;
};

// The home comes first because it has to be there for as long as the store is; cleanup() lets go
// of them in the opposite order.
void TestFiling::init() {
    m_home = std::make_unique<test::TestHome>();
    m_store = std::make_unique<store::Store>(host::HostExecutor::instance());
}

void TestFiling::cleanup() {
    // Templates set by a test belong neither to the store nor to the home, so dropping those two
    // would leave them in place for the next test. Qt Test calls cleanup() after a failed test as
    // well.
    setUserTemplates({});
    m_store.reset();
    m_home.reset();
}

// Stores a divorce case, a type for which the petitioner is an identity field. The text after the
// comma in the petitioner matters to the amendment tests, where the linked party's name ends at
// that comma. Callers go on with the case that upsertCase returns, so later comparisons start from
// its stored form.
store::Case TestFiling::storedCase(const QString& caseNo, const QString& year) {
    store::Case c = practice::newCase(QStringLiteral("divorce"));
    c.caseNo = caseNo;
    c.year = year;
    c.clientName = QStringLiteral("Kavitha");
    c.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Smt. Kavitha, D/o Rao"));
    return practice::upsertCase(*m_store, c);
}

void TestFiling::identityFieldsFollowTheTemplate() {
    store::Case c = practice::newCase(QStringLiteral("divorce"));
    c.caseNo = QStringLiteral("77");
    c.parties.set(QStringLiteral("marriagePlace"), QStringLiteral("Hanamkonda"));
    QStringList keys, labels;
    for (const IdentityField& f : identityFields(c)) {
        keys.append(f.key);
        labels.append(f.label);
    }
    // Five fields are common to the case itself; the rest come from the particulars its document
    // type asks for, with party: in front of their keys. Changing the type therefore changes the
    // list.
    QCOMPARE(keys, (QStringList{"caseNo", "year", "docType", "clientName", "clientAddress", "party:petitionerName",
                                "party:respondentName", "party:marriageDate", "party:marriagePlace",
                                "party:causeOfActionDate"}));
    QCOMPARE(labels.at(5), QStringLiteral("Petitioner (name, parentage, age, address)"));
    const store::TextMap map = identityMap(c);
    // The map holds the readable title, not the id divorce, so a recorded change can be read
    // without looking up the template.
    QCOMPARE(map.value(QStringLiteral("docType")), QStringLiteral("Divorce Petition — Cruelty (O.P., HMA s.13)"));
    QCOMPARE(map.value(QStringLiteral("party:marriagePlace")), QStringLiteral("Hanamkonda"));
    // A particular that was not entered reads as empty, which lets an amendment compare it like
    // the others.
    QCOMPARE(map.value(QStringLiteral("party:marriageDate")), QString());
}

void TestFiling::markFiledAsksTheRightQuestions_data() {
    QTest::addColumn<QString>("caseNo");
    QTest::addColumn<QString>("otherYear");  // another case with this number in that year
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("filed");
    const QString duplicate = QStringLiteral("Another case already has number 77/2026. File this one with the same number anyway?");
    // A number made of blanks is refused before a single question is asked.
    QTest::newRow("blank number") << "   " << "" << QList<bool>{} << QStringList{}
                                  << QStringList{"err: Enter the court case number first."} << false;
    // Number and year together make a duplicate: 77/2025 does not stand in the way of 77/2026, so
    // only the filing question comes up.
    QTest::newRow("duplicate in another year does not ask")
        << "77" << "2025" << QList<bool>{true} << QStringList{kFileQuestion}
        << QStringList{"ok: Case filed. Identity is now locked."} << true;
    QTest::newRow("duplicate declined stops before the second question")
        << "77" << "2026" << QList<bool>{false} << QStringList{duplicate} << QStringList{} << false;
    // Two answers are needed, since accepting the duplicate does not count as agreeing to file.
    QTest::newRow("duplicate accepted") << "77" << "2026" << QList<bool>{true, true}
                                        << QStringList{duplicate, kFileQuestion}
                                        << QStringList{"ok: Case filed. Identity is now locked."} << true;
    QTest::newRow("filing declined") << "77" << "" << QList<bool>{false} << QStringList{kFileQuestion}
                                     << QStringList{} << false;
}

void TestFiling::markFiledAsksTheRightQuestions() {
    QFETCH(QString, caseNo);
    QFETCH(QString, otherYear);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, shown);
    QFETCH(bool, filed);
    // The rival case must be stored before filing starts, as the duplicate check looks for it in
    // the store. An empty year means the row has no rival.
    if (!otherYear.isEmpty()) storedCase(QStringLiteral("77"), otherYear);
    store::Case c = storedCase(caseNo, QStringLiteral("2026"));
    MatterSession session(*m_store, c);
    ScriptedQuestions ui;
    ui.confirmAnswers = answers;
    session.markFiled(ui);
    QCOMPARE(ui.asked, asked);
    QCOMPARE(ui.shown, shown);
    QCOMPARE(practice::isFiled(session.working()), filed);
    const store::Case* stored = practice::findCase(*m_store, c.id);
    // Filing reaches the store by itself; no separate save follows markFiled.
    QCOMPARE(practice::isFiled(*stored), filed);
    if (!filed) {
        // Declining must leave no trace in the working copy, not even a partly filled filing
        // field.
        QCOMPARE(session.working(), c);
        return;
    }
    // The identity as it stood at filing is kept under the same keys that identityMap uses.
    QCOMPARE(stored->filedSnapshot->value(QStringLiteral("caseNo")), QStringLiteral("77"));
    QCOMPARE(stored->history.front().text, QStringLiteral("Case FILED — number recorded: 77"));
    // History runs newest first, and its entry carries the very time stored as the filing date.
    // Reading the clock twice could make the two differ.
    QCOMPARE(stored->history.front().at, *stored->filedAt);
    // Linked to the directories as a save of the case would.
    QVERIFY(stored->clientId.has_value());
    QVERIFY(stored->partyLinks && !stored->partyLinks->value(QStringLiteral("petitionerName")).isEmpty());
}

void TestFiling::amendmentsRecordIdentityChanges() {
    store::Case c = storedCase(QStringLiteral("77"), QStringLiteral("2026"));
    MatterSession session(*m_store, c);
    ScriptedQuestions ui;
    ui.confirmAnswers = {true};
    session.markFiled(ui);
    // Filing has linked the client and the petitioner. Their ids are noted now because the
    // amendment below changes the name and the document type, and the linked records are looked up
    // by id afterwards.
    const QString clientId = *session.working().clientId;
    const QString partyId = session.working().partyLinks->value(QStringLiteral("petitionerName"));

    session.startAmendment();
    QVERIFY(session.isAmending());
    // The blanks are deliberate: the amendment records the name as typed, while the linked client
    // record gets it trimmed.
    session.working().clientName = QStringLiteral("  Kavitha Rao ");
    session.working().parties.set(QStringLiteral("petitionerName"), QStringLiteral("Smt. Kavitha Rao, D/o Rao\nR/o HNK"));
    // Switching the type also switches which particulars count as identity, so the petitioner
    // edited just above no longer shows up as a change.
    session.working().docType = QStringLiteral("complaint");
    // The court is not an identity field. It produces no change entry but is saved along with
    // those that do.
    session.working().court = QStringLiteral("Family Court");
    session.saveAmendment(QStringLiteral("  Name as in Aadhaar  "), ui);
    QVERIFY(!session.isAmending());
    QCOMPARE(ui.shown.back(), QStringLiteral("ok: Amendment recorded."));

    const store::Case* stored = practice::findCase(*m_store, c.id);
    // Both the optional and the size are checked before front() is used below.
    QVERIFY(stored->amendments && stored->amendments->size() == 1);
    const store::Amendment& a = stored->amendments->front();
    // The reason is stored without its surrounding blanks.
    QCOMPARE(a.reason, QStringLiteral("Name as in Aadhaar"));
    QStringList fields;
    for (const store::Change& ch : a.changes) fields.append(ch.field);
    // In identity order. The petitioner is not a particular of the new type, and
    // the new type's particulars were empty before as well (a missing key is empty).
    QCOMPARE(fields, (QStringList{"docType", "clientName"}));
    QCOMPARE(a.changes[0].from, QStringLiteral("Divorce Petition — Cruelty (O.P., HMA s.13)"));
    QCOMPARE(a.changes[0].to, QStringLiteral("Private Complaint (u/s 200 Cr.P.C.)"));
    QCOMPARE(a.changes[1].label, QStringLiteral("Client name"));
    QCOMPARE(a.changes[1].to, QStringLiteral("  Kavitha Rao "));
    QCOMPARE(stored->court, QStringLiteral("Family Court"));  // carried along
    // The history line joins the labels of the changed fields in the order of the changes and puts
    // the reason after the colon.
    QCOMPARE(stored->history.front().text,
             QStringLiteral("Amended (Document type, Client name): Name as in Aadhaar"));
    QCOMPARE(practice::findClient(*m_store, clientId)->name, QStringLiteral("Kavitha Rao"));
    // The party linked under a role the new type does not ask for stays as it was.
    QCOMPARE(practice::findParty(*m_store, partyId)->description, QStringLiteral("Smt. Kavitha, D/o Rao"));
}

void TestFiling::amendmentWithoutIdentityChangesRecordsNothing() {
    store::Case c = storedCase(QStringLiteral("77"), QStringLiteral("2026"));
    MatterSession session(*m_store, c);
    ScriptedQuestions ui;
    ui.confirmAnswers = {true};
    session.markFiled(ui);
    const QString partyId = session.working().partyLinks->value(QStringLiteral("petitionerName"));
    // Taken as a copy, not a pointer into the store, so that the comparison after the amendment is
    // made against the earlier state.
    const store::Case filed = *practice::findCase(*m_store, c.id);

    session.startAmendment();
    session.working().court = QStringLiteral("Family Court");
    session.saveAmendment(QStringLiteral("court"), ui);
    QCOMPARE(ui.shown.back(), QStringLiteral("info: No identity fields changed."));
    QVERIFY(!session.isAmending());
    // The edited court stays in the working copy although nothing was written to the store. With
    // an identity change, as in the test before, it would have been saved too.
    QCOMPARE(session.working().court, QStringLiteral("Family Court"));
    QCOMPARE(*practice::findCase(*m_store, c.id), filed);

    // Client name and petitioner: two changes, client first, linked records updated.
    session.startAmendment();
    session.working().clientName = QStringLiteral("Kavitha Rao");
    session.working().parties.set(QStringLiteral("petitionerName"), QStringLiteral("Smt. Kavitha Rao, D/o Rao"));
    session.saveAmendment(QStringLiteral("spelling"), ui);
    const store::Amendment& a = practice::findCase(*m_store, c.id)->amendments->front();
    QCOMPARE(a.changes.size(), 2);
    QCOMPARE(a.changes[0].label, QStringLiteral("Client name"));
    QCOMPARE(a.changes[1].field, QStringLiteral("party:petitionerName"));
    QCOMPARE(a.changes[1].from, QStringLiteral("Smt. Kavitha, D/o Rao"));
    // The name of the linked party is the part before the first comma, and the description is the
    // full text: "Smt. Kavitha Rao, D/o Rao" gives "Smt. Kavitha Rao".
    QCOMPARE(practice::findParty(*m_store, partyId)->name, QStringLiteral("Smt. Kavitha Rao"));
    QCOMPARE(practice::findParty(*m_store, partyId)->description, QStringLiteral("Smt. Kavitha Rao, D/o Rao"));
}

void TestFiling::amendmentNeedsAReasonAndCancelRestores() {
    store::Case c = storedCase(QStringLiteral("77"), QStringLiteral("2026"));
    MatterSession session(*m_store, c);
    ScriptedQuestions ui;
    session.startAmendment();
    session.working().caseNo = QStringLiteral("78");
    session.working().notes = QStringLiteral("typed meanwhile");
    // A reason of white space counts as none. The amendment stays open, so what was typed is kept
    // until a proper reason is given or it is cancelled.
    session.saveAmendment(QStringLiteral(" \n "), ui);
    QCOMPARE(ui.shown, QStringList{"err: Describe the correction (reason) for this amendment."});
    QVERIFY(session.isAmending());
    session.cancelAmendment();
    QVERIFY(!session.isAmending());
    // Cancelling puts back the whole working copy, including the notes, which are not part of the
    // identity.
    QCOMPARE(session.working(), c);
}

void TestFiling::deletionQuestions_data() {
    QTest::addColumn<bool>("filed");
    QTest::addColumn<bool>("withRecords");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("deleted");
    const QString filedQuestion = QStringLiteral(
        "This is a FILED case (court record), with 2 bill(s), 1 document(s). Deleting it is permanent and removes "
        "everything linked.\n\nType the case number \"77\" to confirm:");
    // A filed case is confirmed by typing its number, and blanks around it are ignored. The script
    // holds no yes or no answers, so a stray confirmation would be declined and would show up
    // among the questions.
    QTest::newRow("filed, typed with blanks") << true << true << QList<bool>{} << " 77  " << filedQuestion
                                              << QStringList{} << true;
    QTest::newRow("filed, wrong number") << true << true << QList<bool>{} << "78" << filedQuestion
                                         << QStringList{"err: Case number did not match — deletion cancelled."} << false;
    // A null QString marks the prompt as cancelled. That ends quietly, whereas a wrong number is
    // reported.
    QTest::newRow("filed, cancelled") << true << true << QList<bool>{} << QString() << filedQuestion << QStringList{} << false;
    // A draft needs one yes or no and nothing typed; the counts are added to the question because
    // the case has records.
    QTest::newRow("draft with records") << false << true << QList<bool>{true} << QString()
                                        << "Delete this draft case permanently?\n\nIt has 2 bill(s), 1 document(s)."
                                        << QStringList{} << true;
    // With no bills or documents, the sentence about them is left out altogether.
    QTest::newRow("empty draft declined") << false << false << QList<bool>{false} << QString()
                                          << "Delete this draft case permanently?" << QStringList{} << false;
}

void TestFiling::deletionQuestions() {
    QFETCH(bool, filed);
    QFETCH(bool, withRecords);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(QStringList, shown);
    QFETCH(bool, deleted);
    store::Case c = practice::newCase();
    c.caseNo = QStringLiteral("77");
    // Setting the date directly is enough to make the case count as filed, without going through
    // markFiled and its question.
    if (filed) c.filedAt = nowIso();
    if (withRecords) {
        c.bills = {store::Bill{}, store::Bill{}};
        c.documents = {store::DocumentEntry{}};
    }
    practice::upsertCase(*m_store, c);
    MatterSession session(*m_store, c);
    ScriptedQuestions ui;
    ui.confirmAnswers = answers;
    // Only a non-null text becomes an answer; otherwise the optional stays empty and the prompt
    // reports a cancellation.
    if (!typed.isNull()) ui.promptAnswer = typed;
    QCOMPARE(session.deleteMatterConfirmed(ui), deleted);
    // One question is expected, whatever the outcome.
    QCOMPARE(ui.asked, QStringList{question});
    QCOMPARE(ui.shown, shown);
    QCOMPARE(practice::findCase(*m_store, c.id) == nullptr, deleted);
}

// Goes down the list of sources by removing the one used before: first the soft copy, then the
// rendered HTML, then the saved values with the current template, and at last nothing. After each
// successful restore the case is replaced by the one returned, since that holds the new paths and
// the next step works from them.
void TestFiling::restoresFromTheBestSourceLeft() {
    TemplateDef notice;
    notice.id = QStringLiteral("notice-x1y2");
    // The bracketed part is there to show that file names use the short title: this template gives
    // "Notice.docx" at the end of the name.
    notice.title = QStringLiteral("Notice (Civil)");
    notice.html = QStringLiteral("<p>{clientName}</p>");
    setUserTemplates({notice});
    store::Case matter = practice::newCase(notice.id);
    matter.caseNo = QStringLiteral("12");
    matter.clientName = QStringLiteral("Ravi");
    practice::upsertCase(*m_store, matter);
    const auto generated = host::waitFor(generateFromMatter(*m_store, matter, notice.id, matter.parties));
    QVERIFY2(generated.ok(), qPrintable(generated.error()));
    matter = *generated.value().matter;
    const QString path = generated.value().path;
    const QString snapshot = *matter.documents.front().snapshotPath;

    // Working file deleted, soft copy present: opened from the soft copy, restored under the current name.
    QVERIFY(QFile::remove(path));
    // The check reports the working path as missing even though the soft copy still exists.
    QCOMPARE(host::waitFor(checkMissingFiles(matter)), QSet<QString>{path});
    // The second argument says whether the working file is missing: true leads to the soft copy,
    // false to the working path.
    QCOMPARE(effectivePath(matter.documents.front(), true), snapshot);
    QCOMPARE(effectivePath(matter.documents.front(), false), path);
    // Changed in memory and not saved first, which shows that the new file name is built from the
    // case handed in.
    matter.clientName = QStringLiteral("Ravi Kumar");
    auto restored = host::waitFor(restoreDocument(*m_store, matter, 0));
    QVERIFY2(restored.ok(), qPrintable(restored.error()));
    matter = *restored.value().matter;
    QCOMPARE(QFileInfo(restored.value().path).fileName(), QStringLiteral("12 Ravi Kumar - Notice.docx"));
    // A soft copy is restored byte for byte; the new client name affects the file's name and not
    // its content.
    QCOMPARE(test::readAll(restored.value().path), test::readAll(snapshot));
    QCOMPARE(matter.documents.front().name, QStringLiteral("12 Ravi Kumar - Notice.docx"));
    QCOMPARE(matter.history.front().text, QStringLiteral("Restored 12 Ravi Kumar - Notice.docx"));
    // Restoring writes the new path to the store itself.
    QCOMPARE(practice::findCase(*m_store, matter.id)->documents.front().path, restored.value().path);
    QVERIFY(host::waitFor(checkMissingFiles(matter)).isEmpty());

    // Soft copy gone as well: rebuilt from the rendered HTML, with a fresh soft copy.
    QVERIFY(QFile::remove(snapshot));
    // The soft copy and the restored file both have to go, or an earlier source could still be
    // used.
    QVERIFY(QFile::remove(restored.value().path));
    // The changed wording tells the sources apart: the stored page says "Ravi", while filling the
    // template again would say "Notice to".
    notice.html = QStringLiteral("<p>Notice to {clientName}</p>");
    setUserTemplates({notice});
    restored = host::waitFor(restoreDocument(*m_store, matter, 0));
    QVERIFY2(restored.ok(), qPrintable(restored.error()));
    matter = *restored.value().matter;
    QVERIFY(QFile::exists(*matter.documents.front().snapshotPath));
    QVERIFY(test::readAll(restored.value().path).size() > 0);
    // The text as it was filled, though the case and the template have moved on
    // since; the fresh soft copy holds the same document.
    // A document filled from HTML carries its page as an HTML part of the package.
    const QString page = QString::fromUtf8(test::readPart(test::readAll(restored.value().path),
                                                           QStringLiteral("word/afchunk.htm")));
    QVERIFY2(page.contains(QStringLiteral("<p>Ravi</p>")), qPrintable(page));
    QVERIFY(!page.contains(QStringLiteral("Notice to")));
    QCOMPARE(test::readAll(*matter.documents.front().snapshotPath), test::readAll(restored.value().path));

    // Only values: re-rendered from the template as it is now.
    store::DocumentEntry& entry = matter.documents.front();
    // With the rendered page and the soft copy cleared, only the values are left to work from.
    // This reference points into the list held by matter, so it must not be used once matter is
    // assigned again below.
    entry.renderedHtml.reset();
    entry.snapshotPath.reset();
    QVERIFY(QFile::remove(restored.value().path));
    restored = host::waitFor(restoreDocument(*m_store, matter, 0));
    QVERIFY2(restored.ok(), qPrintable(restored.error()));
    matter = *restored.value().matter;

    const QString rebuilt = QString::fromUtf8(test::readPart(test::readAll(restored.value().path),
                                                              QStringLiteral("word/afchunk.htm")));
    // Shows the two halves of this source: the wording is that of the current template, but the
    // name is still Ravi, as saved when the document was made, and not Ravi Kumar.
    QVERIFY2(rebuilt.contains(QStringLiteral("<p>Notice to Ravi</p>")), qPrintable(rebuilt));
    QVERIFY(matter.documents.front().snapshotPath);
    QCOMPARE(test::readAll(*matter.documents.front().snapshotPath), test::readAll(restored.value().path));

    // Nothing to rebuild from: the entry stays as it was.
    store::DocumentEntry attached;
    attached.name = QStringLiteral("x.docx");
    attached.path = QStringLiteral("/nowhere/x.docx");
    attached.docType = notice.id;
    // Put in front so that index 0 now means the entry without any source.
    matter.documents.prepend(attached);
    practice::upsertCase(*m_store, matter);
    // Copied before the attempt, so that a failed restore can be shown to leave the stored case
    // alone.
    const store::Case before = *practice::findCase(*m_store, matter.id);
    restored = host::waitFor(restoreDocument(*m_store, matter, 0));
    QVERIFY(!restored.ok());
    QCOMPARE(restored.error(), QStringLiteral("No soft copy available for this document."));
    QCOMPARE(*practice::findCase(*m_store, matter.id), before);
    // An index equal to the number of documents is one past the end and must give an error, not an
    // access beyond the list.
    QVERIFY(!host::waitFor(restoreDocument(*m_store, matter, matter.documents.size())).ok());
}

void TestFiling::attachesAndRemovesFiles() {
    store::Case matter = practice::newCase();
    practice::upsertCase(*m_store, matter);
    const QString source = QDir(m_home->root()).filePath(QStringLiteral("FIR copy.pdf"));
    test::writeAll(source, "%PDF-1.4 fir");
    ScriptedQuestions ui;
    QCOMPARE(attachingMessage(source), QString::fromUtf8("Attaching FIR copy.pdf…"));
    // Attaching takes only the case id and the file and returns the new entry. Adding that entry
    // to the stored case is a separate step, done by recordAttachment.
    const auto attached = host::waitFor(attachFile(matter.id, source));
    QVERIFY2(attached.ok(), qPrintable(attached.error()));
    const store::Attachment a = attached.value();
    QCOMPARE(attachedMessage(a), QStringLiteral("Attached FIR copy.pdf"));
    QCOMPARE(a.name, QStringLiteral("FIR copy.pdf"));
    QVERIFY(a.note.isEmpty() && !a.addedAt.isEmpty() && !a.id.isEmpty());
    // Read through the path in the returned entry, which is where the attachment is opened from
    // later on.
    QCOMPARE(test::readAll(a.path), QByteArray("%PDF-1.4 fir"));

    // A stored case records the attachment at once; one not yet stored does not.
    QVERIFY(recordAttachment(*m_store, matter.id, a));
    QVERIFY(!recordAttachment(*m_store, QStringLiteral("not-stored"), a));
    // Recording changed the stored case and not this local one, so it is read again before the
    // removal below works on it.
    matter = *practice::findCase(*m_store, matter.id);
    QCOMPARE(matter.attachments.size(), 1);
    QVERIFY(host::waitFor(checkMissingFiles(matter)).isEmpty());

    const auto failed = host::waitFor(attachFile(matter.id, QDir(m_home->root()).filePath(QStringLiteral("gone.pdf"))));
    QVERIFY(!failed.ok());
    // Only the beginning is compared, because the rest of the message depends on the cause.
    QVERIFY(failed.error().startsWith(QStringLiteral("Attach failed: ")));

    ui.confirmAnswers = {false};
    // Declining leaves the local case and the stored one as they were; both are checked since a
    // removal has to change the two together.
    removeAttachment(*m_store, matter, a.id, ui);
    QCOMPARE(matter.attachments.size(), 1);
    QCOMPARE(practice::findCase(*m_store, matter.id)->attachments.size(), 1);
    ui.confirmAnswers = {true};
    removeAttachment(*m_store, matter, a.id, ui);
    QCOMPARE(ui.asked.back(), QStringLiteral("Remove this attachment?"));
    // The entry leaves the stored case together with its file, not at a later save.
    QVERIFY(matter.attachments.isEmpty());
    QVERIFY(practice::findCase(*m_store, matter.id)->attachments.isEmpty());
    // The file is deleted in the background. Without waiting for the executor to finish, the next
    // check could run while the file is still there.
    host::HostExecutor::instance().drain();
    QVERIFY(!QFile::exists(a.path));
}

void TestFiling::standardChecklists_data() {
    QTest::addColumn<QString>("docType");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("last");
    QTest::newRow("bail") << "bail" << "Affidavit of surety" << "Copies for prosecution";
    QTest::newRow("complaint") << "complaint" << "List of witnesses" << "Sufficient copies";
    // An id that matches no special list gets the general one, so user templates are covered as
    // well.
    QTest::newRow("any other") << "notice-x1y2" << "Affidavit notarised" << "Sufficient copies for service";
}

void TestFiling::standardChecklists() {
    QFETCH(QString, docType);
    QFETCH(QString, third);
    QFETCH(QString, last);
    const QList<store::ChecklistItem> items = standardChecklist(docType);
    // The size is checked before items[5] is read. Two opening items are common to the three
    // lists, and the rows give the third and the last, where the lists differ.
    QCOMPARE(items.size(), 6);
    QCOMPARE(items[0].label, QStringLiteral("Vakalatnama signed"));
    QCOMPARE(items[1].label, QStringLiteral("Court fee paid"));
    QCOMPARE(items[2].label, third);
    QCOMPARE(items[5].label, last);
    for (const auto& i : items) QVERIFY(!i.done);

    // This case is not stored; loading the checklist touches the session's working copy.
    store::Case c = practice::newCase(docType);
    MatterSession session(*m_store, c);
    session.loadStandardChecklist();
    QCOMPARE(session.working().checklist, items);
    // One item of the user's own, already ticked, is enough to keep the standard list from
    // replacing or extending it.
    session.working().checklist = {{QStringLiteral("Own item"), true}};
    session.loadStandardChecklist();  // only while empty
    QCOMPARE(session.working().checklist.size(), 1);
}

QTEST_GUILESS_MAIN(TestFiling)
#include "tst_filing.moc"
