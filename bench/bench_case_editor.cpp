// Measures the case editor on a heavy case (30 hearings, 20 diary entries, 10
// receipts, 5 documents and 3 amendments among 1,000 heavy cases): opening it
// until its first paint, and a keystroke in a field of the Details tab; then on
// a case with 200 receipts and 100 expenses: opening it on the Fees tab and a
// keystroke in a receipt's amount; then a case with 300 documents whose files
// all went missing, opened on its Documents tab: until painted, and until the
// background check has marked them.
//   bench_case_editor
// Runs offscreen; prints the median and the slowest run, and the median
// processor time, beside the budget.

#include "heavy_practice.h"

#include "documents/filing.h"
#include "host/host_executor.h"
#include "store/store.h"
#include "ui/case_editor/case_editor.h"
#include "ui/case_editor/documents_tab.h"
#include "ui/case_editor/row_list.h"
#include "ui/kit/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

using namespace casevane;

namespace {

void settle() {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

// Wall-clock time and the processor time the program took meanwhile: on a
// machine shared with builds the wall clock waits for others, the processor
// time does not.
struct Samples {
    std::vector<double> wall;
    std::vector<double> cpu;
};

class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart() {
        m_wall.start();
        m_cpu = std::clock();
    }
    void lap(Samples& into) const {
        into.wall.push_back(static_cast<double>(m_wall.nsecsElapsed()) / 1e6);
        into.cpu.push_back(static_cast<double>(std::clock() - m_cpu) * 1000.0 / CLOCKS_PER_SEC);
    }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpu = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Three amendments of the client's name on a filed case.
void amend(store::Case& c) {
    c.filedAt = QStringLiteral("2026-01-05T05:30:00.000Z");
    QList<store::Amendment> amendments;
    for (int i = 0; i < 3; ++i)
        amendments.append({QStringLiteral("2026-02-0%1T06:00:00.000Z").arg(i + 1), QStringLiteral("Spelling"),
                           {{QStringLiteral("clientName"), QStringLiteral("Client name"), c.clientName,
                             c.clientName + QStringLiteral(" Rao")}}});
    c.amendments = amendments;
}

// The case's receipts and expenses repeated up to 200 and 100, each with an id of its own.
void manyFees(store::Case& c) {
    const QList<store::Receipt> receipts = c.receipts;
    const QList<store::Expense> expenses = c.expenses;
    for (int i = 0; c.receipts.size() < 200; ++i) {
        store::Receipt r = receipts.at(i % receipts.size());
        r.id = store::newId();
        c.receipts.append(r);
    }
    for (int i = 0; c.expenses.size() < 100; ++i) {
        store::Expense e = expenses.at(i % expenses.size());
        e.id = store::newId();
        e.billId.reset();
        c.expenses.append(e);
    }
}

struct Timings {
    Samples opens;
    Samples keys;
};

// Opens the editor on the case and tab ten times, typing into the field of
// that name each time: in the last row of the list of that name when one is given.
Timings measure(QWidget& window, store::Store& store, const QString& id, ui::CaseTab tab, const QString& field,
                const QString& list, const QString& typed) {
    Timings t;
    for (int run = 0; run < 10; ++run) {
        Stopwatch timer;
        auto* editor = new ui::CaseEditor(&window, store, id, tab);
        editor->open();
        settle();
        editor->repaint();
        timer.lap(t.opens);
        QWidget* in = editor;
        if (!list.isEmpty()) {
            auto* rows = editor->findChild<ui::RowList*>(list);
            in = rows->openRow(rows->count() - 1);
            settle();
        }
        auto* input = in->findChild<QLineEdit*>(field);
        for (const QChar letter : typed) {
            timer.restart();
            QTest::keyClicks(input, QString(letter));
            settle();
            timer.lap(t.keys);
        }
        editor->finish(false);
        settle();
    }
    return t;
}

void report(const char* what, const Samples& v, const char* budget) {
    std::printf("%-52s%8.1f ms%8.1f ms%8.1f ms   %s\n", what, median(v.wall),
                *std::max_element(v.wall.begin(), v.wall.end()), median(v.cpu), budget);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::kit::applyStyle(app);
    store::Store store(host::HostExecutor::instance());
    std::fprintf(stderr, "generating 1000 heavy cases...\n");
    store.recordSet() = bench::heavyPractice(1000);
    store::Case& heavy = store.recordSet().cases[500];
    amend(heavy);
    const QString id = heavy.id;

    QWidget window;
    window.resize(1040, 760);
    window.show();
    settle();
    const Timings details = measure(window, store, id, ui::CaseTab::Details, QStringLiteral("field_court"), QString(),
                                    QStringLiteral("Guntur"));
    store::Case& fees = store.recordSet().cases[600];
    manyFees(fees);
    const Timings many = measure(window, store, fees.id, ui::CaseTab::Fees, QStringLiteral("receiptAmount"),
                                 QStringLiteral("receiptList"),
                                 QStringLiteral("125050"));
    // 300 documents, every working file and soft copy gone.
    store::Case& lost = store.recordSet().cases[501];
    lost.documents.clear();
    for (int i = 0; i < 300; ++i) {
        const QString n = QString::number(i);
        lost.documents.append({QStringLiteral("Draft ") + n + QStringLiteral(".docx"),
                               QStringLiteral("/nowhere/Draft ") + n + QStringLiteral(".docx"), QStringLiteral("bail"),
                               QStringLiteral("2026-02-01T06:00:00.000Z"), {}, {}, QStringLiteral("cdoc") + n,
                               QStringLiteral("/nowhere/snapshots/cdoc") + n + QStringLiteral(".docx")});
    }
    Samples lostOpens;
    Samples lostChecks;
    for (int run = 0; run < 10; ++run) {
        Stopwatch timer;
        auto* editor = new ui::CaseEditor(&window, store, lost.id, ui::CaseTab::Documents);
        QSignalSpy checked(editor->findChild<ui::DocumentsTab*>(), &ui::DocumentsTab::missingFilesChecked);
        editor->open();
        settle();
        editor->repaint();
        timer.lap(lostOpens);
        if (checked.isEmpty()) checked.wait(10000);
        settle();
        timer.lap(lostChecks);
        editor->finish(false);
        settle();
    }

    std::printf("%-52s%11s%11s%11s   %s\n", "case editor, heavy case", "median", "slowest", "processor", "budget");
    report("opening (until painted)", details.opens, "100 ms");
    report("a keystroke in \"Court\"", details.keys, "16 ms");
    report("opening on Fees, 200 receipts, 100 expenses", many.opens, "100 ms");
    report("a keystroke in a receipt's amount", many.keys, "16 ms");
    report("300 missing documents: opening (until painted)", lostOpens, "100 ms");
    report("300 missing documents: until marked missing", lostChecks, "(background)");
    return 0;
}
