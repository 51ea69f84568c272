/*
 * Checks the iCalendar export, first the escaping and folding of single lines, then whole files.
 * fillPractice stores two matters, calendarIcs turns the records into bytes, and readStrictly
 * parses those bytes back into a component tree. Expectations are therefore mostly stated on
 * decoded values instead of raw output. The matter stored last is exported first, so the bare one
 * gives event 0 and the suit events 1 to 4; several tests rely on those positions.
 */
#include "practice/calendar_export.h"
#include "practice/cases.h"
#include "practice/ical_text.h"

#include "practice_fixture.h"
#include "strict_ical.h"

#include <QStringDecoder>
#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using test::IcalComponent;
using test::PracticeFixture;

namespace {

// Passed in as the export time, so the output does not depend on the clock. It appears as
// 20260305T093015Z in every event.
const QDateTime kStamp(QDate(2026, 3, 5), QTime(9, 30, 15), Qt::UTC);

store::Reminder reminder(const QString& date, const QString& kind, const QString& note, bool done = false) {
    return {date, kind, note, done ? std::optional<bool>(true) : std::nullopt};
}

// Two matters: one with commas, semicolons, a line break and Devanagari in its
// texts; one without a number or a client, with done and undated entries.
void fillPractice(PracticeFixture& f) {
    store::Case suit = newCase(QStringLiteral("declaration"));
    suit.caseNo = QStringLiteral("OS 12/2026");
    suit.clientName = QStringLiteral("Meera Iyer; through her GPA");
    suit.court = QStringLiteral("Principal Civil Judge (Sr. Dn.), Pune");
    // The doubled backslash is a single one in the text. This purpose needs both a comma and a
    // backslash escaped, while the Devanagari one is long enough in UTF-8 to need folding. Its
    // date, 31 December, makes the event end in the next year.
    suit.hearings = {{QStringLiteral("2026-02-10"), QStringLiteral("Evidence, PW-1\\PW-2"), {}},
                     {QStringLiteral("2026-02-30"), QStringLiteral("Impossible"), {}},
                     {QStringLiteral("2026-12-31"), QStringLiteral("साक्ष्य — वादी की ओर से गवाह का बयान और जिरह, दस्तावेज़ प्रदर्श"), {}}};
    suit.reminders = {reminder(QStringLiteral("2026-03-01"), QStringLiteral("limitation"), QStringLiteral("WS\nlast day")),
                      reminder(QStringLiteral("2026-03-02"), QStringLiteral("followup"), QStringLiteral("Done"), true)};
    // Each task gets its own id because the UID of its event is built from it. Only the first is
    // exported: the second has no date and the third is done.
    suit.tasks = {{store::newId(), QStringLiteral("Draft WS"), QStringLiteral("2026-02-27"), {}},
                  {store::newId(), QStringLiteral("Undated"), QString(), {}},
                  {store::newId(), QStringLiteral("Finished"), QStringLiteral("2026-02-20"), true}};
    store::Case bare = newCase();
    // With neither a number nor a note, the summary has to fall back twice, to "(no number) ·
    // Follow-up".
    bare.reminders = {reminder(QStringLiteral("2026-04-01"), QStringLiteral("followup"), QString())};
    upsertCase(f.store, suit);
    upsertCase(f.store, bare);
}

// Ends the whole test program if the bytes do not parse. QVERIFY and QCOMPARE cannot be used here,
// as they leave with a plain return and this function has to return a component.
IcalComponent readStrictly(const QByteArray& bytes) {
    auto read = test::readIcalStrictly(bytes);
    if (auto* failure = std::get_if<QString>(&read)) qFatal("not a valid iCalendar stream: %s", qPrintable(*failure));
    return std::get<IcalComponent>(read);
}

// Gives the unescaped value of a property. An absent property reads as an empty string, so a test
// that must tell absent from empty asks single directly; a value that cannot be unescaped reads as
// "<bad>".
QString text(const IcalComponent& event, const char* name) {
    const auto* p = event.single(QLatin1String(name));
    return p ? test::icalTextValue(p->value).value_or(QStringLiteral("<bad>")) : QString();
}

// Keeps the order of the events in the file, so positions here match those in calendar.children.
QStringList uids(const IcalComponent& calendar) {
    QStringList out;
    for (const IcalComponent& e : calendar.children) out.append(text(e, "UID"));
    return out;
}

}  // namespace

class TestCalendarExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapesText_data();
    void escapesText();
    void foldsWithoutSplittingCharacters_data();
    void foldsWithoutSplittingCharacters();
    void exportReadsStrictly();
    void uidsStayAcrossExports();
    void emptyPracticeHasNoEvents();
};

void TestCalendarExport::escapesText_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Evidence" << "Evidence";
    // The text is a,b;c\d, and each of the three marks gains one backslash. Backslashes have to be
    // treated before or together with the others: doubling them afterwards would also double those
    // just added for the comma and semicolon.
    QTest::newRow("comma, semicolon, backslash") << "a,b;c\\d" << "a\\,b\\;c\\\\d";
    QTest::newRow("LF") << "one\ntwo" << "one\\ntwo";
    QTest::newRow("CRLF is one break") << "one\r\ntwo" << "one\\ntwo";
    QTest::newRow("lone CR") << "one\rtwo" << "one\\ntwo";
    // The literal is split because a hex escape takes every hex digit that follows; written in one
    // piece, the "c" would become part of the character code.
    QTest::newRow("tab kept, other controls dropped") << QString("a\tb\x01" "c\x7F") << "a\tbc";
    QTest::newRow("colon and quotes need nothing") << "Re: \"stay\"" << "Re: \"stay\"";
    QTest::newRow("Indian scripts unchanged") << "₹ ५०० — ಬೆಂಗಳೂರು" << "₹ ५०० — ಬೆಂಗಳೂರು";
}

void TestCalendarExport::escapesText() {
    QFETCH(QString, value);
    QFETCH(QString, escaped);
    QCOMPARE(icalText(value), escaped);
    // Decoding gives back the text with its line breaks reduced to LF and the two control
    // characters gone, not always the exact input. CRLF is replaced before lone CR, otherwise one
    // break would turn into two.
    QCOMPARE(test::icalTextValue(escaped), std::optional<QString>(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                                                       .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                                                       .remove(QChar(1))
                                                                       .remove(QChar(0x7F))));
}

void TestCalendarExport::foldsWithoutSplittingCharacters_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("physicalLines");
    const QString name = QStringLiteral("SUMMARY:");
    QTest::newRow("short") << name + "Evidence" << 1;
    // "SUMMARY:" takes 8 octets, so 67 letters reach the limit of 75 exactly and must not fold.
    QTest::newRow("exactly 75 octets") << name + QString(67, 'x') << 1;
    QTest::newRow("76 octets") << name + QString(68, 'x') << 2;
    // The space that opens a continuation line counts towards its 75 octets, leaving 74 for text:
    // 8 + 141 = 149 = 75 + 74. One more letter needs a third line.
    QTest::newRow("75 + 74 octets") << name + QString(141, 'x') << 2;
    QTest::newRow("75 + 74 + 1 octets") << name + QString(142, 'x') << 3;
    QTest::newRow("two-octet letters across the fold") << name + "x" + QString(60, QChar(0x00E9)) << 2;
    // A three-octet character seldom meets the limit exactly. The first line takes 22 signs (8 +
    // 66 = 74), and the next two take 24 each (1 + 72 = 73).
    QTest::newRow("rupee signs, three octets") << name + QString(70, QChar(0x20B9)) << 3;
    QTest::newRow("Devanagari") << name + QString::fromUtf8("सिविल न्यायाधीश वरिष्ठ खंड के समक्ष साक्ष्य हेतु नियत") << 3;
    // Each of these is a surrogate pair in a QString, so a fold must not part the two halves.
    // Sixteen fit on the first line: 8 + 2 + 64 = 74 octets.
    QTest::newRow("four-octet characters") << name + "xx" + QString::fromUtf8("𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓𑀓") << 2;
}

void TestCalendarExport::foldsWithoutSplittingCharacters() {
    QFETCH(QString, line);
    QFETCH(int, physicalLines);
    const QByteArray folded = icalLine(line);
    QVERIFY(folded.endsWith("\r\n"));
    // Drops the final line ending and splits at LF only, so each line but the last should still
    // end in CR, which the loop checks and removes.
    const QList<QByteArray> lines = folded.chopped(2).split('\n');
    QCOMPARE(lines.size(), physicalLines);
    QByteArray unfolded;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray l = lines.at(i);
        if (i + 1 < lines.size()) {
            QVERIFY(l.endsWith('\r'));
            l.chop(1);
        }
        QVERIFY2(l.size() <= 75, l.constData());
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)utf8.decode(l);
        QVERIFY2(!utf8.hasError(), "a fold split a character");
        if (i > 0) {
            QVERIFY(l.startsWith(' '));
            // The space belongs to the fold, not to the text, and has to go before the pieces are
            // joined again.
            l = l.mid(1);
        }
        // Folded no earlier than needed: the next character did not fit.
        if (i + 1 < lines.size()) {
            // Position 0 of the next line is the fold's space, so the character that was moved
            // down starts at 1. The cast keeps bytes from 0x80 up from comparing as negative; the
            // first byte of a UTF-8 character tells its length.
            const auto lead = static_cast<unsigned char>(lines.at(i + 1).at(1));
            const int width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            // From the second line on, the space has already been cut from l, so it is added back.
            // For the rupee signs that gives 72 + 1 + 3 = 76, one octet too many.
            QVERIFY(l.size() + (i > 0 ? 1 : 0) + width > 75);
        }
        unfolded += l;
    }
    QCOMPARE(QString::fromUtf8(unfolded), line);
}

void TestCalendarExport::exportReadsStrictly() {
    PracticeFixture f;
    fillPractice(f);
    const CalendarFile file = calendarIcs(f.records(), kStamp);
    const IcalComponent calendar = readStrictly(file.bytes);
    QCOMPARE(calendar.name, QStringLiteral("VCALENDAR"));
    QVERIFY(calendar.single(QStringLiteral("PRODID"))->value.contains(QStringLiteral("Casevane")));

    // The bare case first; then the suit's hearings, open reminders, open tasks.
    // The impossible date, the done entries and the undated task are left out.
    QCOMPARE(file.events, 5);
    QCOMPARE(calendar.children.size(), 5);
    QStringList summaries, starts, ends, categories;
    for (const IcalComponent& e : calendar.children) {
        QCOMPARE(e.name, QStringLiteral("VEVENT"));
        summaries.append(text(e, "SUMMARY"));
        starts.append(e.single(QStringLiteral("DTSTART"))->value);
        QCOMPARE(e.single(QStringLiteral("DTSTART"))->param(QStringLiteral("VALUE")), QStringLiteral("DATE"));
        // The end of an all-day event is the first day after it, so every end is one day past its
        // start, across a month or a year if need be: 20261231 ends on 20270101.
        ends.append(e.single(QStringLiteral("DTEND"))->value);
        // The property is a comma-separated list. Joining the decoded parts with a bar would show
        // a kind that had been split in two.
        categories.append(test::icalTextList(e.single(QStringLiteral("CATEGORIES"))->value)->join(QLatin1Char('|')));
        QCOMPARE(e.single(QStringLiteral("DTSTAMP"))->value, QStringLiteral("20260305T093015Z"));
    }
    QCOMPARE(summaries, (QStringList{"(no number) \u00B7 Follow-up", "OS 12/2026 \u00B7 Evidence, PW-1\\PW-2",
                                     QString::fromUtf8("OS 12/2026 · साक्ष्य — वादी की ओर से गवाह का बयान और जिरह, दस्तावेज़ प्रदर्श"),
                                     "OS 12/2026 \u00B7 WS\nlast day", "OS 12/2026 \u00B7 Draft WS"}));
    QCOMPARE(starts, (QStringList{"20260401", "20260210", "20261231", "20260301", "20260227"}));
    QCOMPARE(ends, (QStringList{"20260402", "20260211", "20270101", "20260302", "20260228"}));
    QCOMPARE(categories, (QStringList{"followup", "hearing", "hearing", "limitation", "task"}));
    QCOMPARE(text(calendar.children.at(1), "DESCRIPTION"),
             QStringLiteral("Client: Meera Iyer; through her GPA\nCourt: Principal Civil Judge (Sr. Dn.), Pune"));
    QVERIFY(!calendar.children.at(0).single(QStringLiteral("DESCRIPTION")));  // no client, no court
}

// Calendar programs recognise an event by its UID, so a changed one would bring in a second copy
// on the next import. A later stamp alone must change none of them.
void TestCalendarExport::uidsStayAcrossExports() {
    PracticeFixture f;
    fillPractice(f);
    const QStringList first = uids(readStrictly(calendarIcs(f.records(), kStamp).bytes));
    QCOMPARE(uids(readStrictly(calendarIcs(f.records(), kStamp.addDays(3)).bytes)), first);
    const QString suitId = f.records().cases.at(1).id;
    // A hearing is identified by its case id and its position in the case's list, a task by its
    // own id.
    QVERIFY(first.at(1).startsWith(suitId + QStringLiteral("-hearing-0@")));
    QCOMPARE(first.at(4), suitId + QStringLiteral("-task-") + f.records().cases.at(1).tasks.at(0).id +
                              QStringLiteral("@casevane.tarvellon.in"));

    // A new matter, and a new task before the old one: every old event keeps its UID.
    store::Case later = newCase();
    later.hearings = {{QStringLiteral("2026-05-05"), QStringLiteral("Arguments"), {}}};
    upsertCase(f.store, later);
    // Looked up by id, since the new matter has moved the suit from its old position. This is a
    // copy, so the change takes effect only with the upsert, which replaces the stored case.
    store::Case suit = *findCase(f.store, suitId);
    // Moves "Draft WS" from position 0 to 1. A UID built from the position would now pass to the
    // new task, while one built from the task id stays with its task.
    suit.tasks.prepend({store::newId(), QStringLiteral("New first task"), QStringLiteral("2026-03-03"), {}});
    upsertCase(f.store, suit);
    const QStringList after = uids(readStrictly(calendarIcs(f.records(), kStamp).bytes));
    // One more for the new matter's hearing and one for the new task.
    QCOMPARE(after.size(), first.size() + 2);
    for (const QString& uid : first) QVERIFY2(after.contains(uid), qPrintable(uid));
}

// A case is stored, but its only date does not read. That counts as nothing to export, just like
// having no case at all.
void TestCalendarExport::emptyPracticeHasNoEvents() {
    PracticeFixture f;
    store::Case c = newCase();
    c.hearings = {{QStringLiteral("next week"), QStringLiteral("Unreadable"), {}}};
    upsertCase(f.store, c);
    const CalendarFile file = calendarIcs(f.records(), kStamp);
    QCOMPARE(file.events, 0);
    QCOMPARE(nothingToExportText(), QStringLiteral("No hearings, reminders or tasks have a date to export."));
}

QTEST_GUILESS_MAIN(TestCalendarExport)
#include "tst_calendar_export.moc"
