/*
 * Checks that strings decoded through a TextPool read exactly like ordinary QStrings while sharing
 * storage. Contents are compared with QString::fromUtf8, and sharing is observed from outside
 * through isSharedWith, the reference count of the underlying block and the addresses returned by
 * constData. Two kinds of sharing are told apart: different short texts lying in one block, and
 * equal texts being one and the same string. The later tests reach the pool indirectly, through
 * the scoped Use object and through records read from JSON.
 */
#include "store/record_json.h"
#include "store/text_pool.h"

#include <QTest>

#include <vector>

using namespace casevane::store;

namespace {

// How many strings (and the pool) hold the block a pooled string lives in
// (the copy taken here not counted).
int holdersOfBlock(QString s) { return s.data_ptr().d_ptr()->ref_.loadRelaxed() - 1; }

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name without that ending. The tests share no fields; each builds the
// pools it needs.
class TstTextPool : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesAsFromUtf8_data();
    void decodesAsFromUtf8();
    void shortTextsShareBlocksAndOutliveThePool();
    void aChangedTextLeavesItsNeighboursAlone();
    void growingATextCostsAtMostABlock();
    void poolInUseIsPerThreadAndScoped();
    void repeatedTextsAreHeldOnce_data();
    void repeatedTextsAreHeldOnce();
    void repeatedTextsStayBounded();
    void recordsReadShareTheirRepeatedTexts();
};

void TstTextPool::decodesAsFromUtf8_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("plain") << QByteArray("Sessions Court No. 3, Pune");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("Devanagari") << QByteArray("\xe0\xa4\xb8\xe0\xa5\x81\xe0\xa4\xa8\xe0\xa4\xb5\xe0\xa4\xbe\xe0\xa4\x88");
    QTest::newRow("outside the basic plane") << QByteArray("\xf0\x9f\x99\x82 ok");
    QTest::newRow("a leading byte-order mark") << QByteArray("\xef\xbb\xbfnote");
    QTest::newRow("bytes that are not UTF-8") << QByteArray("a\xff\xfe z \xed\xb0\x80");
    // The length is passed because a QByteArray built from a bare literal would stop at the NUL
    // and hold only "a".
    QTest::newRow("a NUL inside") << QByteArray("a\0b", 3);
    QTest::newRow("longer than a pooled text") << QByteArray(TextPool::kLongText + 1, 'x');
    QTest::newRow("as long as a pooled text") << QByteArray(TextPool::kLongText, 'y');
}

void TstTextPool::decodesAsFromUtf8() {
    QFETCH(QByteArray, utf8);
    TextPool pool;
    const QString pooled = pool.fromUtf8(utf8);
    const QString plain = QString::fromUtf8(utf8);
    QCOMPARE(pooled, plain);
    QCOMPARE(pooled.size(), plain.size());
    // QCOMPARE treats a null and an empty QString as equal, so the "empty" row needs this separate
    // check to tell them apart.
    QCOMPARE(pooled.isNull(), plain.isNull());
    // Terminated like every QString, so the UTF-16 pointer is a C string.
    QCOMPARE(pooled.utf16()[pooled.size()], u'\0');
}

void TstTextPool::shortTextsShareBlocksAndOutliveThePool() {
    std::vector<QString> texts;
    {
        TextPool pool;
        for (int i = 0; i < 10; ++i) texts.push_back(pool.fromUtf8(QByteArray("2025-03-0").append(char('0' + i))));
        // One block for all ten, held by each of them and by the pool.
        QVERIFY(texts.front().isSharedWith(texts.back()));
        QCOMPARE(holdersOfBlock(texts.front()), 11);
    }
    // The pool has given up its hold, so the count drops from 11 to 10 and the strings alone keep
    // the block alive. Shrinking the vector to one string then brings it to 1.
    QCOMPARE(holdersOfBlock(texts.front()), 10);
    QCOMPARE(texts[3], QStringLiteral("2025-03-03"));
    texts.resize(1);
    QCOMPARE(holdersOfBlock(texts.front()), 1);
    QCOMPARE(texts.front(), QStringLiteral("2025-03-00"));

    // A full block makes way for the next one.
    TextPool pool;
    const QString first = pool.fromUtf8("first");
    const QByteArray filler(TextPool::kLongText, 'f');
    QString last;
    // Each filler takes its own length plus one unit for the terminator. The loop runs until the
    // fillers together need more than kBlockChars, so the last one cannot lie in the block that
    // holds "first".
    for (int i = 0; i * (filler.size() + 1) <= TextPool::kBlockChars; ++i) last = pool.fromUtf8(filler);
    QVERIFY(!last.isSharedWith(first));
    QCOMPARE(last, QString::fromLatin1(filler));
}

void TstTextPool::aChangedTextLeavesItsNeighboursAlone() {
    TextPool pool;
    QString a = pool.fromUtf8("alpha");
    const QString b = pool.fromUtf8("beta");
    QString c = pool.fromUtf8("gamma");
    // "beta" was pooled between the other two, so growing "alpha" at its end or "gamma" at its
    // front in place could run into it. The block's reference count is above one, which makes
    // QString copy the text out before changing it.
    a.append(QStringLiteral(" and more"));
    a[0] = QLatin1Char('A');
    c.prepend(QStringLiteral("pre-"));
    c.replace(QStringLiteral("gamma"), QStringLiteral("delta"));
    QCOMPARE(a, QStringLiteral("Alpha and more"));
    QCOMPARE(b, QStringLiteral("beta"));
    QCOMPARE(c, QStringLiteral("pre-delta"));
    QVERIFY(!a.isSharedWith(b));

    // A copy shares; changing the copy leaves the pooled original as it was.
    QString copy = b;
    QVERIFY(copy.isSharedWith(b));
    copy += QLatin1Char('!');
    QCOMPARE(b, QStringLiteral("beta"));
    QCOMPARE(copy, QStringLiteral("beta!"));
}

void TstTextPool::growingATextCostsAtMostABlock() {
    // However far into its block a text lies, growing it copies it into an
    // allocation no larger than a block and what it grows by.
    TextPool pool;
    QString last;
    for (int i = 0; i < 200; ++i) last = pool.fromUtf8("2025-01-01");
    last.append(QLatin1Char('x'));
    // After the append the string has left the pool's block, so this is the capacity of its new
    // allocation. The bound is one block plus the single character added.
    const qsizetype allocated = last.data_ptr().d_ptr()->alloc;
    QVERIFY2(allocated <= TextPool::kBlockChars + 1, qPrintable(QString::number(allocated)));
    QCOMPARE(last, QStringLiteral("2025-01-01x"));
}

void TstTextPool::poolInUseIsPerThreadAndScoped() {
    QVERIFY(!TextPool::current());
    QCOMPARE(storedText("plain"), QStringLiteral("plain"));
    TextPool outer;
    {
        TextPool::Use use(outer);
        QCOMPARE(TextPool::current(), &outer);
        const QString a = storedText("one");
        const QString b = storedText("two");
        // Two separately decoded strings would not share a block, so this shows that storedText
        // drew both from the outer pool.
        QVERIFY(a.isSharedWith(b));
        {
            TextPool inner;
            // Declared after the inner pool and so destroyed before it: the outer pool is current
            // again while the inner one still exists.
            TextPool::Use nested(inner);
            QCOMPARE(TextPool::current(), &inner);
        }
        QCOMPARE(TextPool::current(), &outer);
    }
    QVERIFY(!TextPool::current());
}

void TstTextPool::repeatedTextsAreHeldOnce_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("oneString");
    QTest::newRow("a date twice") << QByteArray("2025-03-01") << QByteArray("2025-03-01") << true;
    QTest::newRow("Devanagari twice") << QByteArray("\xe0\xa4\xb8\xe0\xa5\x81") << QByteArray("\xe0\xa4\xb8\xe0\xa5\x81")
                                      << true;
    QTest::newRow("two dates") << QByteArray("2025-03-01") << QByteArray("2025-03-02") << false;
    // A lookup that compared only the length of the shorter text would wrongly take these for the
    // same string.
    QTest::newRow("one the start of the other") << QByteArray("Open") << QByteArray("Opened") << false;
    QTest::newRow("a NUL inside") << QByteArray("a\0b", 3) << QByteArray("a\0c", 3) << false;
    QTest::newRow("longer than a shared text") << QByteArray(TextPool::kRepeatedText + 1, 'x')
                                               << QByteArray(TextPool::kRepeatedText + 1, 'x') << false;
    QTest::newRow("as long as a shared text") << QByteArray(TextPool::kRepeatedText, 'y')
                                              << QByteArray(TextPool::kRepeatedText, 'y') << true;
}

void TstTextPool::repeatedTextsAreHeldOnce() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, oneString);
    TextPool pool;
    const QString a = pool.repeated(first);
    // Other texts in between, enough to make the table grow.
    for (int i = 0; i < 1000; ++i) pool.repeated(QByteArray::number(i));
    const QString b = pool.repeated(second);
    QCOMPARE(a, QString::fromUtf8(first));
    QCOMPARE(b, QString::fromUtf8(second));
    // Both strings are still alive here, so different addresses really mean separate storage. They
    // are const, so reading the address cannot detach them.
    QCOMPARE(a.constData() == b.constData(), oneString);
}

void TstTextPool::repeatedTextsStayBounded() {
    // Past the texts it remembers, the pool still reads every text right and
    // still shares the ones it knew.
    TextPool pool;
    const QString known = pool.repeated("Open");
    // With "Open" already in, these numbers bring the distinct texts to one more than
    // kRepeatedTexts, so "Disposed" arrives when there is no room left to remember it.
    for (qsizetype i = 0; i < TextPool::kRepeatedTexts; ++i) pool.repeated(QByteArray::number(i));
    QCOMPARE(pool.repeated("Open").constData(), known.constData());
    const QString late = pool.repeated("Disposed");
    const QString again = pool.repeated("Disposed");
    QCOMPARE(again, QStringLiteral("Disposed"));
    QVERIFY(late.constData() != again.constData());
    QCOMPARE(storedRepeatedText("no pool"), QStringLiteral("no pool"));
}

void TstTextPool::recordsReadShareTheirRepeatedTexts() {
    // No pool is put in use here, so the sharing checked below comes from recordSetFromJson
    // itself.
    const auto records = recordSetFromJson(R"({"cases": [
        {"id": "c1", "status": "Pending", "hearings": [{"date": "2025-03-01", "purpose": "Arguments"}],
         "reminders": [{"date": "2025-03-01", "kind": "followup", "note": "call the client"}],
         "parties": {"petitionerName": "A"}},
        {"id": "c2", "status": "Pending", "hearings": [{"date": "2025-03-01", "purpose": "Arguments"}],
         "reminders": [{"date": "2025-03-02", "kind": "followup", "note": "call the client"}],
         "parties": {"petitionerName": "B"}}]})");
    QVERIFY(records);
    const Case& one = records->cases.at(0);
    const Case& two = records->cases.at(1);
    const auto same = [](const QString& a, const QString& b) { return a == b && a.constData() == b.constData(); };
    QVERIFY(same(one.status, two.status));
    QVERIFY(same(one.hearings.at(0).date, two.hearings.at(0).date));
    // The match crosses fields: a hearing's date and a reminder's date with equal text are one
    // string.
    QVERIFY(same(one.hearings.at(0).date, one.reminders.at(0).date));
    QVERIFY(same(one.hearings.at(0).purpose, two.hearings.at(0).purpose));
    QVERIFY(same(one.reminders.at(0).kind, two.reminders.at(0).kind));
    QVERIFY(same(one.parties.keys().at(0), two.parties.keys().at(0)));
    // Free text is the record's own.
    QVERIFY(one.reminders.at(0).note.constData() != two.reminders.at(0).note.constData());
    // This date differs from the others only in its last digit, and must not be folded into
    // 2025-03-01.
    QCOMPARE(two.reminders.at(0).date, QStringLiteral("2025-03-02"));
}

QTEST_GUILESS_MAIN(TstTextPool)
#include "tst_text_pool.moc"
