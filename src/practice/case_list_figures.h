#pragma once

// Everything the case list draws, worked out from the record set at one moment:
// the count line, the four key figures, the All / Filed / Drafts counts and one
// row per case in the store's order. Searching and the switch only choose rows
// (rowMatches); they never change the figures.

#include "practice/case_display.h"
#include "practice/key_figure.h"
#include "store/records.h"
#include "store/store.h"

#include <QList>
#include <QString>

namespace casevane::practice {

// The three ways of the All / Filed / Drafts switch.
enum class FilingFilter { All, Filed, Drafts };

struct CaseRow {
    QString caseId;
    QString caseNo;  // or "—"
    QString year;
    bool filed = false;
    QString filing;      // "Filed · 5 Mar 2026" ("Filed" when its time does not read), or "Draft"
    QString clientName;  // as stored, for the initials avatar; shown as "—" when empty
    QString clientMobile;
    QString court;  // or "—"
    QString typeWord;
    QString nextHearing;  // "12 Mar 2026", or "—"
    QString updated;      // "Updated 2 hours ago"; empty when updatedAt does not read
    int progress = 0;     // percent, by status
    QString docs;         // "3 docs"
    QString status;
    StatusColour statusColour = StatusColour::Blue;
    QString searchText;  // caseSearchText, for the search field
};

struct CaseListFigures {
    QString countLine;            // "12 matters in your practice"
    QList<KeyFigure> keyFigures;  // "Total Cases", "Active", "Avg Progress", "Next Hearing"
    int all = 0;
    int filed = 0;
    int drafts = 0;
    QList<CaseRow> rows;  // every case, in the store's order
};

// The case list as of the program's clock.
CaseListFigures caseListFigures(const store::Store& store);

// Whether a row is shown for a search (as searchQuery gives it) and the switch.
bool rowMatches(const CaseRow& row, const QString& query, FilingFilter filter);

}  // namespace casevane::practice
