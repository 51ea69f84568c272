// The composer's rules without its screen: how a page starts, when a draft is
// offered, how a page becomes a user template, and how Word files are taken in.

#include "docx_fixture.h"
#include "documents/template_composer.h"
#include "documents/user_templates.h"
#include "host/clock.h"
#include "host/host_executor.h"
#include "test_home.h"

#include <QFile>
#include <QtTest>

using namespace casevane;
using namespace casevane::documents;

namespace {

// A bare definition without fields. The composer tests care only about its id, title and page.
TemplateDef userTemplate(const QString& id, const QString& title, const std::optional<QString>& html) {
    TemplateDef def;
    def.id = id;
    def.title = title;
    def.html = html;
    return def;
}

// Given in UTC so that its milliseconds, and the template ids made from them, are the same in
// every time zone.
const QDateTime kNow = QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC);

}  // namespace

// The small rules for titles, slugs and names come first, then the start of a page, drafts, the
// finished template, saving, and Word import. Later tests rely on the earlier rules:
// composedTemplate(), for example, uses the id scheme checked in newIdsNeverReplaceATemplate().
class TstTemplateComposer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and data row. New ids take their last characters from the clock, so it
    // has to stand still for them to be predictable.
    void init() { Clock::pin(kNow); }
    // Undoes both kinds of shared state, the pinned clock and the user templates, so that no test
    // depends on the one before.
    void cleanup() {
        Clock::reset();
        setUserTemplates({});
    }
    void splitsTitles_data();
    void splitsTitles();
    void slugs_data();
    void slugs();
    void newIdsNeverReplaceATemplate();
    void customFieldNames_data();
    void customFieldNames();
    void startsFromTitleAndPage_data();
    void startsFromTitleAndPage();
    void draftsRoundTrip();
    void offersOnlyDraftsWorthRestoring_data();
    void offersOnlyDraftsWorthRestoring();
    void composesATemplate();
    void refusesABlankName_data();
    void refusesABlankName();
    void savingTwiceKeepsTheIdAndMovesItLast();
    void wordFileNames_data();
    void wordFileNames();
    void readsWordFiles_data();
    void readsWordFiles();
};

void TstTemplateComposer::splitsTitles_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");  // "-" for none
    QTest::newRow("category") << "Rent Agreement (Family)" << "Rent Agreement" << "Family";
    QTest::newRow("blanks around") << "  Bail Application ( Criminal )  " << "Bail Application" << "Criminal";
    // Only the last pair of parentheses is taken as the category; an earlier one stays in the
    // name.
    QTest::newRow("only the final one") << "Bail (438 Cr.P.C.) (High Court)" << "Bail (438 Cr.P.C.)" << "High Court";
    QTest::newRow("none") << "Vakalat" << "Vakalat" << "-";
    QTest::newRow("not at the end") << "Notice (draft) copy" << "Notice (draft) copy" << "-";
    // Empty parentheses are removed from the name but give no category.
    QTest::newRow("empty parentheses") << "Notice ()" << "Notice" << "-";
    QTest::newRow("only a category") << "(Civil)" << "" << "Civil";
}

void TstTemplateComposer::splitsTitles() {
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QString, category);
    const SplitTitle split = splitTitle(title);
    QCOMPARE(split.name, name);
    // "-" stands in for a missing category, so a category that is present but empty would fail the
    // "empty parentheses" row.
    QCOMPARE(split.category.value_or(QStringLiteral("-")), category);
}

// Letters are lowered, each run of other characters becomes one hyphen, hyphens at the ends go,
// and the result is cut to 24 characters.
void TstTemplateComposer::slugs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("slug");
    QTest::newRow("words") << "Rent Agreement" << "rent-agreement";
    QTest::newRow("runs of other characters") << "  Bail -- Application (438)!" << "bail-application-438";
    // Cut after the ends are trimmed, so a cut at a gap keeps its hyphen.
    QTest::newRow("cut at a gap") << "Bail Application (438 Cr.P.C.)" << "bail-application-438-cr-";
    // The full slug, "suit-for-permanent-injunction", has 29 characters, so the last five are
    // lost.
    QTest::newRow("cut to 24") << "Suit for Permanent Injunction" << "suit-for-permanent-injun";
    // Nothing in this name is a Latin letter or digit, so "doc" takes its place and an id never
    // starts with a bare hyphen.
    QTest::newRow("nothing left") << "॥ वकालतनामा ॥" << "doc";
    QTest::newRow("empty") << "" << "doc";
}

void TstTemplateComposer::slugs() {
    QFETCH(QString, name);
    QFETCH(QString, slug);
    QCOMPARE(titleSlug(name), slug);
}

// An id is the slug plus the last four base-36 digits of the time in milliseconds. Four digits
// repeat after 36^4 = 1,679,616 ms, about 28 minutes, so the time alone does not make an id
// unique.
void TstTemplateComposer::newIdsNeverReplaceATemplate() {
    const qint64 ms = kNow.toMSecsSinceEpoch();
    const QString id = newTemplateId(QStringLiteral("Rent Agreement"), ms);
    QCOMPARE(id, QStringLiteral("rent-agreement-") + QString::number(ms, 36).right(4));
    // Occupies the id just made. The same name at the same moment must then move on to the next
    // millisecond, or saving would replace this template.
    setUserTemplates({userTemplate(id, QStringLiteral("Rent Agreement (Civil)"), QStringLiteral("<p>x</p>"))});
    QCOMPARE(newTemplateId(QStringLiteral("Rent Agreement"), ms),
             QStringLiteral("rent-agreement-") + QString::number(ms + 1, 36).right(4));
}

// Characters that do not belong are dropped and the rest is joined, instead of the whole input
// being refused: "suit value_2 {x}" becomes "suitvalue2x". Only Latin letters and digits are kept,
// so the underscore goes as well.
void TstTemplateComposer::customFieldNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters and digits") << "suitValue2" << "suitValue2";
    QTest::newRow("blanks, punctuation, underscores") << "suit value_2 {x}" << "suitvalue2x";
    QTest::newRow("other scripts") << "मूल्यValue" << "Value";
    QTest::newRow("starts with a digit") << "1stParty" << "1stParty";
}

void TstTemplateComposer::customFieldNames() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(customFieldName(typed), kept);
}

// An empty givenHtml means that no page was handed over. The composer then starts from the edited
// template if there is one, and otherwise from an empty paragraph in the category "Civil".
void TstTemplateComposer::startsFromTitleAndPage_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("givenHtml");
    QTest::addColumn<QString>("givenTitle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("html");
    QTest::newRow("blank page") << false << "" << "" << "" << "Civil" << "<p><br/></p>";
    QTest::newRow("uploaded file") << false << "<p>Deed</p><script>x</script>" << "Sale Deed (Family)" << "Sale Deed"
                                   << "Family" << "<p>Deed</p>";
    QTest::newRow("uploaded file without parenthetical")
        << false << "<p>Deed</p>" << "sale_deed" << "sale_deed" << "Civil" << "<p>Deed</p>";
    // Name, category and page all come from the stored template, and the onclick attribute in its
    // markup is removed on the way.
    QTest::newRow("edited template") << true << "" << "" << "Rent Agreement" << "Family" << "<p>{clientName}</p>";
    // A page handed over takes precedence over the template being edited, and its title does too.
    // "Rent Agreement" has no parenthetical, so the category is "Civil" and not the "Family" of
    // the stored title.
    QTest::newRow("edited Word template opened with its converted page")
        << true << "<p>Converted</p>" << "Rent Agreement" << "Rent Agreement" << "Civil" << "<p>Converted</p>";
}

void TstTemplateComposer::startsFromTitleAndPage() {
    QFETCH(bool, editing);
    QFETCH(QString, givenHtml);
    QFETCH(QString, givenTitle);
    const TemplateDef edited =
        userTemplate(QStringLiteral("rent-agreement-ab12"), QStringLiteral("Rent Agreement (Family)"),
                     QStringLiteral("<p onclick=\"x\">{clientName}</p>"));
    // A null pointer tells composerStart() that a new template is being made.
    const ComposerStart start = composerStart(editing ? &edited : nullptr, givenHtml, givenTitle);
    // QTEST fetches the expected column itself, which is why these three have no QFETCH above.
    QTEST(start.name, "name");
    QTEST(start.category, "category");
    QTEST(start.html, "html");
}

void TstTemplateComposer::draftsRoundTrip() {
    // New pages share one draft key, while each edited template has a key of its own, so an
    // unfinished edit does not overwrite the draft of another template.
    QCOMPARE(composerDraftKey(QString()), QStringLiteral("composer.draft.new"));
    QCOMPARE(composerDraftKey(QStringLiteral("rent-agreement-ab12")), QStringLiteral("composer.draft.rent-agreement-ab12"));
    const ComposerDraft draft{QStringLiteral("Rent \"Agreement\""), QStringLiteral("Family"),
                              QStringLiteral("<p>₹ {amount}</p>")};
    const QString json = composerDraftJson(draft);
    // The exact text is pinned: compact JSON with the members in this order, quotes escaped and
    // the rupee sign written as it is.
    QCOMPARE(json, QStringLiteral(R"({"title":"Rent \"Agreement\"","cat":"Family","html":"<p>₹ {amount}</p>"})"));
    const auto back = parseComposerDraft(json);
    QVERIFY(back);
    QCOMPARE(back->title, draft.title);
    QCOMPARE(back->cat, draft.cat);
    QCOMPARE(back->html, draft.html);
}

// A draft is offered only if it parses to an object with a page, that page differs from the start
// page, and it holds some visible text. Title and category do not matter.
void TstTemplateComposer::offersOnlyDraftsWorthRestoring_data() {
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<bool>("offered");
    // Wraps the literal in the column's own type. Streamed directly, a const char* would arrive as
    // a QString and not match the optional.
    const auto stored = [](const char* json) { return std::optional<QString>(QString::fromUtf8(json)); };
    QTest::newRow("none") << std::optional<QString>() << false;
    QTest::newRow("not JSON") << stored("{\"title\":") << false;
    QTest::newRow("not an object") << stored("[\"<p>x</p>\"]") << false;
    QTest::newRow("no page") << stored(R"({"title":"x","cat":"Civil"})") << false;
    QTest::newRow("empty page") << stored(R"({"title":"x","cat":"Civil","html":""})") << false;
    QTest::newRow("identical to the start") << stored(R"({"title":"x","cat":"Civil","html":"<p>Start</p>"})") << false;
    // This page differs from the start page, yet its tags enclose only a blank, so there is
    // nothing to restore.
    QTest::newRow("markup only") << stored(R"({"title":"x","cat":"Civil","html":"<p><br/></p><ul><li> </li></ul>"})")
                                 << false;
    QTest::newRow("text") << stored(R"({"title":"x","cat":"Civil","html":"<p>Start and more</p>"})") << true;
    QTest::newRow("text without title or category") << stored(R"({"html":"<p>More</p>"})") << true;
}

void TstTemplateComposer::offersOnlyDraftsWorthRestoring() {
    QFETCH(std::optional<QString>, stored);
    QFETCH(bool, offered);
    // The page passed here is the one that the "identical to the start" row repeats.
    QCOMPARE(offeredDraft(stored, QStringLiteral("<p>Start</p>")).has_value(), offered);
}

void TstTemplateComposer::composesATemplate() {
    // Of the placeholders, clientName appears twice and is listed once. The one split by a tag,
    // the one starting with a digit, the one with blanks inside and the empty pair are not fields
    // and stay in the page as text. The image is removed.
    const QString page = QStringLiteral(
        "<p>{clientName} v. {respondentName}, {noticeDate}, {clientName}</p>"
        "<p>{client<b>Name</b>} {1stParty} { court } {}</p><img src=\"http://x/y.png\">");
    // An empty id asks for a new one, made from the trimmed name and the pinned clock.
    const auto def = composedTemplate(QString(), QStringLiteral(" Rent Agreement "), QStringLiteral("Family"), page);
    QVERIFY(def);
    QCOMPARE(def.value().id, QStringLiteral("rent-agreement-") + QString::number(kNow.toMSecsSinceEpoch(), 36).right(4));
    QCOMPARE(def.value().id.size(), QStringLiteral("rent-agreement-").size() + 4);
    QCOMPARE(def.value().title, QStringLiteral("Rent Agreement (Family)"));
    // The fields come from the page in order of first appearance. "Respondent" is the dictionary's
    // label, as splitting the name would give "Respondent Name"; "Notice Date" is derived by
    // splitting.
    const QList<TemplateField> fields{{QStringLiteral("clientName"), QStringLiteral("Client Name"), false},
                                      {QStringLiteral("respondentName"), QStringLiteral("Respondent"), false},
                                      {QStringLiteral("noticeDate"), QStringLiteral("Notice Date"), false}};
    QCOMPARE(def.value().fields, fields);
    QVERIFY(def.value().sample.isEmpty());
    QCOMPARE(def.value().html.value_or(QString()),
             QStringLiteral("<p>{clientName} v. {respondentName}, {noticeDate}, {clientName}</p>"
                            "<p>{client<b>Name</b>} {1stParty} { court } {}</p>"));
    // The optional members stay unset, so a composed template does not pass for a library entry.
    QVERIFY(!def.value().source && !def.value().attribution && !def.value().categoryName);

    // A given id is kept even when the name changes. The renamed template therefore replaces its
    // old entry on saving and does not become a second one.
    const auto edited = composedTemplate(QStringLiteral("old-id-zz99"), QStringLiteral("Renamed"),
                                         QStringLiteral("High Court"), QStringLiteral("<p>x</p>"));
    QVERIFY(edited);
    QCOMPARE(edited.value().id, QStringLiteral("old-id-zz99"));
    QCOMPARE(edited.value().title, QStringLiteral("Renamed (High Court)"));
    QVERIFY(edited.value().fields.isEmpty());
}

void TstTemplateComposer::refusesABlankName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   \t ");
}

// The name is trimmed before it is judged. The id would not reveal a blank name, because its slug
// falls back to "doc", so composedTemplate() has to refuse it and return the message shown to the
// user.
void TstTemplateComposer::refusesABlankName() {
    QFETCH(QString, name);
    const auto def = composedTemplate(QString(), name, QStringLiteral("Civil"), QStringLiteral("<p>x</p>"));
    QVERIFY(!def);
    QCOMPARE(def.error(), QStringLiteral("Give the template a name."));
}

void TstTemplateComposer::savingTwiceKeepsTheIdAndMovesItLast() {
    // Set up first, because saving writes the registry into the data folder and must not touch the
    // real one.
    test::TestHome home;
    const auto first = composedTemplate(QString(), QStringLiteral("Rent Agreement"), QStringLiteral("Family"),
                                        QStringLiteral("<p>{clientName}</p>"));
    // The left side guards value(), which may only be read from a result that succeeded.
    QVERIFY(first && host::waitFor(saveUserTemplate(first.value())).ok());
    Clock::pin(kNow.addSecs(5));
    const auto second = composedTemplate(QString(), QStringLiteral("Sale Deed"), QStringLiteral("Civil"),
                                         QStringLiteral("<p>{court}</p>"));
    QVERIFY(second && host::waitFor(saveUserTemplate(second.value())).ok());
    QVERIFY(first.value().id != second.value().id);

    // Passing the first template's id makes this an edit, although name and category are
    // unchanged.
    const auto again = composedTemplate(first.value().id, QStringLiteral("Rent Agreement"), QStringLiteral("Family"),
                                        QStringLiteral("<p>{clientName} {court}</p>"));
    QVERIFY(again && host::waitFor(saveUserTemplate(again.value())).ok());
    // Two entries, not three: the edited template replaced its earlier self and moved behind the
    // sale deed.
    QCOMPARE(userTemplates().size(), 2);
    QCOMPARE(userTemplates().at(0).id, second.value().id);
    QCOMPARE(userTemplates().at(1).id, first.value().id);
    // The fields are worked out again from the new page, which now names both clientName and
    // court.
    QCOMPARE(userTemplates().at(1).fields.size(), 2);
    // Reading the registry back shows that the new order was written to disk and not just held in
    // memory.
    loadUserTemplates();
    QCOMPARE(userTemplates().at(1).id, first.value().id);
}

// The title is the file name without its folder and without ".docx" in upper, lower or mixed case.
// Windows folders are cut off too, whatever system the test runs on. Other extensions stay in the
// title.
void TstTemplateComposer::wordFileNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("word");
    QTest::addColumn<QString>("title");
    QTest::newRow("docx") << "/home/a/Sale Deed (Family).docx" << true << "Sale Deed (Family)";
    QTest::newRow("upper case") << "C:\\Users\\a\\NOTICE.DOCX" << true << "NOTICE";
    QTest::newRow("mixed case") << "notice.DocX" << true << "notice";
    QTest::newRow("old Word") << "notice.doc" << false << "notice.doc";
    QTest::newRow("docx inside the name") << "notice.docx.pdf" << false << "notice.docx.pdf";
}

void TstTemplateComposer::wordFileNames() {
    QFETCH(QString, path);
    QFETCH(bool, word);
    // Only the end of the name decides, so "notice.docx.pdf" is not a Word file.
    QCOMPARE(isWordFileName(path), word);
    QTEST(wordFileTitle(path), "title");
}

// Each row is a file name, its content and the single text expected back. The oversized document
// holds 65 * 1024 * 1024 + 1 = 68,157,441 blanks and must be refused with the same message as any
// other unreadable file.
void TstTemplateComposer::readsWordFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("result");  // the page, or the error text
    const QString unreadable = QStringLiteral("Could not read that .docx. Make sure it's a valid Word file.");
    // The extension is accepted in capitals, and a placeholder typed in Word reaches the page
    // unchanged.
    QTest::newRow("a Word file") << "notice.DOCX"
                                 << test::makeDocx("<w:p><w:r><w:t>To {clientName}</w:t></w:r></w:p>")
                                 << "<p>To {clientName}</p>\n";
    // A document without text still gives an empty paragraph, the same page that a new template
    // starts with, so there is a place to type.
    QTest::newRow("an empty body") << "empty.docx" << test::makeDocx("") << "<p><br/></p>";
    // An older Word file gets a message of its own, which tells the user what to choose instead of
    // calling the file unreadable.
    QTest::newRow("an old Word file") << "notice.doc" << QByteArray("\xd0\xcf\x11\xe0") << "Please choose a Word .docx file.";
    QTest::newRow("not a zip") << "notice.docx" << QByteArray("just some text") << unreadable;
    // A zip that opens but has no Word document inside gives the same message as a file that is no
    // zip at all.
    QTest::newRow("not a Word package") << "notice.docx"
                                        << test::makePackage({{QStringLiteral("readme.txt"), "hello"}}) << unreadable;
    // A part that claims to inflate beyond any real document is never inflated.
    QTest::newRow("zip bomb") << "bomb.docx"
                              << test::makePackage({{QStringLiteral("word/document.xml"),
                                                     QByteArray(65 * 1024 * 1024 + 1, ' ')}})
                              << unreadable;
}

void TstTemplateComposer::readsWordFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, result);
    // The folder is deleted with its files when the row ends, so each row starts with an empty
    // one.
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    test::writeAll(path, bytes);
    const Result<QString> page = composerPageFromWordFile(path);
    // Success and failure share one column, so a page returned where an error is expected shows up
    // as a plain text difference.
    QCOMPARE(page ? page.value() : page.error(), result);
    // A file that does not exist is reported like an unreadable one.
    QCOMPARE(composerPageFromWordFile(dir.filePath(QStringLiteral("missing.docx"))).error(),
             QStringLiteral("Could not read that .docx. Make sure it's a valid Word file."));
}

// No GUI application is started, so the composer's rules have to work without widgets.
QTEST_GUILESS_MAIN(TstTemplateComposer)
#include "tst_template_composer.moc"
