#pragma once

// The printed papers of a practice. Each paper has a pure builder giving its
// print title and body HTML (every value escaped) from the matter and a
// PaperContext, and a print call that builds it with the context of the moment
// and hands it to printHtml.

#include "documents/papers_context.h"
#include "store/records.h"

#include <QList>
#include <QString>

namespace casevane::store {
class Store;
}

namespace casevane::documents {

struct Paper {
    QString title;
    QString body;
};

// One line of a cause list.
struct CauseListRow {
    QString caseNo;
    QString party;
    QString purpose;
    QString court;
};

Paper causeListHtml(const QList<CauseListRow>& rows, const QString& subtitle, const PaperContext& context);
Paper receiptHtml(const store::Case& matter, const store::Receipt& receipt, const PaperContext& context);
// Without a bill: the agreed fee and the matter's expenses, dated today.
Paper billOfCostsHtml(const store::Case& matter, const store::Bill* bill, const PaperContext& context);
Paper listOfDatesHtml(const store::Case& matter, const PaperContext& context);
Paper vakalatnamaHtml(const store::Case& matter, const PaperContext& context);
Paper memoOfAppearanceHtml(const store::Case& matter, const PaperContext& context);
Paper fileCoverHtml(const store::Case& matter, const PaperContext& context);
Paper indexHtml(const store::Case& matter, const PaperContext& context);

// The place a memo is signed at: the court name after its last comma, trimmed.
QString memoPlace(const QString& court);

void printCauseList(const store::Store& store, const QList<CauseListRow>& rows, const QString& subtitle);
void printReceipt(const store::Store& store, const store::Case& matter, const store::Receipt& receipt);
void printBillOfCosts(const store::Store& store, const store::Case& matter, const store::Bill* bill);
void printListOfDates(const store::Store& store, const store::Case& matter);
void printVakalatnama(const store::Store& store, const store::Case& matter);
void printMemoOfAppearance(const store::Store& store, const store::Case& matter);
void printFileCover(const store::Store& store, const store::Case& matter);
void printIndex(const store::Store& store, const store::Case& matter);

}  // namespace casevane::documents
