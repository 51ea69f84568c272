// Measures the dashboard, the case list and the three views of the billing
// page on a generated heavy practice: drawing each page (the figures from the
// whole record set, then the widgets, the layout and the first paint), its
// redraw after a change, and for the lists a keystroke in the search (the
// filter, the layout and the paint). A billing view other than the first is
// drawn as the page opens and then switches to it, so its figure holds the
// Bills view's fill as well.
//   bench_pages [case counts...]        (default: 1000 10000)
// Runs offscreen; prints medians and the slowest keystroke beside the budgets.

#include "heavy_practice.h"
#include "page_bench.h"

#include "documents/template_catalogue.h"
#include "host/host_executor.h"
#include "store/store.h"
#include "ui/billing/billing_page.h"
#include "ui/cases/case_list_page.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/kit/theme.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <functional>
#include <memory>

using namespace casevane;
using namespace casevane::bench;

namespace {

struct Figures {
    double draw = 0;
    double redraw = 0;
    double typical = 0;  // keystrokes; 0 when the page has no search
    double worst = 0;
};

using Factory = std::function<ui::Page*(ui::ShellContext&, QWidget*)>;

Figures measure(const Factory& make, store::Store& store, const QString& searchName, const QString& typed) {
    Figures figures;
    QWidget window;
    window.resize(1280, 800);
    window.show();
    BenchContext context(store, &window);
    std::vector<double> draws;
    std::unique_ptr<ui::Page> page;
    for (int run = 0; run < 3; ++run) {
        page.reset();
        QElapsedTimer timer;
        timer.start();
        page.reset(make(context, &window));
        page->resize(window.size());
        page->show();
        settle();
        draws.push_back(elapsedMs(timer));
    }
    std::vector<double> redraws;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        page->refresh();
        settle();
        redraws.push_back(elapsedMs(timer));
    }
    figures.draw = median(draws);
    figures.redraw = median(redraws);
    auto* search = searchName.isEmpty() ? nullptr : page->findChild<QLineEdit*>(searchName);
    if (!search) return figures;
    const std::vector<double> keys = keystrokes(search, typed);
    figures.typical = median(keys);
    figures.worst = *std::max_element(keys.begin(), keys.end());
    return figures;
}

// The billing page opened on one of its views.
Factory billingView(const QString& button) {
    return [button](ui::ShellContext& context, QWidget* parent) {
        ui::Page* page = ui::makeBillingPage(context, parent);
        if (!button.isEmpty()) page->findChild<QPushButton*>(button)->click();
        return page;
    };
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::kit::applyStyle(app);
    documents::installTemplateTitleLookup();
    QList<int> counts;
    for (int i = 1; i < argc; ++i) counts.append(QByteArray(argv[i]).toInt());
    if (counts.isEmpty()) counts = {1000, 10000};

    std::printf("%-40s%10s%10s%12s%12s   %s\n", "page", "draw", "redraw", "keystroke", "slowest",
                "budget draw / keystroke (1,000; 10,000)");
    for (int cases : counts) {
        std::fprintf(stderr, "generating %d heavy cases...\n", cases);
        store::Store store(host::HostExecutor::instance());
        store.recordSet() = bench::heavyPractice(cases);
        const struct {
            const char* name;
            Factory make;
            QString search;
            QString typed;
        } pages[] = {
            {"Dashboard", ui::makeDashboardPage, QString(), QString()},
            {"Case list", ui::makeCaseListPage, QStringLiteral("caseSearch"), QStringLiteral("client 12")},
            {"Bills", billingView(QString()), QStringLiteral("billingSearch"), QStringLiteral("client 12")},
            {"Receipts", billingView(QStringLiteral("viewReceipts")), QStringLiteral("billingSearch"),
             QStringLiteral("client 12")},
            {"Outstanding", billingView(QStringLiteral("viewOutstanding")), QStringLiteral("billingSearch"),
             QStringLiteral("client 12")},
        };
        for (const auto& p : pages) {
            const Figures f = measure(p.make, store, p.search, p.typed);
            const QByteArray label = QByteArray::number(cases) + " cases, " + p.name +
                                     (p.typed.isEmpty() ? QByteArray() : ", typing \"" + p.typed.toUtf8() + "\"");
            std::printf("%-40s%8.1f ms%8.1f ms%10.1f ms%10.1f ms   100 ms / 16 ms; 1 s / 100 ms\n",
                        label.constData(), f.draw, f.redraw, f.typical, f.worst);
        }
    }
    return 0;
}
