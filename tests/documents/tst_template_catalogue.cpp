/*
 * Checks the catalogue of document templates, from the built-in definitions to the user's own ones
 * and the JSON registry that stores them. User templates live in one list shared by the whole
 * process: setUserTemplates() replaces it, loadUserTemplates() fills it from disk, and saving or
 * deleting changes both the list and the file. Lookup, titles, labels and placeholder names are
 * tested with data rows and need no disk. The last test works in a temporary home and its steps
 * build on one another, so their order matters.
 */
#include "documents/quick_form_definitions.h"
#include "documents/template_catalogue.h"
#include "practice/template_titles.h"
#include "documents/template_registry_json.h"
#include "documents/user_templates.h"
#include "host/host_executor.h"
#include "test_home.h"

#include <QDir>

#include <QRegularExpression>
#include <QtTest>

using namespace casevane::documents;

namespace {

// Makes a user template with two fields whose labels match what fieldLabel() derives from the
// names. The sample and the optional members stay unset, so when serialised it has just the id,
// title, fields, sample and html.
TemplateDef userTemplate(const QString& id, const QString& title) {
    TemplateDef def;
    def.id = id;
    def.title = title;
    def.fields = {{QStringLiteral("clientName"), QStringLiteral("Client Name"), false},
                  {QStringLiteral("noticeDate"), QStringLiteral("Notice Date"), false}};
    def.html = QStringLiteral("<p>{clientName} {noticeDate}</p>");
    return def;
}

}  // namespace

// Several slots are named after the function they test. Inside the class the slot hides that
// function, which is why the calls are qualified with their namespace.
class TestTemplateCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and each data row. Without it, user templates set by one test would
    // still be found by the next.
    void cleanup() { setUserTemplates({}); }
    void builtinsAreCompleteAndConsistent();
    void findTemplate_data();
    void findTemplate();
    void shortTitle_data();
    void shortTitle();
    void fieldLabel_data();
    void fieldLabel();
    void extractFieldNames_data();
    void extractFieldNames();
    void particularsLeaveOutAutomaticFields();
    void unreadableRegistriesGiveNothing_data();
    void unreadableRegistriesGiveNothing();
    void rewritingKeepsUnknownMembersOfStoredEntries();
    void quickFormsAreNotTemplates();
    void registryOnDisk();
};

// The expected ids and field counts are matched to the templates by position, so a new built-in
// template has to be entered in both lists at the same place.
void TestTemplateCatalogue::builtinsAreCompleteAndConsistent() {
    const QStringList ids{"bail", "declaration", "partition", "divorce", "complaint"};
    const QList<TemplateDef>& builtins = builtinTemplates();
    // QCOMPARE leaves the function on failure, so the loop below cannot run past the end of the
    // expected lists.
    QCOMPARE(builtins.size(), ids.size());
    const QList<int> fieldCounts{15, 15, 15, 8, 9};
    for (qsizetype i = 0; i < builtins.size(); ++i) {
        const TemplateDef& def = builtins[i];
        QCOMPARE(def.id, ids[i]);
        QCOMPARE(def.fields.size(), fieldCounts[i]);
        QVERIFY(!def.isHtml());
        // The order of the fields is fixed at both ends: the case number comes first and the
        // firm's name last.
        QCOMPARE(def.fields.front().name, QStringLiteral("caseNo"));
        QCOMPARE(def.fields.back().name, QStringLiteral("firmName"));
        // Every field has a sample, and nothing else does.
        QCOMPARE(def.sample.size(), def.fields.size());
        for (const TemplateField& f : def.fields) {
            QVERIFY2(!def.sample.value(f.name).trimmed().isEmpty(), qPrintable(def.id + '.' + f.name));
            // Checks both directions: party fields and the brief facts take several lines, and no
            // other field may.
            QCOMPARE(f.multiline, partyFields().contains(f.name) || f.name == QStringLiteral("briefFacts"));
        }
        QCOMPARE(def.sample.value(QStringLiteral("caseYear")), QStringLiteral("2026"));
        QVERIFY(def.sample.value(QStringLiteral("firmName")).endsWith(QStringLiteral(", Advocates")));
        // Offences of 2026 fall under the Bharatiya Nyaya Sanhita; the repealed
        // IPC sections only follow in brackets.
        if (def.sample.contains(QStringLiteral("offenceSection"))) {
            // The pattern is anchored at both ends. "103(1) BNS (formerly 302 IPC)" would match;
            // "302 IPC" alone, or text after the closing parenthesis, would not.
            QVERIFY(def.sample.value(QStringLiteral("offenceSection"))
                        .contains(QRegularExpression(QStringLiteral("^[0-9() and]+ BNS \\(formerly [0-9A-Z\\- and]+ IPC\\)$"))));
        }
    }
    QCOMPARE(builtins[3].title, QStringLiteral("Divorce Petition — Cruelty (O.P., HMA s.13)"));
    // The declaration and partition templates must have equal field lists, including the order,
    // labels and multiline flags.
    QCOMPARE(builtins[1].fields, builtins[2].fields);
    QCOMPARE(fieldDictionary().size(), 20);
    QCOMPARE(autoFields().size(), 15);
    // Pins where the party group ends and the advocate group begins. An entry inserted into the
    // dictionary before this point shifts both positions.
    QCOMPARE(fieldDictionary()[13].group, QStringLiteral("party"));
    QCOMPARE(fieldDictionary()[14].group, QStringLiteral("advocate"));
}

// Each row is looked up while two user templates are set, one of them under the id of a built-in
// template.
void TestTemplateCatalogue::findTemplate_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("built-in") << QStringLiteral("divorce") << QStringLiteral("Divorce Petition — Cruelty (O.P., HMA s.13)");
    QTest::newRow("user") << QStringLiteral("notice-ab12") << QStringLiteral("Notice (Civil)");
    // The lookup has no "not found" result: an unknown or empty id gives the bail petition.
    // Callers that must tell the difference have to ask isUserTemplate() or isBuiltinTemplate().
    QTest::newRow("unknown falls back to bail") << QStringLiteral("gone-zz99") << QStringLiteral("Bail Petition (u/s 439 Cr.P.C.)");
    QTest::newRow("empty falls back to bail") << QString() << QStringLiteral("Bail Petition (u/s 439 Cr.P.C.)");
    // The built-in template wins over the user's "Shadow (Mine)", which has the same id.
    QTest::newRow("user entry with a built-in id stays hidden")
        << QStringLiteral("complaint") << QStringLiteral("Private Complaint (u/s 200 Cr.P.C.)");
}

void TestTemplateCatalogue::findTemplate() {
    QFETCH(QString, id);
    QFETCH(QString, title);
    // Set again for each row, because cleanup() empties the list in between.
    setUserTemplates({userTemplate(QStringLiteral("complaint"), QStringLiteral("Shadow (Mine)")),
                      userTemplate(QStringLiteral("notice-ab12"), QStringLiteral("Notice (Civil)"))});
    QCOMPARE(casevane::documents::findTemplate(id).title, title);
    // Five built-in templates and two user templates make 7, so the hidden entry is still listed
    // even though its id cannot find it.
    QCOMPARE(allTemplates().size(), 7);
    QVERIFY(isUserTemplate(QStringLiteral("notice-ab12")));
    QVERIFY(!isUserTemplate(QStringLiteral("bail")));
}

// The title is cut at its first parenthesis, but only if it ends with a closing one. "Reply (to IA
// (2))" gives "Reply", while "Memo (draft) v2" stays whole.
void TestTemplateCatalogue::shortTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bail") << QStringLiteral("Bail Petition (u/s 439 Cr.P.C.)") << QStringLiteral("Bail Petition");
    QTest::newRow("divorce") << QStringLiteral("Divorce Petition — Cruelty (O.P., HMA s.13)")
                             << QStringLiteral("Divorce Petition — Cruelty");
    QTest::newRow("from the first parenthesis") << QStringLiteral("Reply (to IA (2))") << QStringLiteral("Reply");
    QTest::newRow("not at the end") << QStringLiteral("Memo (draft) v2") << QStringLiteral("Memo (draft) v2");
    QTest::newRow("no parenthesis") << QStringLiteral("Letter") << QStringLiteral("Letter");
}

void TestTemplateCatalogue::shortTitle() {
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(casevane::practice::shortTitle(title), expected);
}

// The dictionary comes first: splitting "enrollmentNo" would give "Enrollment No", not "Enrolment
// No.". Other names get a blank before each inner capital and a capital at the start; an
// underscore is left alone.
void TestTemplateCatalogue::fieldLabel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("dictionary") << QStringLiteral("enrollmentNo") << QStringLiteral("Enrolment No.");
    QTest::newRow("split at capitals") << QStringLiteral("noticeDate") << QStringLiteral("Notice Date");
    QTest::newRow("leading capital") << QStringLiteral("PlaceOfSitting") << QStringLiteral("Place Of Sitting");
    QTest::newRow("underscore") << QStringLiteral("survey_no") << QStringLiteral("Survey_no");
}

void TestTemplateCatalogue::fieldLabel() {
    QFETCH(QString, name);
    QFETCH(QString, label);
    QCOMPARE(casevane::documents::fieldLabel(name), label);
}

// A placeholder is a letter followed by letters, digits or underscores, directly between braces. A
// leading digit or underscore, blanks or an empty pair make it ordinary text. In "{{x}}" the inner
// pair still counts.
void TestTemplateCatalogue::extractFieldNames_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("order of first appearance, once each")
        << QStringLiteral("<p>{b} {a_1} {b}</p>{A2}") << QStringList{"b", "a_1", "A2"};
    QTest::newRow("ignored braces")
        << QStringLiteral("{1st} { name } {} {a b} {{x}} {_y}") << QStringList{"x"};
}

void TestTemplateCatalogue::extractFieldNames() {
    QFETCH(QString, html);
    QFETCH(QStringList, names);
    QCOMPARE(casevane::documents::extractFieldNames(html), names);
}

// The divorce petition has 8 fields. The case number, case year and firm name are filled in
// automatically, which leaves these 5 in template order.
void TestTemplateCatalogue::particularsLeaveOutAutomaticFields() {
    QStringList names;
    for (const TemplateField& f : particularFields(casevane::documents::findTemplate(QStringLiteral("divorce"))))
        names.append(f.name);
    QCOMPARE(names, (QStringList{"petitionerName", "respondentName", "marriageDate", "marriagePlace",
                                 "causeOfActionDate"}));
}

// Text that does not parse and text that parses to something other than a list both give no value,
// as opposed to an empty list.
void TestTemplateCatalogue::unreadableRegistriesGiveNothing_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("not JSON") << QByteArray("[{\"id\":");
    QTest::newRow("an object, not a list") << QByteArray("{\"id\":\"x\"}");
}

void TestTemplateCatalogue::unreadableRegistriesGiveNothing() {
    QFETCH(QByteArray, text);
    QVERIFY(!parseTemplateRegistry(text).has_value());
}

void TestTemplateCatalogue::rewritingKeepsUnknownMembersOfStoredEntries() {
    // The raw strings use the delimiter J because the titles contain a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    const QByteArray stored =
        R"J([{"id":"lib-1","title":"Sale Deed (Library)","fields":[{"name":"buyer","label":"Buyer","multiline":true}],)J"
        R"J("sample":{"buyer":"X"},"html":"<p>{buyer}</p>","source":"library","attribution":"A. Author","rating":5},)J"
        R"J(7,{"id":"mine-2","title":"Mine (Civil)","fields":[],"sample":{},"html":""}])J";
    auto parsed = parseTemplateRegistry(stored);
    QVERIFY(parsed.has_value());
    // The bare 7 between the two entries is skipped and does not make the whole registry
    // unreadable.
    QCOMPARE(parsed->size(), 2);
    const TemplateDef& lib = parsed->front();
    QCOMPARE(lib.fields.front().multiline, true);
    QCOMPARE(lib.source.value_or(QString()), QStringLiteral("library"));
    QCOMPARE(lib.sample.value(QStringLiteral("buyer")), QStringLiteral("X"));

    // The library entry is written back untouched; a re-saved entry has exactly the five members.
    QList<TemplateDef> list = *parsed;
    // Puts a newly built definition in place of the parsed one. The first entry still carries what
    // was read with it, so even "rating", which the checks above reach through no member, is
    // written back in its old position.
    list.removeLast();
    TemplateDef resaved = userTemplate(QStringLiteral("mine-2"), QStringLiteral("Mine (Civil)"));
    list.append(resaved);
    QCOMPARE(serializeTemplateRegistry(list),
             QByteArray(R"J([{"id":"lib-1","title":"Sale Deed (Library)","fields":[{"name":"buyer","label":"Buyer","multiline":true}],)J"
                        R"J("sample":{"buyer":"X"},"html":"<p>{buyer}</p>","source":"library","attribution":"A. Author","rating":5},)J"
                        R"J({"id":"mine-2","title":"Mine (Civil)","fields":[{"name":"clientName","label":"Client Name","multiline":false},)J"
                        R"J({"name":"noticeDate","label":"Notice Date","multiline":false}],"sample":{},"html":"<p>{clientName} {noticeDate}</p>"}])J"));
    // An empty list is written as a valid empty array, not as empty text.
    QCOMPARE(serializeTemplateRegistry({}), QByteArray("[]"));
}

void TestTemplateCatalogue::quickFormsAreNotTemplates() {
    QStringList ids;
    for (const QuickFormDef& form : quickForms()) {
        ids.append(form.id);
        QVERIFY(!isBuiltinTemplate(form.id));
    }
    // The order counts too. As a failure returns here, the lookups below are dereferenced only
    // once both ids are known to be listed.
    QCOMPARE(ids, (QStringList{"rti", "police-complaint", "legal-notice", "affidavit"}));
    QCOMPARE(findQuickForm(QStringLiteral("legal-notice"))->fields.size(), 7);
    QCOMPARE(findQuickForm(QStringLiteral("police-complaint"))->fields.size(), 8);
    // Unlike findTemplate(), this lookup returns null for an id it does not know.
    QVERIFY(findQuickForm(QStringLiteral("bail")) == nullptr);
}

// Follows one registry file through loading, saving, a failed deletion and a successful one.
void TestTemplateCatalogue::registryOnDisk() {
    casevane::test::TestHome home;
    const QString file = QDir(home.dataFolder()).filePath(QStringLiteral("templates.json"));
    // The stale entry makes the check meaningful: loading has to clear the list even when there is
    // no file to read.
    setUserTemplates({userTemplate(QStringLiteral("stale"), QStringLiteral("Stale (X)"))});
    loadUserTemplates();  // no registry yet
    QVERIFY(userTemplates().isEmpty());
    QDir().mkpath(home.dataFolder());
    for (const QByteArray& unreadable : {QByteArray(" \n "), QByteArray("[{\"id\""), QByteArray("{}")}) {
        casevane::test::writeAll(file, unreadable);
        // Put back in each round; otherwise the list emptied by the round before would let the
        // check pass by itself.
        setUserTemplates({userTemplate(QStringLiteral("stale"), QStringLiteral("Stale (X)"))});
        loadUserTemplates();
        QVERIFY2(userTemplates().isEmpty(), unreadable.constData());
    }

    // Each entry has one extra member, so the save below can show which is lost and which is kept.
    const QByteArray stored = R"J([{"id":"a-1","title":"A (Civil)","fields":[],"sample":{},"html":"<p>{x}</p>","rating":5},)J"
                              R"J({"id":"b-2","title":"B (Criminal)","fields":[],"sample":{},"html":"","categoryName":"Bail"}])J";
    casevane::test::writeAll(file, stored);
    loadUserTemplates();
    QCOMPARE(userTemplates().size(), 2);
    QCOMPARE(casevane::documents::findTemplate(QStringLiteral("b-2")).categoryName.value_or(QString()), QStringLiteral("Bail"));

    // Saving an existing id moves it to the end; the registry is rewritten whole.
    TemplateDef edited = userTemplate(QStringLiteral("a-1"), QStringLiteral("A2 (Civil)"));
    // Saving hands back a task, and waitFor() blocks until it is done, so the list and file can be
    // checked straight afterwards.
    QVERIFY(casevane::host::waitFor(saveUserTemplate(edited)).ok());
    QCOMPARE(userTemplates().back().title, QStringLiteral("A2 (Civil)"));
    QCOMPARE(casevane::test::readAll(file), serializeTemplateRegistry(userTemplates()));
    // The untouched b-2 now comes first and keeps its category name. The edited entry was built
    // afresh, so the old "rating" goes with the entry it replaces.
    QVERIFY(casevane::test::readAll(file).startsWith(R"J([{"id":"b-2","title":"B (Criminal)","fields":[],"sample":{},"html":"","categoryName":"Bail"},{"id":"a-1","title":"A2 (Civil)")J"));
    QVERIFY(!casevane::test::readAll(file).contains("rating"));

    // When the document cannot be deleted, the entry and the registry stay.
    const QByteArray before = casevane::test::readAll(file);
    const char* profile = casevane::test::TestHome::profileVariable();
    const QByteArray saved = qgetenv(profile);
    // Without the profile variable the home folder cannot be found, which makes the deletion fail.
    qunsetenv(profile);
    const casevane::Status failed = casevane::host::waitFor(deleteUserTemplate(QStringLiteral("b-2")));
    // Restored before the result is checked, since a failing QVERIFY returns at once and would
    // leave the variable unset for the rest of the process.
    qputenv(profile, saved);
    QVERIFY(!failed.ok());
    QCOMPARE(userTemplates().size(), 2);
    QCOMPARE(casevane::test::readAll(file), before);

    // The same call succeeds once the profile is back, and now both the list and the file lose the
    // entry.
    QVERIFY(casevane::host::waitFor(deleteUserTemplate(QStringLiteral("b-2"))).ok());
    QCOMPARE(userTemplates().size(), 1);
    QVERIFY(!isUserTemplate(QStringLiteral("b-2")));
    QCOMPARE(casevane::test::readAll(file), serializeTemplateRegistry(userTemplates()));
}

QTEST_GUILESS_MAIN(TestTemplateCatalogue)
#include "tst_template_catalogue.moc"
