#include "app/screenshot_tour.h"

#include "documents/papers.h"
#include "practice/cases.h"
#include "store/store.h"
#include "ui/billing/bill_editor.h"
#include "ui/billing/record_payment_dialog.h"
#include "ui/case_editor/case_editor.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/overlay_dialog.h"
#include "ui/platform/lock_screen.h"
#include "ui/platform/main_window.h"
#include "ui/search/search_palette.h"
#include "ui/shell/shell.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#ifdef CASEVANE_HAS_PRINT
#include "documents/html_printer.h"
#include "documents/print/web_engine_printer.h"
#endif

namespace casevane::app {

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }
}

void shoot(QWidget& window, const QString& folder, const QString& name, QSize size) {
    window.resize(size);
    settle();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The print preview of the first matter's bill of costs, at the size it opens
// with on each screen; then the tour ends. False when there is nothing to print.
bool shootPrintPreview(const store::Store& store, const QString& folder) {
#ifdef CASEVANE_HAS_PRINT
    auto* printer = dynamic_cast<documents::WebEnginePrinter*>(documents::htmlPrinter());
    if (!printer || store.recordSet().cases.isEmpty()) return false;
    QObject::connect(printer, &documents::WebEnginePrinter::previewShown, printer,
                     [folder](documents::PrintPreviewDialog* dialog) {
                         // The preview draws its pages in the background: give it time.
                         // Both sizes keep the width, so the drawn page serves both.
                         QTimer::singleShot(2000, dialog, [dialog, folder] {
                             shoot(*dialog, folder, QStringLiteral("print-preview-1600x900"), {760, 840});
                             shoot(*dialog, folder, QStringLiteral("print-preview-1040x760"), {760, 700});
                             dialog->close();
                             QApplication::exit(0);
                         });
                     });
    documents::printBillOfCosts(store, store.recordSet().cases.first(), nullptr);
    return true;
#else
    Q_UNUSED(store);
    Q_UNUSED(folder);
    return false;
#endif
}

void closeDialogs(QWidget& window) {
    for (auto* dialog : window.findChildren<ui::kit::OverlayDialog*>()) dialog->finish(false);
    settle();
}

// The case editor on a draft, on a filed case with amendments, and amending a
// filed case; the draft also at the large size.
void shootCaseEditor(QWidget& window, ui::Shell& shell, const store::Store& store, const QString& folder) {
    const store::Case* draft = nullptr;
    const store::Case* amended = nullptr;
    const store::Case* filed = nullptr;
    for (const store::Case& c : store.recordSet().cases) {
        if (!practice::isFiled(c)) {
            if (!draft) draft = &c;
        } else if (c.amendments && !c.amendments->isEmpty()) {
            if (!amended) amended = &c;
        } else if (!filed) {
            filed = &c;
        }
    }
    enum class Then { Nothing, Amend, ScrollDown };
    const auto shootCase = [&](const store::Case* c, const QString& name, Then then) {
        if (!c) return;
        shell.openCase(c->id);
        // The editor just closed may linger until its deletion; take the open one.
        ui::CaseEditor* open = nullptr;
        for (auto* editor : window.findChildren<ui::CaseEditor*>())
            if (editor->isVisible()) open = editor;
        if (!open) return;
        if (then == Then::Amend) open->startAmendment();
        shoot(window, folder, name + QStringLiteral("-1040x760"), {1040, 760});
        if (then == Then::ScrollDown) {
            auto* scroll = open->findChild<QScrollArea*>(QStringLiteral("tabScroll_details"));
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            shoot(window, folder, name + QStringLiteral("-end-1040x760"), {1040, 760});
        }
        if (then == Then::Nothing) shoot(window, folder, name + QStringLiteral("-1600x900"), {1600, 900});
        closeDialogs(window);
    };
    shootCase(draft, QStringLiteral("case-draft"), Then::Nothing);
    shootCase(amended ? amended : filed, QStringLiteral("case-filed"), Then::ScrollDown);
    shootCase(filed ? filed : amended, QStringLiteral("case-amending"), Then::Amend);
}

// The Diary & Dates and Fees tabs of the busiest case, then the Record Payment
// dialog and the bill editor on it, at both sizes.
void shootFees(QWidget& window, ui::Shell& shell, const QString& folder) {
    const store::Case* busiest = nullptr;
    const auto weight = [](const store::Case& c) {
        return c.bills.size() * 4 + c.receipts.size() + c.expenses.size() + c.hearings.size() + c.diary.size();
    };
    for (const store::Case& c : shell.store().recordSet().cases)
        if (!busiest || weight(c) > weight(*busiest)) busiest = &c;
    if (!busiest) return;
    const QString caseId = busiest->id;
    const QString billId = busiest->bills.isEmpty() ? QString() : busiest->bills.first().id;
    const QList<QSize> sizes{QSize(1040, 760), QSize(1600, 900)};
    const auto suffix = [](QSize size) { return QStringLiteral("-%1x%2").arg(size.width()).arg(size.height()); };
    shell.openCase(caseId, ui::CaseTab::Diary);
    ui::CaseEditor* open = nullptr;
    for (auto* editor : window.findChildren<ui::CaseEditor*>())
        if (editor->isVisible()) open = editor;
    if (!open) return;
    for (const QSize size : sizes) shoot(window, folder, QStringLiteral("case-diary") + suffix(size), size);
    open->setCurrentTab(ui::CaseEditor::tabId(ui::CaseTab::Fees));
    for (const QSize size : sizes) shoot(window, folder, QStringLiteral("case-fees") + suffix(size), size);
    closeDialogs(window);

    (new ui::RecordPaymentDialog(shell.dialogHost(), shell.store(), caseId))->open();
    for (const QSize size : sizes) shoot(window, folder, QStringLiteral("record-payment") + suffix(size), size);
    closeDialogs(window);
    (new ui::BillEditor(shell.dialogHost(), shell.store(), caseId, billId))->open();
    for (const QSize size : sizes) shoot(window, folder, QStringLiteral("bill-editor") + suffix(size), size);
    closeDialogs(window);
}

}  // namespace

void runScreenshotTour(ui::MainWindow& window, ui::Shell& shell, const store::Store& store, const QString& folder) {
    QDir().mkpath(folder);
    auto tour = [&window, &shell, &store, folder] {
        if (shell.appState() != ui::Shell::AppState::App) {
            QApplication::exit(1);
            return;
        }
        // The launch question of a fresh profile would cover every picture.
        for (auto* question : window.findChildren<ui::kit::ConfirmDialog*>()) question->requestClose();
        shoot(window, folder, QStringLiteral("main-1040x760"), {1040, 760});
        shoot(window, folder, QStringLiteral("main-1600x900"), {1600, 900});
        // The dashboard whole: its top, then scrolled down to the lists.
        for (const QSize size : {QSize(1040, 760), QSize(1600, 900)}) {
            shell.navigate(QStringLiteral("dashboard"));
            const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
            shoot(window, folder, QStringLiteral("dashboard") + suffix, size);
            if (auto* scroll = shell.currentPageWidget()->findChild<QScrollArea*>(QStringLiteral("pageScroll"))) {
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                shoot(window, folder, QStringLiteral("dashboard-lists") + suffix, size);
            }
        }
        shell.navigate(QStringLiteral("cases"));
        shoot(window, folder, QStringLiteral("cases-1040x760"), {1040, 760});
        shoot(window, folder, QStringLiteral("cases-1600x900"), {1600, 900});
        shell.navigate(QStringLiteral("parties"));
        shoot(window, folder, QStringLiteral("parties-1600x900"), {1600, 900});
        shell.navigate(QStringLiteral("clients"));
        shoot(window, folder, QStringLiteral("clients-1040x760"), {1040, 760});
        shell.navigate(QStringLiteral("tasks"));
        shoot(window, folder, QStringLiteral("tasks-1040x760"), {1040, 760});
        shoot(window, folder, QStringLiteral("tasks-1600x900"), {1600, 900});
        shell.navigate(QStringLiteral("calendar"));
        // The calculator with a result: a money suit from a cause of action two and a half years ago.
        if (auto* start = window.findChild<QLineEdit*>(QStringLiteral("limitationStart")))
            start->setText(QDate::currentDate().addMonths(-32).toString(Qt::ISODate));
        if (auto* period = window.findChild<QComboBox*>(QStringLiteral("limitationPeriod"))) period->setCurrentIndex(1);
        shoot(window, folder, QStringLiteral("calendar-1040x760"), {1040, 760});
        shoot(window, folder, QStringLiteral("calendar-1600x900"), {1600, 900});
        shell.navigate(QStringLiteral("tasks"));
        if (auto* add = window.findChild<QPushButton*>(QStringLiteral("newTaskButton"))) add->click();
        shoot(window, folder, QStringLiteral("task-dialog-1040x760"), {1040, 760});
        for (auto* dialog : window.findChildren<ui::kit::OverlayDialog*>()) dialog->finish(false);
        shell.navigate(QStringLiteral("advocates"));
        shoot(window, folder, QStringLiteral("advocates-1280x800"), {1280, 800});
        shootCaseEditor(window, shell, store, folder);
        shootFees(window, shell, folder);
        shell.navigate(QStringLiteral("dashboard"));
        shell.openSearch();
        if (auto* input = window.findChild<QLineEdit*>(QStringLiteral("paletteInput")))
            input->setText(QStringLiteral("su"));
        shoot(window, folder, QStringLiteral("palette-1280x800"), {1280, 800});
        if (auto* palette = window.findChild<ui::SearchPalette*>()) palette->requestClose();
        // The lock screen as start-up shows it, without touching the stored PIN.
        auto* lock = new ui::LockScreen(window.views());
        window.views()->addWidget(lock);
        window.views()->setCurrentWidget(lock);
        shoot(window, folder, QStringLiteral("lock-1040x760"), {1040, 760});
        if (!shootPrintPreview(store, folder)) QApplication::exit(0);
    };
    QObject::connect(&shell, &ui::Shell::appStateChanged, &window, [tour](ui::Shell::AppState state) {
        if (state != ui::Shell::AppState::Loading) QTimer::singleShot(300, tour);
    });
}

}  // namespace casevane::app
