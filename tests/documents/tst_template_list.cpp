// What the Document Templates dialog lists: chips with counts, the user's rows
// with their detail lines, the built-ins only under "All", and the texts shown
// when nothing matches.

#include "documents/template_list.h"

#include <QtTest>

using namespace casevane::documents;

namespace {

// The html flag decides whether the template gets a body. The rows built with one are expected to
// end in "editor", and the lease, built without, is not. Only the number of fields matters to
// these tests, so the fields are fillers named f0, f1 and so on.
TemplateDef user(const char* id, const char* title, int fields, bool html = true) {
    TemplateDef def;
    def.id = QString::fromUtf8(id);
    def.title = QString::fromUtf8(title);
    for (int i = 0; i < fields; ++i) def.fields.append({QStringLiteral("f%1").arg(i), QStringLiteral("F"), false});
    if (html) def.html = QStringLiteral("<p></p>");
    return def;
}

// The order matters: the tests compare rows in this order and read the library template at index
// 3. Between them the five cover a category in the title, one with blanks inside its parentheses,
// no category, and a named category with blanks around it.
QList<TemplateDef> practiceTemplates() {
    TemplateDef library = user("lease-1a2b", "Lease Deed", 4, false);
    library.source = QStringLiteral("library");
    library.categoryName = QStringLiteral(" Property ");
    library.attribution = QStringLiteral("Madras Bar Association");
    return {user("rent-agreement-ab12", "Rent Agreement (Family)", 3), user("bail-438-cd34", "Anticipatory Bail (Criminal)", 1),
            user("notice-ef56", "Reply Notice", 0), library, user("maint-gh78", "Maintenance ( Family )", 2)};
}

// Built-ins come first, then the user's templates. templateList() takes the user's templates and
// this combined list as separate arguments, so both must be built from the same users.
QList<TemplateDef> everything(const QList<TemplateDef>& users) {
    QList<TemplateDef> all = builtinTemplates();
    all += users;
    return all;
}

// Labels carry their counts, as in "Family (2)", so comparing them checks the names, the numbers
// and the order at once.
QStringList labels(const QList<CategoryChip>& chips) {
    QStringList out;
    for (const CategoryChip& chip : chips) out << chip.label;
    return out;
}

// Title and detail are joined so that one comparison covers both, and a failure prints the whole
// row.
QStringList rows(const QList<TemplateRow>& list) {
    QStringList out;
    for (const TemplateRow& row : list) out << row.title + QStringLiteral(" | ") + row.detail;
    return out;
}

}  // namespace

// Each _data slot fills the table for the slot of the same name, which Qt Test then runs once per
// row.
class TstTemplateList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void categories_data();
    void categories();
    void listsEverythingUnderAll();
    void filtersAndSearches_data();
    void filtersAndSearches();
    void withoutUserTemplates();
};

void TstTemplateList::categories_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("categoryName");
    QTest::addColumn<QString>("category");
    QTest::newRow("from the title") << "Rent Agreement (Family)" << "" << "Family";
    QTest::newRow("title without parentheses") << "Reply Notice" << "" << "Other";
    QTest::newRow("parentheses not at the end") << "Notice (draft) copy" << "" << "Other";
    // The name beats the "(Family)" in the title, and its surrounding blanks are trimmed away.
    QTest::newRow("named category wins") << "Rent Agreement (Family)" << " Property " << "Property";
    QTest::newRow("blank name ignored") << "Rent Agreement (Family)" << "  " << "Family";
}

void TstTemplateList::categories() {
    QFETCH(QString, title);
    QFETCH(QString, categoryName);
    TemplateDef def;
    def.title = title;
    // An empty column leaves categoryName as the constructor set it. The two-blank row isn't
    // empty, so it is assigned and tests that a name made of blanks falls back to the title.
    if (!categoryName.isEmpty()) def.categoryName = categoryName;
    QTEST(templateCategory(def), "category");
}

void TstTemplateList::listsEverythingUnderAll() {
    const QList<TemplateDef> users = practiceTemplates();
    // "All" carries no count and comes first; the others follow alphabetically. Their counts, 1 +
    // 2 + 1 + 1, add up to the five user templates, so built-ins are not counted.
    const TemplateList list = templateList(users, everything(users), QString(), QStringLiteral("All"));
    QCOMPARE(list.filter, QStringLiteral("All"));
    QCOMPARE(labels(list.chips),
             (QStringList{"All", "Criminal (1)", "Family (2)", "Other (1)", "Property (1)"}));
    QCOMPARE(list.mineHeading, QStringLiteral("My templates (5)"));
    // Rows keep the order of the input instead of being sorted. The reply notice falls under
    // Other, and its detail line leaves the category out.
    QCOMPARE(rows(list.mine), (QStringList{"Rent Agreement (Family) | Family · 3 fields · editor",
                                           "Anticipatory Bail (Criminal) | Criminal · 1 fields · editor",
                                           "Reply Notice | 0 fields · editor",
                                           "Lease Deed | Property · 4 fields",
                                           "Maintenance ( Family ) | Family · 2 fields · editor"}));
    // Index 3 is the lease, the one template whose source is "library".
    QCOMPARE(list.mine.at(3).library, true);
    QCOMPARE(list.mine.at(0).library, false);
    QCOMPARE(list.mine.at(0).id, QStringLiteral("rent-agreement-ab12"));
    QVERIFY(list.mineEmpty.isEmpty());
    QVERIFY(list.showBuiltins);
    QCOMPARE(list.builtinHeading, QStringLiteral("Built-in templates (5)"));
    // These lines pin the order and field counts of the built-in templates, so adding a field to
    // the first or fourth one means updating the number here.
    QCOMPARE(list.builtins.at(0).detail, QStringLiteral("15 fields · built-in"));
    QCOMPARE(list.builtins.at(3).detail, QStringLiteral("8 fields · built-in"));
}

void TstTemplateList::filtersAndSearches_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("effectiveFilter");
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<int>("builtins");  // -1 when the built-ins are not shown

    // A category filter hides the built-in section altogether, hence -1. Zero is different: the
    // section is shown but nothing in it matches.
    QTest::newRow("a category") << "" << "Family" << "Family"
                                << QStringList{"rent-agreement-ab12", "maint-gh78"} << "" << -1;
    QTest::newRow("the Other category") << "" << "Other" << "Other" << QStringList{"notice-ef56"} << "" << -1;
    // An unknown filter falls back to "All", so the five user templates and the five built-ins
    // come back, and the list reports "All" as its filter.
    QTest::newRow("a category that is gone") << "" << "Tax" << "All" << QStringList{"rent-agreement-ab12", "bail-438-cd34",
                                                 "notice-ef56", "lease-1a2b", "maint-gh78"} << "" << 5;
    QTest::newRow("title, any case, trimmed") << "  BAIL " << "All" << "All" << QStringList{"bail-438-cd34"} << "" << 1;
    // Among the user's templates, "madras" occurs only in the attribution of the lease, so a
    // search limited to titles would fail here.
    QTest::newRow("category name and attribution") << "madras" << "All" << "All" << QStringList{"lease-1a2b"} << "" << 0;
    // Search and filter must both hold: the maintenance template is in Family but doesn't contain
    // "rent".
    QTest::newRow("search inside a category") << "rent" << "Family" << "Family" << QStringList{"rent-agreement-ab12"}
                                              << "" << -1;
    QTest::newRow("no match") << "partnership" << "All" << "All" << QStringList{}
                              << "No custom templates match your search." << 0;
    // The empty text speaks for the user's own rows, so it appears even though one built-in
    // matches.
    QTest::newRow("only built-ins match") << "partition" << "All" << "All" << QStringList{}
                                          << "No custom templates match your search." << 1;
}

void TstTemplateList::filtersAndSearches() {
    QFETCH(QString, search);
    QFETCH(QString, filter);
    QFETCH(QStringList, mine);
    QFETCH(int, builtins);
    const QList<TemplateDef> users = practiceTemplates();
    const TemplateList list = templateList(users, everything(users), search, filter);
    QTEST(list.filter, "effectiveFilter");
    QStringList ids;
    for (const TemplateRow& row : list.mine) ids << row.id;
    QCOMPARE(ids, mine);
    // The heading counts the rows left after search and filter, not the user's total.
    QCOMPARE(list.mineHeading, QStringLiteral("My templates (%1)").arg(mine.size()));
    QTEST(list.mineEmpty, "empty");
    // The chips count every template whatever the search.
    QCOMPARE(list.chips.size(), 5);
    // For -1 both checks apply: the section is off, and qMax turns the expected size into 0, so
    // the list must be empty too.
    QCOMPARE(list.showBuiltins, builtins >= 0);
    QCOMPARE(list.builtins.size(), qMax(builtins, 0));
}

void TstTemplateList::withoutUserTemplates() {
    const TemplateList list = templateList({}, builtinTemplates(), QString(), QStringLiteral("All"));
    // Without user templates there are no chips, not even "All", and the empty text invites adding
    // a template instead of mentioning a search.
    QVERIFY(list.chips.isEmpty());
    QCOMPARE(list.mineHeading, QStringLiteral("My templates (0)"));
    QCOMPARE(list.mineEmpty, QStringLiteral("No custom templates yet — click “Add template”."));
    QCOMPARE(list.builtins.size(), 5);

    // A user template that reuses a built-in id hides that built-in here too.
    const QList<TemplateDef> users{user("bail", "My Bail (Criminal)", 2)};
    QList<TemplateDef> all = builtinTemplates();
    all += users;
    QCOMPARE(templateList(users, all, QString(), QStringLiteral("All")).builtins.size(), 4);
}

QTEST_GUILESS_MAIN(TstTemplateList)
#include "tst_template_list.moc"
