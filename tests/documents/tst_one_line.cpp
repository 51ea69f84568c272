// An address typed over several lines, run into one line for a printed sentence
// or the bill's letterhead: no doubled punctuation, no empty pieces.

#include "documents/one_line.h"

#include <QTest>

using namespace casevane::documents;

// Checks oneLine() through a table: joins_data() fills rows of typed text and expected line, and
// joins() runs once per row and compares the whole string, so every space and comma counts. A line
// that ends without a closing mark gets a comma before the next one; after a comma, full stop,
// colon or hyphen only a space is added.
class TstOneLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void joins_data();
    void joins();
};

void TstOneLine::joins_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain lines") << "12 Court Road\nPune" << "12 Court Road, Pune";
    QTest::newRow("a line ending in a comma") << "12, Lawyers Street,\nBengaluru 560001" << "12, Lawyers Street, Bengaluru 560001";
    QTest::newRow("other closing marks") << "Plot No.\n7; Opp. Court:\nGate -\n2" << "Plot No. 7; Opp. Court: Gate - 2";
    QTest::newRow("Windows and old Mac line ends") << "Flat 1\r\nBaner\rPune" << "Flat 1, Baner, Pune";
    // Trimming works on the ends of a line, not inside it, so the space before the comma in "Flat
    // 1 ," stays.
    QTest::newRow("blank lines and edges dropped") << "\n  Flat 1 , \n\n \nPune  \n" << "Flat 1 , Pune";
    QTest::newRow("one line stays as typed") << "Hanamkonda, Warangal" << "Hanamkonda, Warangal";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only blanks") << " \n \r\n" << "";
}

void TstOneLine::joins() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(oneLine(text), line);
}

QTEST_APPLESS_MAIN(TstOneLine)
#include "tst_one_line.moc"
