/*
 * Pins down how records are turned into the JSON of the store file and back. recordSetFromJson()
 * reads the text in one pass and recordSetToJson() writes it; the tests hold the reader against
 * recordSetFromValue(), which works on a parsed tree, and the text writer against RapidJSON's own.
 * The reader is lenient about values of the wrong type and repairs a few that cannot be
 * represented, but returns nothing for text that is not one complete JSON object. The fixtures
 * rich.json and mixed.json supply well-formed and badly typed records.
 */
#include "store_fixtures.h"

#include "store/record_json.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

using namespace casevane;
using namespace casevane::store;

class TstRecordJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void richFixtureRoundTripsByteForByte();
    void richFixtureKeepsEveryField();
    void newCaseLeavesOptionalMembersOut();
    void mixedTypesRead_data();
    void mixedTypesRead();
    void mixedTypesNeverLoseMoney();
    void readsLikeTheTree_data();
    void readsLikeTheTree();
    void notAnObjectGivesNothing_data();
    void notAnObjectGivesNothing();
    void nestingPastAnyStoreFileGivesNothing_data();
    void nestingPastAnyStoreFileGivesNothing();
    void numbersWrittenPlainly_data();
    void numbersWrittenPlainly();
    void textSurvivesEscapesAndScripts();
    void textWrittenLikeRapidJson_data();
    void textWrittenLikeRapidJson();
    void randomTextWrittenLikeRapidJson();
    void oddValuesAreRepaired_data();
    void oddValuesAreRepaired();
    void oddValuesInABrokenFileDoNotSaveIt();
    void emptyIdsReadAsAbsent();
};

namespace {

// The bytes rapidjson::Writer gives for a one-member object, the text encoded
// by QStringEncoder first: what the store file held before the writer encoded
// text itself, and must still hold.
QByteArray referenceObject(const QString& key, const QString& value) {
    // The encoder is used twice. Stateless makes it settle a high surrogate at the end of the key
    // at once instead of holding it back to join with the start of the value.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const QByteArray k = encoder.encode(key);
    const QByteArray v = encoder.encode(value);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // The lengths are passed explicitly so that a NUL inside the text does not end it.
    writer.Key(k.constData(), static_cast<rapidjson::SizeType>(k.size()));
    writer.String(v.constData(), static_cast<rapidjson::SizeType>(v.size()));
    writer.EndObject();
    return QByteArray(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

// The counterpart of referenceObject(), made by the store's own writer. The text serves as key and
// value in the tests, so both paths through the escaping are compared.
QByteArray writtenObject(const QString& key, const QString& value) {
    TextMap map;
    map.set(key, value);
    return textMapToJson(map);
}

}  // namespace

void TstRecordJson::richFixtureRoundTripsByteForByte() {
    // The fixture is written in member order, compact: reading and writing it
    // again must give the same bytes, absent members staying absent.
    const QByteArray fixture = test::storeFixtureText("rich.json");
    const auto parsed = recordSetFromJson(fixture);
    QVERIFY(parsed.has_value());
    QCOMPARE(recordSetToJson(*parsed), fixture);
    // And the text read back gives the same records.
    QCOMPARE(recordSetFromJson(recordSetToJson(*parsed)), parsed);
}

// Looks at single values by name. The byte comparison alone would not notice two members swapped
// in the reader and swapped back in the writer.
void TstRecordJson::richFixtureKeepsEveryField() {
    const RecordSet rs = test::richRecordSet();
    QCOMPARE(rs.cases.size(), 2);
    const Case& c = rs.cases.first();
    QCOMPARE(c.courtId, QStringLiteral("ccourt0001aa"));
    QCOMPARE(c.feeAgreed, 25000.5);
    // The keys come in the order of the file, not sorted; that order is what lets the text be
    // written back unchanged.
    QCOMPARE(c.parties.keys(), (QStringList{"petitionerName", "respondentName", "firNo"}));
    QCOMPARE(c.partyLinks->value(QStringLiteral("respondentName")), QStringLiteral("cparty0002aa"));
    QCOMPARE(c.hearings.size(), 3);
    QCOMPARE(c.hearings[0].note, QStringLiteral("bring case diary"));
    QVERIFY(!c.hearings[1].note.has_value());
    QCOMPARE(c.reminders[0].done, true);
    // An absent flag stays absent here, whereas the mirror stores it as 0.
    QVERIFY(!c.reminders[1].done.has_value());
    QVERIFY(!c.receipts[1].no.has_value());
    QCOMPARE(c.receipts[1].amount, 0.75);
    QCOMPARE(c.bills[0].items[1].expenseId, QStringLiteral("cexp00001aaa"));
    QCOMPARE(c.diary[0].nextPurpose, QStringLiteral("Arguments"));
    QVERIFY(!c.tasks[1].done.has_value());
    QCOMPARE(c.documents[0].data->value(QStringLiteral("court")), QStringLiteral("Sessions Court, Pune"));
    QVERIFY(!c.documents[1].data.has_value());
    QCOMPARE(c.filedSnapshot->value(QStringLiteral("party:petitionerName")), QStringLiteral("Ramesh Kulkarni"));
    QCOMPARE(c.amendments->size(), 2);
    QCOMPARE(c.amendments->at(0).changes.at(0).from, QStringLiteral("Ramesh Kulkarny"));
    // A fee of 0 is present, not absent.
    QCOMPARE(rs.cases[1].feeAgreed, 0.0);
    QCOMPARE(rs.advocates[0].isDefault, true);
    QVERIFY(!rs.advocates[1].isDefault.has_value());
    QCOMPARE(rs.counters, (Counters{3, 3}));
}

// Optional members without a value are left out of the text altogether, while plain members are
// written even when empty.
void TstRecordJson::newCaseLeavesOptionalMembersOut() {
    Case c;
    c.id = QStringLiteral("cnew");
    c.createdAt = c.updatedAt = QStringLiteral("2026-01-01T00:00:00.000Z");
    RecordSet rs;
    rs.cases.append(c);
    const QByteArray json = recordSetToJson(rs);
    for (const char* member : {"clientId", "courtId", "advocateId", "partyLinks", "feeAgreed", "filedAt",
                               "filedSnapshot", "amendments"}) {
        // The name is searched with its quotes, so a longer member name that contains it does not
        // count as a match.
        QVERIFY2(!json.contains(QByteArray(QByteArray("\"") + member + "\"")), member);
    }
    // Fixes the order of the first members and the defaults bail and Open.
    QVERIFY(json.startsWith(R"({"cases":[{"id":"cnew","caseNo":"","year":"","docType":"bail","court":"",)"
                            R"("status":"Open","clientName":"",)"));
    QVERIFY(json.endsWith(R"("counters":{"receipt":1,"bill":1}})"));
    QVERIFY(!json.contains('\n'));
}

// What the tolerant reader makes of the mixed-types fixture, member by member.
void TstRecordJson::mixedTypesRead_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    const auto rs = recordSetFromJson(test::storeFixtureText("mixed.json"));
    QVERIFY(rs.has_value());
    const Case& c = rs->cases.at(0);
    auto row = [](const char* what, const QString& actual, const QString& expected) {
        QTest::newRow(what) << QString::fromLatin1(what) << actual << expected;
    };
    row("number id reads as text", c.id, "17");
    row("number caseNo reads as text", c.caseNo, "42");
    row("number year reads as text", c.year, "2026");
    row("null court reads empty", c.court, "");
    row("missing clientMobile reads empty", c.clientMobile, "");
    row("number particular reads as text", c.parties.value("age"), "34");
    row("number purpose reads as text", c.hearings.at(0).purpose, "7");
    row("number date reads as text", c.hearings.at(1).date, "20260102");
    row("null note is absent", c.hearings.at(0).note.value_or("<absent>"), "<absent>");
    row("non-list checklist is empty", QString::number(c.checklist.size()), "0");
    // Two real hearings remain after the entries that are not objects are dropped; the others keep
    // their order.
    row("non-object entries are skipped", QString::number(c.hearings.size()), "2");
    row("object where a list belongs", QString::number(c.reminders.size()), "0");
    // Text is not accepted as a flag, but a number is, as the isDefault row below shows.
    row("text done is not a flag", c.tasks.at(0).done ? "set" : "<absent>", "<absent>");
    row("non-object data is absent", c.documents.at(0).data ? "set" : "<absent>", "<absent>");
    // The mirror differs here: unreadable amendments in its column give an empty list instead of
    // none.
    row("non-list amendments are absent", c.amendments ? "set" : "<absent>", "<absent>");
    row("non-object cases are skipped", QString::number(rs->cases.size()), "4");
    row("non-list clients are empty", QString::number(rs->clients.size()), "0");
    row("null parties are empty", QString::number(rs->parties.size()), "0");
    row("number isDefault counts", rs->advocates.at(0).isDefault.value_or(false) ? "true" : "false", "true");
    row("numeric text counter", QString::number(rs->counters.receipt), "7");
    // The reader does not correct the counter itself. The mirror, by contrast, gives back 1 for a
    // stored 0.
    row("zero counter is kept for repair", QString::number(rs->counters.bill), "0");
}

void TstRecordJson::mixedTypesRead() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// Amounts written as text still count, with blanks around them ignored. What is no number becomes
// 0 for a plain amount, but for the optional fee it becomes no value, so it cannot be mistaken for
// an agreed fee of 0.
void TstRecordJson::mixedTypesNeverLoseMoney() {
    const auto rs = recordSetFromJson(test::storeFixtureText("mixed.json"));
    QVERIFY(rs.has_value());
    const Case& c = rs->cases.at(0);
    QCOMPARE(c.feeAgreed, 1500.0);                 // "1500"
    QCOMPARE(c.receipts.at(0).amount, 1500.0);     // "1500"
    QCOMPARE(c.receipts.at(1).amount, 0.0);        // "abc"
    QCOMPARE(c.receipts.at(2).amount, 250.5);      // " 250.5 "
    QCOMPARE(c.receipts.at(3).amount, 0.0);        // null
    QCOMPARE(c.receipts.at(4).amount, 0.0);        // true
    QCOMPARE(c.expenses.at(0).amount, 99.5);
    QCOMPARE(c.bills.at(0).amount, 700.0);
    QCOMPARE(c.bills.at(0).items.at(0).amount, 700.0);
    // A fee that is not a number, blank or null is no fee at all.
    QVERIFY(!rs->cases.at(1).feeAgreed.has_value());
    QVERIFY(!rs->cases.at(2).feeAgreed.has_value());
    QVERIFY(!rs->cases.at(3).feeAgreed.has_value());
}

// The store file is read in one pass, entry by entry; whatever the shape of
// the text, the records must be those recordSetFromValue() takes from the
// whole tree.
void TstRecordJson::readsLikeTheTree_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("rich fixture") << test::storeFixtureText("rich.json");
    QTest::newRow("mixed fixture") << test::storeFixtureText("mixed.json");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("first list of a name counts")
        << QByteArray(R"({"cases":[{"id":"a"}],"clients":[{"id":"k"}],"cases":[{"id":"b"}]})");
    // The first member of a name decides even when it has the wrong type: cases is an object here,
    // so the proper list after it is ignored and no case is read.
    QTest::newRow("non-list first hides a later list") << QByteArray(R"({"cases":{"id":"a"},"cases":[{"id":"b"}]})");
    QTest::newRow("null first hides a later list") << QByteArray(R"({"courts":null,"courts":[{"id":"b"}]})");
    QTest::newRow("entries that are not objects")
        << QByteArray(R"({"parties":[1,"x",null,[{"id":"in a list"}],{"id":"p"},[],{},true]})");
    // The lists named cases sit inside unknown members and must not be taken for the top-level
    // one, so the reader has to know how deep it is.
    QTest::newRow("unknown members keep their shape")
        << QByteArray(R"({"x":[{"cases":[{"id":"no"}]}],"y":{"cases":[1]},"advocates":[{"id":"v","isDefault":1}]})");
    QTest::newRow("first counters count")
        << QByteArray(R"({"counters":{"receipt":"5","bill":2},"counters":{"receipt":9,"bill":9}})");
    QTest::newRow("counters not an object") << QByteArray(R"({"counters":[{"receipt":5}]})");
    QTest::newRow("repeated member in an entry")
        << QByteArray(R"({"cases":[{"id":"first","id":"second","hearings":[{"date":1}],"hearings":[]}]})");
    // RapidJSON reports integers by size and sign and fractions separately. The values at the
    // limits of 32 and 64 bits make sure each kind is handled, also where a number lands in a text
    // member.
    QTest::newRow("numbers of every kind")
        << QByteArray(R"({"cases":[{"id":-1,"caseNo":4294967295,"year":18446744073709551615,)"
                      R"("court":-9223372036854775808,"notes":1e2,"status":0.1,"feeAgreed":-0}]})");
    QTest::newRow("deep values inside an entry")
        << QByteArray(R"({"cases":[{"parties":{"a":[[["x"]]],"b":{"c":{"d":1}}},"amendments":[{"changes":[[]]}]}]})");
    // The three bytes of a UTF-8 byte order mark may precede the object; the tree parser accepts
    // them, so the reader must too.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"clients\":[{\"id\":\"k\"}]}");
}

void TstRecordJson::readsLikeTheTree() {
    QFETCH(QByteArray, text);
    rapidjson::Document doc;
    // Full precision gives the nearest double for each number. The faster default may be off in
    // the last digits, and the comparison below would then fail for no fault of the reader.
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.constData(), static_cast<size_t>(text.size()));
    // Guards the table: only text that is a valid object belongs here, since broken input is
    // covered by notAnObjectGivesNothing().
    QVERIFY(!doc.HasParseError() && doc.IsObject());
    const auto streamed = recordSetFromJson(text);
    QVERIFY(streamed.has_value());
    QCOMPARE(*streamed, recordSetFromValue(doc));
}

// In several rows records could already have been taken before the error is met. The result must
// still be nothing at all, so that a damaged file is not mistaken for a shorter one.
void TstRecordJson::notAnObjectGivesNothing_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << QByteArray(R"({"cases":[{"id":"c1")");
    QTest::newRow("list") << QByteArray("[]");
    QTest::newRow("text") << QByteArray(R"("cases")");
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n");
    // The object is complete, but something follows it; the reader must look past the closing
    // brace.
    QTest::newRow("trailing text") << QByteArray(R"({"cases":[]} {})");
    QTest::newRow("broken inside an entry") << QByteArray(R"({"cases":[{"id":"c1",]}]})");
    QTest::newRow("number") << QByteArray("12");
}

void TstRecordJson::notAnObjectGivesNothing() {
    QFETCH(QByteArray, text);
    QVERIFY(!recordSetFromJson(text).has_value());
}

// Limits how deeply values may nest. Without a bound, a reader or skipper that calls itself for
// each level would run out of stack on the rows a million deep.
void TstRecordJson::nestingPastAnyStoreFileGivesNothing_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");
    // Gives depth opening brackets followed by as many closing ones: arrays(2) is [[]].
    const auto arrays = [](int depth) -> QByteArray { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    const auto objects = [](int depth) -> QByteArray {
        return QByteArray(R"({"a":)").repeated(depth) + QByteArray("1") + QByteArray("}").repeated(depth);
    };
    // A value at `x` of the one case: three levels down already.
    const auto inCase = [](const QByteArray& value) -> QByteArray {
        return QByteArray(R"({"cases":[{"id":"c1","x":)") + value + QByteArray("}]}");
    };
    // With the three levels around it, 250 makes 253 and is read, while 260 makes 263 and is
    // refused; the limit lies between the two.
    QTest::newRow("deep but not past the limit") << inCase(arrays(250)) << true;
    QTest::newRow("objects deep but not past the limit") << inCase(objects(250)) << true;
    QTest::newRow("past the limit inside a case") << inCase(arrays(260)) << false;
    QTest::newRow("a million deep inside a case") << inCase(arrays(1000000)) << false;
    QTest::newRow("a million objects deep inside a case") << inCase(objects(1000000)) << false;
    // Members the reader does not know are skipped, but their depth counts all the same.
    QTest::newRow("a million deep in an unknown member")
        << QByteArray(QByteArray(R"({"other":)") + arrays(1000000) + QByteArray(R"(,"cases":[{"id":"c1"}]})"))
        << false;
    QTest::newRow("a million deep as a list") << QByteArray(QByteArray(R"({"clients":)") + arrays(1000000) + "}")
                                              << false;
    // Refusing must not depend on reaching the closing brackets, as there are none.
    QTest::newRow("a million deep and never closed")
        << QByteArray(QByteArray(R"({"cases":)") + QByteArray(1000000, '[')) << false;
    QTest::newRow("a million deep at the top") << arrays(1000000) << false;
}

void TstRecordJson::nestingPastAnyStoreFileGivesNothing() {
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    const auto records = recordSetFromJson(text);
    QCOMPARE(records.has_value(), readable);
    // The deep value belongs to an unknown member, so the case around it must come through intact.
    if (readable) {
        QCOMPARE(records->cases.size(), 1);
        QCOMPARE(records->cases.first().id, QStringLiteral("c1"));
    }
}

// Amounts are written in their shortest form: no .0 behind whole numbers, no exponent for the
// large one, and 0.1 without trailing digits.
void TstRecordJson::numbersWrittenPlainly_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("whole") << 1500.0 << QByteArray("1500");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("fraction") << 0.1 << QByteArray("0.1");
    QTest::newRow("paise") << 1234.56 << QByteArray("1234.56");
    QTest::newRow("large") << 12345678901.0 << QByteArray("12345678901");
}

void TstRecordJson::numbersWrittenPlainly() {
    QFETCH(double, amount);
    QFETCH(QByteArray, written);
    Case c;
    Receipt r;
    r.amount = amount;
    c.receipts.append(r);
    RecordSet rs;
    rs.cases.append(c);
    const QByteArray json = recordSetToJson(rs);
    // The comma belongs to the search: without it, 1500 would also be found in 1500.0 or 15000.
    QVERIFY2(json.contains(QByteArray("\"amount\":" + written + ",")), json.constData());
    // The short form must still read back as exactly the same double.
    QCOMPARE(recordSetFromJson(json)->cases.at(0).receipts.at(0).amount, amount);
}

void TstRecordJson::textSurvivesEscapesAndScripts() {
    Client client;
    client.name = QStringLiteral("\"Quoted\" \\ back\tslash\nनया \U0001F600 \x01");
    // A lone surrogate cannot be written as UTF-8; it must not break the file.
    client.notes = QString(QChar(0xD800)) + QStringLiteral("after");
    RecordSet rs;
    rs.clients.append(client);
    const auto back = recordSetFromJson(recordSetToJson(rs));
    QVERIFY(back.has_value());
    QCOMPARE(back->clients.at(0).name, client.name);
    // The lone surrogate does not come back as it was, so only the text behind it can be compared.
    QVERIFY(back->clients.at(0).notes.endsWith(QStringLiteral("after")));
}

void TstRecordJson::textWrittenLikeRapidJson_data() {
    QTest::addColumn<QString>("text");
    QString controls;
    // Puts U+0000 to U+001F into one text; JSON requires every one of them to be escaped.
    for (char16_t c = 0; c < 0x20; ++c) controls.append(QChar(c));
    QTest::newRow("empty") << QString();
    QTest::newRow("plain") << QStringLiteral("Sessions Court No. 3, Pune");
    QTest::newRow("every control character") << controls;
    // Quote and backslash need an escape, while the slash and U+007F are characters JSON allows as
    // they are.
    QTest::newRow("quote backslash slash delete") << QStringLiteral("\"a\\b/c\x7f");
    // U+07FF is the last character with two bytes in UTF-8 and U+0800 the first with three.
    QTest::newRow("two and three byte forms") << QStringLiteral("\u00e9\u07ff\u0800 सुनवाई \uffff");
    QTest::newRow("pair") << QStringLiteral("\U0001F600\U0010FFFF");
    QTest::newRow("lone high at end") << QString(QChar(0xD83D));
    QTest::newRow("lone high before text") << QString(QChar(0xD83D)) + QStringLiteral("x");
    QTest::newRow("lone low") << QString(QChar(0xDE00)) + QStringLiteral("x");
    QTest::newRow("low before high") << QString(QChar(0xDE00)) + QChar(0xD83D);
    // The first high half stands alone, and the second forms U+1F600 with the low one. A writer
    // that consumed both high halves together would break the valid pair.
    QTest::newRow("two highs then low") << QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00);
}

void TstRecordJson::textWrittenLikeRapidJson() {
    QFETCH(QString, text);
    QCOMPARE(writtenObject(text, text), referenceObject(text, text));
}

void TstRecordJson::randomTextWrittenLikeRapidJson() {
    // Short runs drawn mostly from the awkward corners of UTF-16.
    QRandomGenerator random(11);
    const char16_t corners[] = {0x00, 0x01, 0x08, 0x1F, 0x20, u'"', u'\\', 0x7F, 0x80,   0x7FF,
                                0x800, 0x915, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF};
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = static_cast<int>(random.bounded(12));
        for (int i = 0; i < length; ++i) {
            // About one unit in three is drawn from the full 16-bit range and the others from the
            // corner list, where 4 of 20 are surrogates. Texts are 0 to 11 units long, so halves
            // often meet in valid and invalid orders.
            text.append(random.bounded(3) == 0 ? QChar(static_cast<char16_t>(random.bounded(0x10000)))
                                               : QChar(corners[random.bounded(static_cast<int>(std::size(corners)))]));
        }
        QCOMPARE(writtenObject(text, text), referenceObject(text, text));
    }
}

// One value the reader cannot take must not cost the whole file: the file
// reads as the one a person would have mended by hand.
void TstRecordJson::oddValuesAreRepaired_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("mended");
    QTest::addColumn<int>("repairs");
    // The name is pasted in as raw JSON, so a backslash sequence reaches the reader as an escape
    // and not as the character it stands for.
    auto client = [](const char* name) -> QByteArray {
        return QByteArray(R"({"clients":[{"id":"k","name":")") + name + R"("}]})";
    };
    auto amount = [](const QByteArray& number) -> QByteArray {
        return QByteArray(R"({"cases":[{"id":"c","receipts":[{"id":"r","amount":)") + number + "}]}]}";
    };
    QTest::newRow("half a surrogate pair") << client(R"(A\ud83dB)") << client(R"(A\ufffdB)") << 1;
    QTest::newRow("half a pair at the end") << client(R"(A\ud83d)") << client(R"(A\ufffd)") << 1;
    QTest::newRow("half a pair before another escape") << client(R"(\ud83d\u0041)") << client(R"(\ufffdA)") << 1;
    // The valid pair is left as it is; only the second, unpaired half is replaced and counted.
    QTest::newRow("a whole pair beside a half")
        << client(R"(\ud83d\ude00 \udbff)") << client(R"(\ud83d\ude00 \ufffd)") << 1;
    // Two backslashes are one escaped backslash, so the ud83d after them is ordinary text. Only
    // the second group is an escape, hence one repair.
    QTest::newRow("an escaped backslash starts no escape")
        << client(R"(\\ud83d \ud83d)") << client(R"(\\ud83d \ufffd)") << 1;
    // A double ends at about 1.8e308, so 1e400 cannot be held and becomes 0, with no regard to its
    // sign in the next row.
    QTest::newRow("a number too large") << amount("1e400") << amount("0") << 1;
    QTest::newRow("a negative number too large") << amount("-1e400") << amount("0") << 1;
    QTest::newRow("too many digits") << amount("1" + QByteArray(400, '0')) << amount("0") << 1;
    // The repair applies to the number before it becomes text, so the case number reads as 0.
    QTest::newRow("a number too large for a text")
        << QByteArray(R"({"cases":[{"id":"c","caseNo":1E+999}]})") << QByteArray(R"({"cases":[{"id":"c","caseNo":0}]})")
        << 1;
    QTest::newRow("a counter too large")
        << QByteArray(R"({"counters":{"receipt":1e999,"bill":2}})") << QByteArray(R"({"counters":{"receipt":0,"bill":2}})")
        << 1;
    // The quoted 1e400 is text and must not be touched; the single repair is the surrogate in the
    // name.
    QTest::newRow("number-like text is left alone")
        << QByteArray(R"({"clients":[{"id":"1e400","name":"\ud800"}]})")
        << QByteArray(R"({"clients":[{"id":"1e400","name":"\ufffd"}]})") << 1;
    // Two lone surrogates and one number make three repairs.
    QTest::newRow("several of both kinds")
        << QByteArray(R"({"clients":[{"id":"\udbff","name":"\ud800x"}],"counters":{"receipt":9e9999,"bill":1}})")
        << QByteArray(R"({"clients":[{"id":"\ufffd","name":"\ufffdx"}],"counters":{"receipt":0,"bill":1}})") << 3;
}

void TstRecordJson::oddValuesAreRepaired() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, mended);
    QFETCH(int, repairs);
    // The mended text goes through the same reader, and before the message is registered, so the
    // registration covers the damaged text alone.
    const auto expected = recordSetFromJson(mended);
    QVERIFY(expected.has_value());
    // The log says the file was repaired, never what it holds.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Store file repaired: %1 ").arg(repairs)));
    QCOMPARE(recordSetFromJson(text), expected);
}

void TstRecordJson::oddValuesInABrokenFileDoNotSaveIt() {
    // The surrogate could be repaired, but the closing brace of the outer object is missing, so
    // the file stays unreadable.
    QVERIFY(!recordSetFromJson(R"({"clients":[{"id":"k","name":"\ud83d"}])").has_value());
    QVERIFY(!recordSetFromJson(R"([1e400])").has_value());
    // An escape without hexadecimal digits is a syntax error, not an odd value, and is not
    // repaired.
    QVERIFY(!recordSetFromJson(R"({"clients":[{"id":"k","name":"\ud83d\uZZZZ"}]})").has_value());
}

// An identifier that is empty text refers to nothing: it reads as absent, as
// the mirror reads it.
void TstRecordJson::emptyIdsReadAsAbsent() {
    const auto rs = recordSetFromJson(
        R"({"cases":[{"id":"c","clientId":"","courtId":"","advocateId":"",)"
        R"("receipts":[{"id":"r","billId":""}],"expenses":[{"id":"e","billId":""}],)"
        R"("bills":[{"id":"b","items":[{"desc":"x","expenseId":""}]}],"documents":[{"name":"d","docId":""}]}]})");
    QVERIFY(rs.has_value());
    const Case& c = rs->cases.at(0);
    QVERIFY(!c.clientId.has_value());
    QVERIFY(!c.courtId.has_value());
    QVERIFY(!c.advocateId.has_value());
    QVERIFY(!c.receipts.at(0).billId.has_value());
    QVERIFY(!c.expenses.at(0).billId.has_value());
    QVERIFY(!c.bills.at(0).items.at(0).expenseId.has_value());
    QVERIFY(!c.documents.at(0).docId.has_value());
    // An identifier that is there stays, and other optional texts keep "".
    const auto kept = recordSetFromJson(R"({"cases":[{"id":"c","clientId":"k","filedAt":"",)"
                                        R"("documents":[{"name":"d","snapshotPath":""}]}]})");
    QCOMPARE(kept->cases.at(0).clientId, QStringLiteral("k"));
    // Equality with an empty string holds only if the optional has a value, so this proves that
    // filedAt is present. The mirror reads an empty filed_at as absent instead.
    QCOMPARE(kept->cases.at(0).filedAt, QString());
    QCOMPARE(kept->cases.at(0).documents.at(0).snapshotPath, QString());
}

QTEST_GUILESS_MAIN(TstRecordJson)
#include "tst_record_json.moc"
