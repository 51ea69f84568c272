/*
 * Joins the paper builders to the printer. Each call takes a fresh context from the store, hands
 * it with the matter's data to the matching builder, and passes the resulting title and body to
 * printHtml. Because no context is kept, changed settings or a new default advocate show in the
 * next print.
 */
#include "documents/html_printer.h"
#include "documents/papers.h"

namespace casevane::documents {

namespace {

// The one place where a Paper reaches the printer, so a change to how papers are sent belongs
// here.
void print(const Paper& paper) { printHtml(paper.title, paper.body); }

}  // namespace

void printCauseList(const store::Store& store, const QList<CauseListRow>& rows, const QString& subtitle) {
    print(causeListHtml(rows, subtitle, currentPaperContext(store)));
}

void printReceipt(const store::Store& store, const store::Case& matter, const store::Receipt& receipt) {
    print(receiptHtml(matter, receipt, currentPaperContext(store)));
}

void printBillOfCosts(const store::Store& store, const store::Case& matter, const store::Bill* bill) {
    // A null bill is passed on unchanged; the builder then charges the agreed fee and expenses.
    print(billOfCostsHtml(matter, bill, currentPaperContext(store)));
}

void printListOfDates(const store::Store& store, const store::Case& matter) {
    print(listOfDatesHtml(matter, currentPaperContext(store)));
}

void printVakalatnama(const store::Store& store, const store::Case& matter) {
    print(vakalatnamaHtml(matter, currentPaperContext(store)));
}

void printMemoOfAppearance(const store::Store& store, const store::Case& matter) {
    print(memoOfAppearanceHtml(matter, currentPaperContext(store)));
}

void printFileCover(const store::Store& store, const store::Case& matter) {
    print(fileCoverHtml(matter, currentPaperContext(store)));
}

void printIndex(const store::Store& store, const store::Case& matter) {
    print(indexHtml(matter, currentPaperContext(store)));
}

}  // namespace casevane::documents
