/*
 * Builds a large record set in memory for timing runs, with filler text, made-up ids and dates
 * drawn from one seeded generator. heavyPractice creates a Maker, hands it to heavyCase once per
 * case, then goes on drawing from it for the clients, parties, courts and the advocate, and last
 * sets the number counters above what the cases used. The generator's state runs through the whole
 * build, so the order of calls is part of the result: one draw added or moved changes the records
 * made after it.
 */
#include "heavy_practice.h"

#include <QRandomGenerator>

namespace casevane::bench {

namespace {

using namespace casevane::store;

// Holds the generator state, so it is passed by reference: a copy would replay the same draws and
// hand out the same ids twice.
class Maker {
public:
    explicit Maker(quint32 seed) : m_random(seed) {}

    // Gives 0 to n - 1, so callers add the lowest value they want: 20 + below(7) is 20 to 26.
    int below(int n) { return static_cast<int>(m_random.bounded(n)); }
    QString id() {
        static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        QString out = QStringLiteral("c");
        for (int i = 0; i < 11; ++i) out.append(QLatin1Char(digits[below(36)]));
        return out;
    }
    // Years run from 2020 to 2026. Days stop at 28 so that the text is a real date in any month,
    // February included; month 3 and day 7 are padded to "03" and "07".
    QString date() {
        return QStringLiteral("20%1-%2-%3")
            .arg(20 + below(7))
            .arg(1 + below(12), 2, 10, QLatin1Char('0'))
            .arg(1 + below(28), 2, 10, QLatin1Char('0'));
    }
    QString timestamp() { return date() + QStringLiteral("T10:%1:05.123Z").arg(below(60), 2, 10, QLatin1Char('0')); }
    // The list must not be empty, as at() needs a valid index.
    QString pick(const QStringList& words) { return words.at(below(static_cast<int>(words.size()))); }
    // Several words of plain text, about `length` characters.
    QString words(int length) {
        static const QStringList vocabulary = {
            QStringLiteral("hearing"),    QStringLiteral("adjourned"), QStringLiteral("arguments"),
            QStringLiteral("respondent"), QStringLiteral("petitioner"), QStringLiteral("affidavit"),
            QStringLiteral("evidence"),   QStringLiteral("order"),      QStringLiteral("court"),
            QStringLiteral("filed"),      QStringLiteral("reply"),      QStringLiteral("notice"),
            QStringLiteral("सुनवाई"),     QStringLiteral("stay"),       QStringLiteral("bail")};
        QString out;
        // The length is a minimum: the last word is added whole. The longest words have 10
        // characters, so words(16) can reach 26: 15 so far, a space and 10 more. A length of 0
        // gives empty text.
        while (out.size() < length) {
            if (!out.isEmpty()) out.append(QLatin1Char(' '));
            out.append(pick(vocabulary));
        }
        return out;
    }

private:
    QRandomGenerator m_random;
};

Case heavyCase(Maker& m, int index) {
    Case c;
    c.id = m.id();
    c.caseNo = QStringLiteral("CR %1").arg(1000 + index);
    c.year = QStringLiteral("2025");
    c.docType = m.pick({QStringLiteral("bail"), QStringLiteral("declaration"), QStringLiteral("divorce")});
    c.court = QStringLiteral("Sessions Court No. %1, Pune").arg(1 + m.below(9));
    c.courtId = m.id();
    c.status = QStringLiteral("Pending");
    c.clientId = m.id();
    c.clientName = QStringLiteral("Client %1 Kulkarni").arg(index);
    c.clientMobile = QStringLiteral("98220%1").arg(10000 + index);
    c.clientEmail = QStringLiteral("client%1@example.in").arg(index);
    c.clientAddress = QStringLiteral("Flat %1, Shivajinagar\nPune 411005").arg(index);
    c.advocateId = m.id();
    c.parties.set(QStringLiteral("petitionerName"), QStringLiteral("Client %1 Kulkarni, s/o Shankar\nPune").arg(index));
    c.parties.set(QStringLiteral("respondentName"), QStringLiteral("State of Maharashtra"));
    c.parties.set(QStringLiteral("firNo"), QStringLiteral("%1/2025").arg(index));
    c.parties.set(QStringLiteral("policeStation"), QStringLiteral("Shivajinagar"));
    // The optional map has to exist before the arrow on the next line may reach into it.
    c.partyLinks = TextMap();
    c.partyLinks->set(QStringLiteral("petitionerName"), m.id());
    c.notes = m.words(120);
    c.feeAgreed = 25000 + m.below(100) * 500;
    for (int i = 0; i < 6; ++i) c.checklist.append(ChecklistItem{m.words(16), m.below(2) == 0});
    for (int i = 0; i < 30; ++i) c.hearings.append(Hearing{m.date(), m.words(16), std::nullopt});
    for (int i = 0; i < 5; ++i) c.reminders.append(Reminder{m.date(), QStringLiteral("followup"), m.words(30), false});
    for (int i = 0; i < 2; ++i) {
        Bill b;
        b.id = m.id();
        // Two numbers per case without overlap: case 3 gets 0006 and 0007, case 4 starts at 0008.
        b.no = QStringLiteral("BILL/2025/%1").arg(index * 2 + i, 4, 10, QLatin1Char('0'));
        b.date = m.date();
        for (int k = 0; k < 4; ++k) b.items.append(BillItem{m.words(24), 1000.0 + k * 250, std::nullopt});
        // The sum of the four items above: 1000 + 1250 + 1500 + 1750. Change it together with
        // them.
        b.amount = 5500;
        b.note = m.words(40);
        c.bills.append(b);
    }
    for (int i = 0; i < 10; ++i) {
        // Ten numbers per case, so case 3 has 0030 to 0039. Each receipt points at the first bill,
        // which is why the bills are made before this loop.
        c.receipts.append(Receipt{m.id(), QStringLiteral("RCPT/2025/%1").arg(index * 10 + i, 4, 10, QLatin1Char('0')),
                                  m.date(), 1500.5 + i, QStringLiteral("UPI"), m.words(30), c.bills[0].id});
    }
    for (int i = 0; i < 5; ++i) {
        c.expenses.append(Expense{m.id(), m.date(), 350.0 + i, QStringLiteral("Court fee"), m.words(30), std::nullopt});
    }
    for (int i = 0; i < 20; ++i) {
        c.diary.append(DiaryEntry{m.id(), m.date(), m.words(56), m.date(), m.words(14)});
    }
    for (int i = 0; i < 5; ++i) c.tasks.append(Task{m.id(), m.words(40), m.date(), m.below(2) == 0});
    for (int i = 0; i < 5; ++i) {
        DocumentEntry d;
        d.name = QStringLiteral("Bail Petition - Client %1 (%2).docx").arg(index).arg(i);
        d.path = QStringLiteral("C:\\Users\\advocate\\Documents\\Casevane\\Client %1\\") .arg(index) + d.name;
        d.docType = c.docType;
        d.createdAt = m.timestamp();
        TextMap data;
        for (int k = 0; k < 16; ++k) data.set(QStringLiteral("field%1").arg(k), m.words(20));
        d.data = data;
        d.docId = m.id();
        // Built from docId, which must be set by now.
        d.snapshotPath = QStringLiteral("C:\\Users\\advocate\\Documents\\Casevane\\snapshots\\") + *d.docId +
                         QStringLiteral(".docx");
        c.documents.append(d);
    }
    for (int i = 0; i < 3; ++i) {
        c.attachments.append(Attachment{m.id(), QStringLiteral("scan-%1.pdf").arg(i),
                                        QStringLiteral("C:\\Users\\advocate\\Documents\\Casevane\\files\\") + c.id +
                                            QStringLiteral("\\scan-%1.pdf").arg(i),
                                        QString(), m.timestamp()});
    }
    for (int i = 0; i < 20; ++i) c.history.append(HistoryEntry{m.timestamp(), m.words(36)});
    c.createdAt = m.timestamp();
    c.updatedAt = m.timestamp();
    return c;
}

}  // namespace

// A caseCount of 0 still gives the 20 courts and the advocate. Parties are half the cases, rounded
// down, so 5 cases give 2.
RecordSet heavyPractice(int caseCount, quint32 seed) {
    Maker m(seed);
    RecordSet rs;
    rs.cases.reserve(caseCount);
    for (int i = 0; i < caseCount; ++i) rs.cases.append(heavyCase(m, i));
    for (int i = 0; i < caseCount; ++i) {
        rs.clients.append(Client{m.id(), QStringLiteral("Client %1 Kulkarni").arg(i), QStringLiteral("9822000000"),
                                 QString(), QStringLiteral("Pune"), QString()});
    }
    for (int i = 0; i < caseCount / 2; ++i) {
        rs.parties.append(Party{m.id(), QStringLiteral("Party %1").arg(i), m.words(60), QString(), QString(), QString()});
    }
    for (int i = 0; i < 20; ++i) rs.courts.append(Court{m.id(), QStringLiteral("Court %1").arg(i), m.words(30), {}});
    rs.advocates.append(Advocate{m.id(), QStringLiteral("A. Deshpande"), QStringLiteral("Deshpande & Co."),
                                 QStringLiteral("MAH/123/2001"), QStringLiteral("Pune"), QString(), QString(), true});
    // Numbers start at 0, so 100 cases use receipts up to 999 and bills up to 199; the counters
    // become 1001 and 201, past both. The cast comes before the multiplication to keep a large
    // caseCount from overflowing int.
    rs.counters = Counters{static_cast<qint64>(caseCount) * 10 + 1, static_cast<qint64>(caseCount) * 2 + 1};
    return rs;
}

}  // namespace casevane::bench
