#pragma once

#include "store/records.h"
#include "ui/kit/overlay_dialog.h"

namespace casevane::ui {

// A read-only view of one case, opened from the search palette and from a
// party's case buttons until the case editor exists. It says plainly that it
// cannot change anything.
class CaseSummaryDialog : public kit::OverlayDialog {
    Q_OBJECT
public:
    CaseSummaryDialog(QWidget* host, const store::RecordSet& records, const QString& caseId);
};

}  // namespace casevane::ui
