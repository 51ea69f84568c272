#include "store/text_pool.h"

#include <QTest>

#include <vector>

using namespace casevane::store;

namespace {

// How many strings (and the pool) hold the block a pooled string lives in
// (the copy taken here not counted).
int holdersOfBlock(QString s) { return s.data_ptr().d_ptr()->ref_.loadRelaxed() - 1; }

}  // namespace

class TstTextPool : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesAsFromUtf8_data();
    void decodesAsFromUtf8();
    void shortTextsShareBlocksAndOutliveThePool();
    void aChangedTextLeavesItsNeighboursAlone();
    void growingATextCostsAtMostABlock();
    void poolInUseIsPerThreadAndScoped();
};

void TstTextPool::decodesAsFromUtf8_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("plain") << QByteArray("Sessions Court No. 3, Pune");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("Devanagari") << QByteArray("\xe0\xa4\xb8\xe0\xa5\x81\xe0\xa4\xa8\xe0\xa4\xb5\xe0\xa4\xbe\xe0\xa4\x88");
    QTest::newRow("outside the basic plane") << QByteArray("\xf0\x9f\x99\x82 ok");
    QTest::newRow("a leading byte-order mark") << QByteArray("\xef\xbb\xbfnote");
    QTest::newRow("bytes that are not UTF-8") << QByteArray("a\xff\xfe z \xed\xb0\x80");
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
    for (int i = 0; i * (filler.size() + 1) <= TextPool::kBlockChars; ++i) last = pool.fromUtf8(filler);
    QVERIFY(!last.isSharedWith(first));
    QCOMPARE(last, QString::fromLatin1(filler));
}

void TstTextPool::aChangedTextLeavesItsNeighboursAlone() {
    TextPool pool;
    QString a = pool.fromUtf8("alpha");
    const QString b = pool.fromUtf8("beta");
    QString c = pool.fromUtf8("gamma");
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
        QVERIFY(a.isSharedWith(b));
        {
            TextPool inner;
            TextPool::Use nested(inner);
            QCOMPARE(TextPool::current(), &inner);
        }
        QCOMPARE(TextPool::current(), &outer);
    }
    QVERIFY(!TextPool::current());
}

QTEST_GUILESS_MAIN(TstTextPool)
#include "tst_text_pool.moc"
