#pragma once

#include "store/records.h"
#include "ui/kit/tabbed_dialog.h"
#include "ui/shell/page.h"

namespace casevane::ui {

// A read-only view of one case on the case editor's four tabs, standing in for
// the editor until it exists. It says plainly that it cannot change anything.
class CaseSummaryDialog : public kit::TabbedDialog {
    Q_OBJECT
public:
    CaseSummaryDialog(QWidget* host, const store::RecordSet& records, const QString& caseId,
                      CaseTab tab = CaseTab::Details);

    // The tab ids of the case editor: "details", "diary", "fees", "docs".
    static QString tabId(CaseTab tab);
};

}  // namespace casevane::ui
