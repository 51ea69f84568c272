/*
 * Checks the texts sent to clients and the WhatsApp links that carry them. Title helpers turn a
 * case's document type into the matter line, the message builders join that line with fees, dates
 * and the advocate's signature from the store, and whatsappLink packs number and text into an
 * address. sendWhatsApp passes that address to the desktop, which is replaced here by a recording
 * one so that no browser opens. Expected messages are written out in full, so any change of
 * wording, spacing or line breaks shows up.
 */
#include "practice/advocates.h"
#include "practice/cases.h"
#include "practice/client_messages.h"
#include "practice/template_titles.h"
#include "practice/whatsapp.h"

#include "host/host_executor.h"
#include "recording_desktop.h"

#include "practice_fixture.h"

#include <QtTest>

using namespace casevane;
using namespace casevane::practice;
using test::PracticeFixture;

namespace {
// A case with every text the messages use. The agreed fee of 25,000 is the starting point for the
// fee reminder's sum.
store::Case sampleCase() {
    store::Case c = newCase(QStringLiteral("divorce"));
    c.caseNo = QStringLiteral("O.P. 45");
    c.year = QStringLiteral("2024");
    c.clientName = QStringLiteral("Meena Iyer");
    c.court = QStringLiteral("Family Court, Chennai");
    c.feeAgreed = 25000;
    return c;
}
// An empty mobile is allowed and shortens the signature to the name alone.
void addAdvocate(store::Store& store, const char* mobile) {
    store::Advocate a = newAdvocate();
    a.name = QStringLiteral("K. Ramesh");
    a.firm = QStringLiteral("Ramesh & Associates");
    a.mobile = QString::fromUtf8(mobile);
    upsertAdvocate(store, a);
}
}  // namespace

class TestClientMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The title look-up is kept outside the test object, so it is cleared after each test.
    // Otherwise the one set in registeredTitlesWin would go on answering in later tests.
    void cleanup() { setTemplateTitleLookup({}); }
    void titlesAndMatterLine_data();
    void titlesAndMatterLine();
    void registeredTitlesWin();
    void hearingMessage();
    void feeReminderEvenForAnAdvance();
    void billMessage();
    void mobileNumbers_data();
    void mobileNumbers();
    void linkEncodesTheMessageAsAUriComponent();
    void sendingOpensTheLink();
};

// The line is the short title, "No.", the case number and the year; a missing number leaves a gap
// of underscores to fill in. The word is the first word of the title, which is why a private
// complaint gives "Private".
void TestClientMessages::titlesAndMatterLine_data() {
    QTest::addColumn<QString>("docType");
    QTest::addColumn<QString>("caseNo");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("word");
    QTest::newRow("bail") << "bail" << "Crl.M.P. 12" << "Bail Petition No. Crl.M.P. 12/2025" << "Bail";
    QTest::newRow("declaration") << "declaration" << "" << "Suit for Declaration No. ____/2025" << "Suit";
    QTest::newRow("partition") << "partition" << "O.S 150" << "Suit for Partition No. O.S 150/2025" << "Suit";
    QTest::newRow("divorce keeps its dash") << "divorce" << "1" << "Divorce Petition \u2014 Cruelty No. 1/2025" << "Divorce";
    QTest::newRow("complaint") << "complaint" << "C.C. 9" << "Private Complaint No. C.C. 9/2025" << "Private";
    QTest::newRow("unknown id reads as bail") << "tpl-gone" << "7" << "Bail Petition No. 7/2025" << "Bail";
}

void TestClientMessages::titlesAndMatterLine() {
    QFETCH(QString, docType);
    QFETCH(QString, caseNo);
    QFETCH(QString, line);
    QFETCH(QString, word);
    store::Case c = newCase(docType);
    c.caseNo = caseNo;
    c.year = QStringLiteral("2025");
    QCOMPARE(matterLine(c), line);
    QCOMPARE(typeWord(docType), word);
}

void TestClientMessages::registeredTitlesWin() {
    // The registered look-up is asked first. When it returns nullopt the built-in title is used,
    // as happens for "complaint" below.
    setTemplateTitleLookup([](const QString& id) -> std::optional<QString> {
        if (id == "mine") return QStringLiteral("Rent Control Petition (RC Act s.21)");
        if (id == "plain") return QStringLiteral("Caveat (Sec. 148A) filed");
        return std::nullopt;
    });
    QCOMPARE(shortTitle(templateTitle(QStringLiteral("mine"))), QStringLiteral("Rent Control Petition"));
    // A bracket is cut off only when the title ends with it; here more words follow, so the title
    // stays whole.
    QCOMPARE(shortTitle(templateTitle(QStringLiteral("plain"))), QStringLiteral("Caveat (Sec. 148A) filed"));
    QCOMPARE(templateTitle(QStringLiteral("complaint")), QStringLiteral("Private Complaint (u/s 200 Cr.P.C.)"));
    // When the title does end with a bracket, the cut starts at the first opening one, so the "c"
    // between the two brackets goes as well.
    QCOMPARE(shortTitle(QStringLiteral("A (b) c (d)")), QStringLiteral("A"));
}

void TestClientMessages::hearingMessage() {
    PracticeFixture f;
    addAdvocate(f.store, "98450 00000");
    store::Case c = sampleCase();
    // The namespace is needed because the test method of the same name would otherwise be found
    // first.
    QCOMPARE(practice::hearingMessage(f.store, c, QStringLiteral("2025-03-05"), QStringLiteral("Evidence")),
             QStringLiteral("Respected Meena Iyer,\n\n"
                            "This is to inform you that your matter Divorce Petition \u2014 Cruelty No. O.P. 45/2024, "
                            "Family Court, Chennai is listed for hearing on *05 Mar 2025* for Evidence.\n\n"
                            "Kindly remain available / present as advised.\n\n"
                            "\u2014 K. Ramesh, 98450 00000"));
    c.clientName.clear();
    c.court.clear();
    // A second fixture without an advocate shows the fallback signature. With client, court and
    // purpose empty too, each missing part must take its comma or its "for" with it and leave no
    // stray space.
    PracticeFixture noAdvocate;
    QCOMPARE(practice::hearingMessage(noAdvocate.store, c, QStringLiteral("2025-03-05"), QString()),
             QStringLiteral("Respected Sir/Madam,\n\n"
                            "This is to inform you that your matter Divorce Petition \u2014 Cruelty No. O.P. 45/2024 "
                            "is listed for hearing on *05 Mar 2025*.\n\n"
                            "Kindly remain available / present as advised.\n\n"
                            "\u2014 Advocate"));
}

void TestClientMessages::feeReminderEvenForAnAdvance() {
    PracticeFixture f;
    // With no name set, the firm signs in its place.
    store::Advocate firmOnly = newAdvocate();
    firmOnly.firm = QStringLiteral("Iyer Law Chambers");
    upsertAdvocate(f.store, firmOnly);
    store::Case c = sampleCase();
    // The receipts exceed the agreed fee: 25,000 - 30,000 = -5,000. The message is still built and
    // shows the negative sum, so a caller wanting no reminder for an advance has to check the
    // balance first.
    c.receipts = {{store::newId(), {}, {}, 30000, {}, {}, {}}};
    QCOMPARE(feeReminderMessage(f.store, c),
             QStringLiteral("Respected Meena Iyer,\n\n"
                            "This is a gentle reminder regarding the outstanding professional fees of *\u20B9 -5,000.00* "
                            "in your matter Divorce Petition \u2014 Cruelty No. O.P. 45/2024.\n\n"
                            "Kindly arrange the payment at your convenience. Please ignore if already paid.\n\n"
                            "\u2014 Iyer Law Chambers"));
}

void TestClientMessages::billMessage() {
    PracticeFixture f;
    addAdvocate(f.store, "");
    store::Case c = sampleCase();
    const store::Bill bill{store::newId(), QStringLiteral("BILL/2025/0012"), QStringLiteral("2025-04-01"), {}, 125000, {}};
    c.bills = {bill};
    // Amounts are grouped the Indian way, with the last three digits together and pairs before
    // them: 125000 becomes 1,25,000.00.
    const QString head = QStringLiteral("Respected Meena Iyer,\n\n"
                                        "Please find your bill *BILL/2025/0012* dated 01 Apr 2025 towards "
                                        "Divorce Petition \u2014 Cruelty No. O.P. 45/2024.\n"
                                        "Total: \u20B9 1,25,000.00\n");
    const QString tail = QStringLiteral("\n\n(The invoice PDF is attached with this message.)\n\n\u2014 K. Ramesh");
    // With no receipts the "Received" line is left out and the balance is the full total.
    QCOMPARE(practice::billMessage(f.store, c, bill), head + "Balance payable: *\u20B9 1,25,000.00*" + tail);
    // All receipts of the case count, even the one marked "other", which is not this bill's id.
    // 20,000.50 + 5,000 = 25,000.50, and 1,25,000 - 25,000.50 leaves 99,999.50.
    c.receipts = {{store::newId(), {}, {}, 20000.5, {}, {}, {}}, {store::newId(), {}, {}, 5000, {}, {}, QStringLiteral("other")}};
    QCOMPARE(practice::billMessage(f.store, c, bill),
             head + "Received: \u20B9 25,000.50\nBalance payable: *\u20B9 99,999.50*" + tail);
}

// Everything but digits is removed first, then the length decides. Ten digits get 91 in front,
// eleven starting with 0 have the 0 replaced by 91, and other numbers are left as they are.
void TestClientMessages::mobileNumbers_data() {
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("number");
    QTest::newRow("ten digits") << "98450 12345" << "919845012345";
    QTest::newRow("eleven with leading 0") << "0 98450 12345" << "919845012345";
    QTest::newRow("twelve with 91") << "+91-98450-12345" << "919845012345";
    QTest::newRow("eleven without 0") << "19845012345" << "19845012345";
    QTest::newRow("twelve without 91") << "449845012345" << "449845012345";
    // The leading 0 is kept here: with ten digits in all, the ten-digit rule applies and gives 91
    // followed by 0802222333.
    QTest::newRow("ten digits whatever they are") << "080 2222 333" << "910802222333";
    QTest::newRow("short") << "12345" << "12345";
    QTest::newRow("empty") << "" << "";
}

void TestClientMessages::mobileNumbers() {
    QFETCH(QString, mobile);
    QFETCH(QString, number);
    QCOMPARE(whatsappNumber(mobile), number);
}

void TestClientMessages::linkEncodesTheMessageAsAUriComponent() {
    // Spaces become %20, not a plus sign, and the rupee sign becomes its three UTF-8 bytes. The
    // characters * ( ) ' and ~ stay as they are, as in JavaScript's encodeURIComponent.
    QCOMPARE(whatsappLink(QStringLiteral("98450 12345"), QStringLiteral("Hi *Meena*, fee ₹ 1,000 & more?\n(ok) it's 5/3 #1 ~x")),
             QStringLiteral("https://wa.me/919845012345?text=Hi%20*Meena*%2C%20fee%20%E2%82%B9%201%2C000%20%26%20more%3F"
                            "%0A(ok)%20it's%205%2F3%20%231%20~x"));
}

void TestClientMessages::sendingOpensTheLink() {
    // The recording desktop is declared before the scope object that refers to it. Locals are
    // destroyed in reverse order, so it is still there when the scope ends.
    test::RecordingDesktop desktop;
    host::ScopedDesktop scoped(desktop);
    QVERIFY(host::waitFor(sendWhatsApp(QStringLiteral("09845012345"), QStringLiteral("a b"))).ok());
    QCOMPARE(desktop.opened(), QStringList{QStringLiteral("https://wa.me/919845012345?text=a%20b")});
    // A failure to open the link must come back to the caller with its own error text, so that the
    // user can be told.
    desktop.setOpenResult(Status::failure(QStringLiteral("no browser")));
    const Status failed = host::waitFor(sendWhatsApp(QStringLiteral("9845012345"), QStringLiteral("x")));
    QVERIFY(!failed.ok());
    QCOMPARE(failed.error(), QStringLiteral("no browser"));
}

QTEST_GUILESS_MAIN(TestClientMessages)
#include "tst_client_messages.moc"
