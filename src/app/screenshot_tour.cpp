/*
 * Drives the live main window through its pages and dialogs, saves PNG pictures of them into one
 * folder and ends the application with an exit code. A timer started by the shell's signals runs
 * one long callback on the GUI thread, which calls the shoot functions in turn. They share the
 * same window, so a step brings up a view through the shell or by clicking a named button, calls
 * shoot(), and closes its dialogs before the next step begins. Widgets are mostly looked up by
 * type or object name, and where that lookup is checked a missing one skips its pictures. The
 * print preview comes last because it finishes asynchronously and then ends the event loop itself.
 */
#include "app/screenshot_tour.h"

#include "documents/papers.h"
#include "documents/template_catalogue.h"
#include "practice/cases.h"
#include "store/store.h"
#include "ui/billing/bill_editor.h"
#include "ui/billing/record_payment_dialog.h"
#include "ui/case_editor/case_editor.h"
#include "ui/case_editor/documents_tab.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/date_field.h"
#include "ui/kit/overlay_dialog.h"
#include "ui/kit/status_strip.h"
#include "ui/platform/lock_screen.h"
#include "ui/platform/main_window.h"
#include "ui/quick_generate/quick_generate_dialog.h"
#include "ui/search/search_palette.h"
#include "ui/settings/settings_dialog.h"
#include "ui/shell/shell.h"
#include "ui/support/support_dialog.h"
#include "ui/templates/composer.h"
#include "ui/templates/template_manager.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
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

// The tour runs inside one callback, so the event loop gets no turn between its steps and layout
// or paint requests would stay queued. Several rounds are made because handling one event can post
// another: a resize asks for a new layout, which in turn resizes children.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }
}

// The size is set before settling, so the picture shows the layout of that size and not of the
// previous shot. The window keeps the size afterwards, and a file of the same name is overwritten.
// The name comes without its extension: "main-1040x760" becomes main-1040x760.png in the folder.
void shoot(QWidget& window, const QString& folder, const QString& name, QSize size) {
    window.resize(size);
    settle();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The print preview of the first matter's bill of costs, at the size it opens
// with on each screen; then the tour ends. False when there is nothing to print.
bool shootPrintPreview(const store::Store& store, const QString& folder) {
#ifdef CASEVANE_HAS_PRINT
    // The cast gives null both when no printer is registered and when the registered one is of
    // another type, since only this type has the previewShown signal used below.
    auto* printer = dynamic_cast<documents::WebEnginePrinter*>(documents::htmlPrinter());
    if (!printer || store.recordSet().cases.isEmpty()) return false;
    // Connected before the print call, so the signal is caught even if the preview appears while
    // that call is still running. The folder is captured by value because the lambda and its timer
    // outlive this function.
    QObject::connect(printer, &documents::WebEnginePrinter::previewShown, printer,
                     [folder](documents::PrintPreviewDialog* dialog) {
                         // The preview draws its pages in the background: give it time.
                         // Both sizes keep the width, so the drawn page serves both.
                         QTimer::singleShot(2000, dialog, [dialog, folder] {
                             // The name carries the screen size while the braces hold the dialog's
                             // own size: on a 1600x900 screen the preview is pictured at 760x840,
                             // on 1040x760 at 760x700.
                             shoot(*dialog, folder, QStringLiteral("print-preview-1600x900"), {760, 840});
                             shoot(*dialog, folder, QStringLiteral("print-preview-1040x760"), {760, 700});
                             dialog->close();
                             // This is the normal end of the tour in a build with printing. It
                             // must come after both pictures, since leaving the event loop lets
                             // main tear down the window and the printer.
                             QApplication::exit(0);
                         });
                     });
    documents::printBillOfCosts(store, store.recordSet().cases.first(), nullptr);
    // True means a preview was asked for and the handler above will end the application. The
    // caller must not exit on its own then, or the two seconds of drawing would be cut off.
    return true;
#else
    Q_UNUSED(store);
    Q_UNUSED(folder);
    // Without print support the answer is the same as for an empty store, so the caller ends the
    // tour.
    return false;
#endif
}

// Works only on dialogs that are descendants of the window. They are finished with false, and the
// events this causes are handled here so that the next step starts from a settled window.
void closeDialogs(QWidget& window) {
    for (auto* dialog : window.findChildren<ui::kit::OverlayDialog*>()) dialog->finish(false);
    settle();
}

// Waits (a few seconds at most) until the documents tab knows which files are
// missing, so the pictures show their badges.
void waitForFileCheck(ui::CaseEditor& editor) {
    auto* tab = editor.findChild<ui::DocumentsTab*>();
    // A list with entries proves the check has already reported. An empty one is ambiguous, either
    // not checked yet or nothing missing, so that case goes on to wait for the signal.
    if (!tab || !tab->missingPaths().isEmpty()) return;
    QEventLoop wait;
    QObject::connect(tab, &ui::DocumentsTab::missingFilesChecked, &wait, &QEventLoop::quit);
    // The local loop ends on whichever comes first, the signal or three seconds, so a check that
    // never reports delays the tour but cannot hang it. Both connections belong to the loop object
    // and vanish with it on return.
    QTimer::singleShot(3000, &wait, &QEventLoop::quit);
    wait.exec();
}

// The case editor on a draft, on a filed case with amendments, and amending a
// filed case; the draft also at the large size. Then the documents of the case
// with the most of them (some gone from disk), and of one with none, at both sizes.
void shootCaseEditor(QWidget& window, ui::Shell& shell, const store::Store& store, const QString& folder) {
    const store::Case* draft = nullptr;
    const store::Case* amended = nullptr;
    const store::Case* filed = nullptr;
    const store::Case* papers = nullptr;
    const store::Case* bare = nullptr;
    // One pass picks the sample cases, keeping the first match of each kind. A pointer stays null
    // when the store has no such case, and shootCase then skips it.
    for (const store::Case& c : store.recordSet().cases) {
        // The strict comparison keeps the earlier case on a tie: with 2, 5 and 5 documents the
        // second case is taken. If no case has documents this is simply the first one, which may
        // then also be the bare case.
        if (!papers || c.documents.size() > papers->documents.size()) papers = &c;
        if (!bare && c.documents.isEmpty() && c.attachments.isEmpty()) bare = &c;
        if (!practice::isFiled(c)) {
            if (!draft) draft = &c;
        } else if (c.amendments && !c.amendments->isEmpty()) {
            // The inner test stands inside the branch, so a second amended case is dropped here
            // and does not fall through to the plain filed slot. That slot therefore holds only
            // filed cases without amendments.
            if (!amended) amended = &c;
        } else if (!filed) {
            filed = &c;
        }
    }
    // What to do with the opened editor besides the first small picture. The value also decides
    // which tab is opened and whether a large picture follows.
    enum class Then { Nothing, Amend, ScrollDown, Documents };
    const auto shootCase = [&](const store::Case* c, const QString& name, Then then) {
        if (!c) return;
        shell.openCase(c->id, then == Then::Documents ? ui::CaseTab::Documents : ui::CaseTab::Details);
        // The editor just closed may linger until its deletion; take the open one.
        ui::CaseEditor* open = nullptr;
        for (auto* editor : window.findChildren<ui::CaseEditor*>())
            if (editor->isVisible()) open = editor;
        if (!open) return;
        if (then == Then::Amend) open->startAmendment();
        if (then == Then::Documents) waitForFileCheck(*open);
        shoot(window, folder, name + QStringLiteral("-1040x760"), {1040, 760});
        if (then == Then::ScrollDown) {
            auto* scroll = open->findChild<QScrollArea*>(QStringLiteral("tabScroll_details"));
            // The maximum is read after the previous shot has laid the tab out at 1040x760. Read
            // earlier, the range could still belong to another size and the picture might stop
            // short of the end.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            shoot(window, folder, name + QStringLiteral("-end-1040x760"), {1040, 760});
        }
        // Only these two kinds get the large picture. A draft gives case-draft-1040x760 and
        // case-draft-1600x900, the scrolled case gives a top and an end picture at the small size,
        // and the amending case gives a single one.
        if (then == Then::Nothing || then == Then::Documents)
            shoot(window, folder, name + QStringLiteral("-1600x900"), {1600, 900});
        closeDialogs(window);
    };
    shootCase(draft, QStringLiteral("case-draft"), Then::Nothing);
    // Each of these two calls falls back to the other kind, so a store with only one kind of filed
    // case still yields both sets of pictures, from the same case if need be.
    shootCase(amended ? amended : filed, QStringLiteral("case-filed"), Then::ScrollDown);
    shootCase(filed ? filed : amended, QStringLiteral("case-amending"), Then::Amend);
    shootCase(papers, QStringLiteral("case-documents"), Then::Documents);
    shootCase(bare, QStringLiteral("case-documents-none"), Then::Documents);
}

// Quick Generate (both tabs), the template list with templates of the user's own
// and the composer with a page. The user templates live in memory only: the
// tour's profile is thrown away.
void shootTemplates(QWidget& window, ui::Shell& shell, const QString& folder) {
    // Builds a template in memory. The field list is derived from the HTML itself, so the two
    // cannot disagree. Titles and HTML are read as UTF-8 because the letter has characters outside
    // Latin-1, such as the ellipsis; a null source leaves that member at its default.
    const auto userTemplate = [](const char* id, const char* title, const char* html, const char* source = nullptr) {
        documents::TemplateDef def;
        def.id = QString::fromLatin1(id);
        def.title = QString::fromUtf8(title);
        def.html = QString::fromUtf8(html);
        for (const QString& name : documents::extractFieldNames(*def.html))
            def.fields.append({name, documents::fieldLabel(name), false});
        if (source) def.source = QString::fromLatin1(source);
        return def;
    };
    const QString letter = QStringLiteral(
        "<h2 style=\"text-align:center\">BEFORE THE {court}</h2>"
        "<p style=\"text-align:center\"><b>{caseNo} of {caseYear}</b></p>"
        "<p>{clientName}, residing at {clientAddress} … Petitioner</p>"
        "<p style=\"text-align:center\">Versus</p>"
        "<p>{oppositeParty} … Respondent</p>"
        "<h3>MEMO OF APPEARANCE</h3>"
        "<p style=\"text-align:justify\">I, {advocateName}, Advocate, enrolment No. {enrolmentNo}, appear on behalf "
        "of the petitioner above named and undertake to file the vakalatnama within the time allowed by the "
        "Court.</p><p>Place: {court}<br/>Date: {today}</p>");
    // The byte array behind letter.toUtf8().constData() is a temporary that lives until the end of
    // this whole statement. That is long enough, because userTemplate copies the text into a
    // QString. This call must come before the dialogs below open.
    documents::setUserTemplates(
        {userTemplate("memo-appearance-k2f9", "Memo of Appearance (Civil)", letter.toUtf8().constData()),
         userTemplate("adjournment-x1a0", "Adjournment Application (Criminal)",
                      "<p>{clientName} prays for adjournment in {caseNo} before {court}.</p>"),
         userTemplate("maintenance-3kq1", "Maintenance Petition u/s 125 (Family)",
                      "<p>{clientName} v. {oppositeParty}</p>", "library"),
         userTemplate("covering-letter-9z2p", "Covering Letter to Client", "<p>Dear {clientName},</p>")});

    ui::openQuickGenerate(shell);
    shoot(window, folder, QStringLiteral("quick-generate-1040x760"), {1040, 760});
    shoot(window, folder, QStringLiteral("quick-generate-1600x900"), {1600, 900});
    if (auto* dialog = window.findChild<ui::QuickGenerateDialog*>()) {
        dialog->setCurrentTab(QStringLiteral("quick"));
        dialog->chooseQuickForm(QStringLiteral("legal-notice"));
        shoot(window, folder, QStringLiteral("quick-generate-forms-1040x760"), {1040, 760});
        shoot(window, folder, QStringLiteral("quick-generate-forms-1600x900"), {1600, 900});
        // Quick Generate is closed here and not at the end, so that it does not lie over the
        // template manager opened next.
        dialog->finish(false);
    }
    ui::openTemplateManager(shell, ui::TemplateManagerMode::List);
    shoot(window, folder, QStringLiteral("templates-1040x760"), {1040, 760});
    shoot(window, folder, QStringLiteral("templates-1600x900"), {1600, 900});
    if (auto* manager = window.findChild<ui::TemplateManager*>()) {
        manager->showAdd();
        shoot(window, folder, QStringLiteral("templates-add-1040x760"), {1040, 760});
        // The id must equal that of the first template registered above; changing one means
        // changing the other.
        manager->edit(QStringLiteral("memo-appearance-k2f9"));
        shoot(window, folder, QStringLiteral("composer-1040x760"), {1040, 760});
        shoot(window, folder, QStringLiteral("composer-1600x900"), {1600, 900});
    }
    closeDialogs(window);
    // Takes the sample templates out again, so later steps of the tour run without them. The
    // dialogs that show them are closed first.
    documents::setUserTemplates({});
}

// The settings, every tab at both sizes, with a long path in the status box;
// then the support dialog's three views with a few made-up requests.
void shootSettingsAndSupport(QWidget& window, const QString& folder) {
    // click() runs the connected slots before it returns, so the dialog can be looked up on the
    // very next line.
    if (auto* button = window.findChild<QAbstractButton*>(QStringLiteral("settingsButton"))) button->click();
    if (auto* settings = window.findChild<ui::SettingsDialog*>(QStringLiteral("settingsDialog"))) {
        for (const QString& tab : settings->tabs()) {
            settings->setCurrentTab(tab);
            if (tab == QLatin1String("data"))
                settings->status()->showMessage(
                    ui::kit::StatusStrip::Kind::Ok,
                    QStringLiteral("Backup saved to: D:\\Office backups\\Advocate practice 2026\\Casevane Backup "
                                   "2026-03-05-09-04-07"));
            if (tab == QLatin1String("about")) {
                // The status strip is reached through the dialog and not through a tab, so the
                // sample backup message is cleared before the update check is pictured.
                settings->status()->clear();
                if (auto* check = settings->findChild<QPushButton*>(QStringLiteral("checkUpdateButton"))) check->click();
            }
            for (const QSize size : {QSize(1040, 760), QSize(1600, 900)})
                shoot(window, folder,
                      QStringLiteral("settings-%1-%2x%3").arg(tab).arg(size.width()).arg(size.height()), size);
        }
    }
    closeDialogs(window);

    if (auto* button = window.findChild<QAbstractButton*>(QStringLiteral("helpButton"))) button->click();
    auto* support = window.findChild<ui::SupportDialog*>(QStringLiteral("supportDialog"));
    if (!support) return;
    // Taken before setTickets, as this is the view without requests. The order of the steps from
    // here on decides what the pictures show.
    shoot(window, folder, QStringLiteral("support-empty-1040x760"), {1040, 760});
    const auto message = [](bool mine, const QString& at, const QString& text) {
        return online::TicketMessage{mine, at, text};
    };
    online::Ticket open{QStringLiteral("CV-2026-000123"), QStringLiteral("pending"),
                        QStringLiteral("Bill of costs prints a blank second page"),
                        QStringLiteral("2026-03-05T09:00:00.000Z"),
                        {message(true, QStringLiteral("2026-03-05T09:00:00.000Z"),
                                 QStringLiteral("When I print the bill of costs for O.S 150/2025 the second page "
                                                "comes out blank.\nThe PDF looks fine.")),
                         message(false, QStringLiteral("2026-03-05T11:30:00.000Z"),
                                 QStringLiteral("Thank you. Which paper size is chosen under Settings → Printing?")),
                         message(true, QStringLiteral("2026-03-05T12:02:00.000Z"), QStringLiteral("Legal."))}};
    online::Ticket closed{QStringLiteral("CV-2026-000087"), QStringLiteral("closed"),
                          QStringLiteral("How do I restore last week's backup?"),
                          QStringLiteral("2026-02-11T06:45:00.000Z"),
                          {message(true, QStringLiteral("2026-02-11T06:45:00.000Z"),
                                   QStringLiteral("I need the diary as it was last Monday.")),
                           message(false, QStringLiteral("2026-02-11T08:10:00.000Z"),
                                   QStringLiteral("Use Settings → Backup & data → Restore from backup… and choose "
                                                  "the folder of Monday's backup."))}};
    online::Ticket fresh{QStringLiteral("CV-2026-000131"), QStringLiteral("open"),
                         QStringLiteral("Adding a new court to the cause list"), QStringLiteral("2026-03-06T04:20:00.000Z"),
                         {message(true, QStringLiteral("2026-03-06T04:20:00.000Z"), QStringLiteral("Where do I add a court?"))}};
    support->setTickets({fresh, open, closed});
    shoot(window, folder, QStringLiteral("support-list-1040x760"), {1040, 760});
    shoot(window, folder, QStringLiteral("support-list-1600x900"), {1600, 900});
    if (auto* create = support->findChild<QPushButton*>(QStringLiteral("newRequestButton"))) create->click();
    shoot(window, folder, QStringLiteral("support-new-1040x760"), {1040, 760});
    // The view is switched from the new-request form to a ticket directly, without going back to
    // the list.
    support->showTicket(open);
    shoot(window, folder, QStringLiteral("support-detail-1040x760"), {1040, 760});
    shoot(window, folder, QStringLiteral("support-detail-1600x900"), {1600, 900});
    support->showTicket(closed);
    shoot(window, folder, QStringLiteral("support-closed-1040x760"), {1040, 760});
    closeDialogs(window);
}

// The Diary & Dates and Fees tabs of the busiest case, then the Record Payment
// dialog and the bill editor on it, at both sizes.
void shootFees(QWidget& window, ui::Shell& shell, const QString& folder) {
    const store::Case* busiest = nullptr;
    const auto weight = [](const store::Case& c) {
        // A bill counts as four other entries, since the bills matter most for these pictures. Two
        // bills, one receipt and three hearings weigh 2*4+1+3 = 12 and beat a case with eleven
        // diary entries.
        return c.bills.size() * 4 + c.receipts.size() + c.expenses.size() + c.hearings.size() + c.diary.size();
    };
    for (const store::Case& c : shell.store().recordSet().cases)
        if (!busiest || weight(c) > weight(*busiest)) busiest = &c;
    // Null only when the store has no cases at all: the first case is taken whatever its weight,
    // even zero.
    if (!busiest) return;
    // The ids are copied out before anything is opened, so the later steps do not depend on the
    // pointer into the record set staying valid. The bill id stays empty when the case has no
    // bills.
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
    // Switches the tab inside the editor that is already open, so the pointer found above still
    // serves for these pictures.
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

// The billing page: each of its views at the usual sizes and at the least one.
void shootBilling(QWidget& window, ui::Shell& shell, const QString& folder) {
    shell.navigate(QStringLiteral("billing"));
    for (const char* view : {"Bills", "Receipts", "Outstanding"}) {
        const QString name = QString::fromLatin1(view);
        // The button's object name is built from the view's name, and so is the file name: "Bills"
        // clicks viewBills and gives billing-bills-1040x760.png.
        if (auto* button = window.findChild<QPushButton*>(QStringLiteral("view") + name)) button->click();
        for (const QSize size : {QSize(1040, 760), QSize(1600, 900), QSize(880, 600)})
            shoot(window, folder,
                  QStringLiteral("billing-") + name.toLower() + QStringLiteral("-%1x%2").arg(size.width()).arg(size.height()),
                  size);
    }
}

}  // namespace

// Only arranges the tour and returns; the pictures are taken later, from the event loop. It must
// be called before shell.start(), as main does, or the signals it waits for could be missed. The
// window, the shell and the store are held by reference and have to outlive the event loop.
void runScreenshotTour(ui::MainWindow& window, ui::Shell& shell, const store::Store& store, const QString& folder) {
    // Creates missing parent folders too and accepts a folder that already exists. It has to come
    // first because saving a picture does not create directories.
    QDir().mkpath(folder);
    auto tour = [&window, &shell, &store, folder] {
        // Without the main pages on show there is nothing to picture. The code 1 passes through
        // exec() and main's return value, so a calling script can tell this from a finished tour.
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
                // The end of the scroll range depends on the window size, so it is read only after
                // the shot above has laid the page out at the current one.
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
        if (auto* start = window.findChild<ui::kit::DateField*>(QStringLiteral("limitationStart")))
            start->setIsoDate(QDate::currentDate().addMonths(-32).toString(Qt::ISODate));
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
        shootTemplates(window, shell, folder);
        shootSettingsAndSupport(window, folder);
        shootFees(window, shell, folder);
        shootBilling(window, shell, folder);
        shell.navigate(QStringLiteral("dashboard"));
        shell.openSearch();
        if (auto* input = window.findChild<QLineEdit*>(QStringLiteral("paletteInput")))
            input->setText(QStringLiteral("su"));
        shoot(window, folder, QStringLiteral("palette-1280x800"), {1280, 800});
        // The palette is closed before the pages are pictured again, or it would cover them.
        if (auto* palette = window.findChild<ui::SearchPalette*>()) palette->requestClose();
        // The pages again at the window's least size and at a common laptop size.
        for (const QString& page : {QStringLiteral("dashboard"), QStringLiteral("cases"), QStringLiteral("calendar"),
                                    QStringLiteral("tasks"), QStringLiteral("clients"), QStringLiteral("parties")}) {
            shell.navigate(page);
            for (const QSize size : {QSize(880, 600), QSize(1280, 800)})
                shoot(window, folder, page + QStringLiteral("-%1x%2").arg(size.width()).arg(size.height()), size);
        }
        // The lock screen as start-up shows it, without touching the stored PIN.
        auto* lock = new ui::LockScreen(window.views());
        // The lock screen becomes the current view of the stack and is not removed again, so
        // pictures of the main window have to be taken before this point. The print preview that
        // follows is a dialog of its own.
        window.views()->addWidget(lock);
        window.views()->setCurrentWidget(lock);
        shoot(window, folder, QStringLiteral("lock-1040x760"), {1040, 760});
        // Exactly one place ends the tour: the preview's handler when a preview was started,
        // otherwise this line.
        if (!shootPrintPreview(store, folder)) QApplication::exit(0);
    };
    // The tour starts once start-up is wholly done, so the launch question (asked after
    // the host counted the reminders) is already up to be closed, not arriving mid-tour.
    QObject::connect(&shell, &ui::Shell::startupFinished, &window, [tour] { QTimer::singleShot(300, tour); });
    // Covers a start that stops in some other state, where startupFinished may not arrive. The
    // tour then finds the state is not App and exits with 1, so an unattended run does not wait
    // forever. App itself is left out because startupFinished starts the tour for it.
    QObject::connect(&shell, &ui::Shell::appStateChanged, &window, [tour](ui::Shell::AppState state) {
        if (state != ui::Shell::AppState::Loading && state != ui::Shell::AppState::App) QTimer::singleShot(300, tour);
    });
}

}  // namespace casevane::app
