/*
 * Puts the fee totals, one search box and three stacked tables on a page, and carries out what the
 * user asks of a row. refresh() redraws the totals and marks the views stale, and fillShown() then
 * reads the store into the model of the visible view only. Tables show their models through a
 * filter, so clicked cells and exports map view rows back to model rows first. Row actions carry
 * ids to a dialog, a printout or a message, and results of sending and exporting land in one
 * status strip. Switch ids, stack pages and m_views share one index, so all three must be built in
 * the same order.
 */
#include "ui/billing/billing_page.h"

#include "documents/bill_pdf.h"
#include "documents/papers.h"
#include "format/money.h"
#include "host/desktop.h"
#include "host/file_io.h"
#include "host/fs_path.h"
#include "host/host_commands.h"
#include "practice/bills.h"
#include "practice/cases.h"
#include "practice/client_messages.h"
#include "practice/editor_save.h"
#include "practice/fee_export.h"
#include "practice/whatsapp.h"
#include "store/store.h"
#include "ui/billing/bill_editor.h"
#include "ui/billing/fee_table_models.h"
#include "ui/billing/record_payment_dialog.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/figure_tile.h"
#include "ui/kit/page_frame.h"
#include "ui/kit/record_table.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/while_running.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace casevane::ui {

namespace {

using Kind = kit::StatusStrip::Kind;

// How long the hint after sending a bill stays: long enough to read it and
// find the PDF in the chat's attach menu.
constexpr int kSendHintMs = 14000;

// Below this page width the figures go two to a row.
constexpr int kNarrowWidth = 960;

// Shown by caseWithMobile() when a reminder or a bill cannot go out, before any sending starts.
const QString kNoMobile = QStringLiteral("Add the client's mobile on the case first.");

// One of the three views: its table, the text it shows when empty, and how it
// fills, searches and exports.
struct View {
    QString label;        // the switch's text
    QString placeholder;  // the search box's
    QString emptyText;
    QWidget* box = nullptr;
    kit::RecordTable* table = nullptr;
    kit::EmptyState* empty = nullptr;
    // Run by fillShown() only, when the view is on screen and stale.
    std::function<void()> fill;                       // reads the store into the model
    // Takes row numbers of the model, not of the filtered table; exportView() does the mapping.
    std::function<QByteArray(QList<int>)> csv;        // the CSV of these model rows
    QString csvName;
    bool stale = true;  // the store changed since it was filled
};

// Keeps no fee data of its own beyond the models' rows, which each fill replaces whole. Edits go
// to the store through the dialogs, never into the models.
class BillingPage : public Page {
public:
    // The context is held by reference, so it must outlive the page.
    BillingPage(ShellContext& context, QWidget* parent) : Page(parent), m_context(context) {
        m_frame = kit::PageFrame::fill(this, QStringLiteral("billing"), QStringLiteral("Billing & Fees"));
        m_frame->setSubtitle(QStringLiteral("Bills, receipts and outstanding dues across your practice"));
        QPushButton* pay = m_frame->addAction(QStringLiteral("Record Payment"), QStringLiteral("recordPaymentButton"),
                                              kit::Variant::Secondary, QStringLiteral("billing"));
        // No row stands behind the two header buttons, so they pass empty ids, where the row
        // actions pass the ids of their row.
        connect(pay, &QPushButton::clicked, this, [this] { recordPayment(QString()); });
        QPushButton* bill = m_frame->addAction(QStringLiteral("New Bill"), QStringLiteral("newBillButton"),
                                               kit::Variant::Primary, QStringLiteral("plus"));
        connect(bill, &QPushButton::clicked, this, [this] { openBill(QString(), QString()); });

        m_status = new kit::StatusStrip;
        m_status->setObjectName(QStringLiteral("billingStatus"));
        m_status->setWrapping(true);
        m_status->hide();
        // The path is copied into the job, so the job does not depend on the strip or on this page
        // still being there.
        connect(m_status, &kit::StatusStrip::openRequested, this,
                [](const QString& path) { host::postHost([path] { return host::revealFile(path); }); });
        m_frame->addWidget(m_status);
        m_hintTimer = new QTimer(this);
        m_hintTimer->setObjectName(QStringLiteral("sendHintTimer"));
        // Fires once per start. Only a successful sendBill() starts it; other messages stay until
        // the next one replaces them.
        m_hintTimer->setSingleShot(true);
        m_hintTimer->setInterval(kSendHintMs);
        connect(m_hintTimer, &QTimer::timeout, this, [this] { m_status->hide(); });

        // The order from here on matters: the view builders add to m_stack, showFigures() writes
        // to the tiles of addFigures(), and showView() needs the switch, search box and export
        // button of addControls().
        addFigures();
        addControls();
        // Room for all three views up front, so adding a later one does not move the earlier ones
        // and the View references stay valid.
        m_views.reserve(3);
        m_stack = new QStackedWidget;
        m_stack->setObjectName(QStringLiteral("billingViews"));
        addBillsView();
        addReceiptsView();
        addOutstandingView();
        m_frame->addWidget(m_stack, 100);
        showFigures();
        // Nothing has been filled until now; this selects Bills and does its first read of the
        // store. The other two wait until they are first shown.
        showView(0);
    }

    void refresh() override {
        // The totals are always on screen, whichever view is chosen, so they are read at once.
        showFigures();
        // Only the view on screen reads the store now; the others when shown.
        for (View& view : m_views) view.stale = true;
        fillShown();
    }

private:
    void showFigures() {
        const practice::FeeSummary f = practice::feeSummary(m_context.store());
        // Same order as the tiles made in addFigures(), because the two are paired by position:
        // figures[2] goes to the third tile, Outstanding. Change both together.
        const double figures[] = {f.billed, f.received, f.outstanding, f.expenses};
        for (int i = 0; i < 4; ++i) m_tiles[i]->setValue(format::formatRupees(figures[i]));
    }

    void addFigures() {
        m_tileGrid = new QGridLayout;
        m_tileGrid->setSpacing(16);
        const struct {
            const char* icon;
            const char* caption;
            const char* name;
        } figures[] = {{"billing", "Total billed", "figureBilled"},
                       {"check", "Received", "figureReceived"},
                       {"info", "Outstanding", "figureOutstanding"},
                       {"folder", "Expenses", "figureExpenses"}};
        // Tiles are appended in this order and later found only by their index in m_tiles.
        for (const auto& f : figures) {
            auto* tile = new kit::FigureTile(QString::fromLatin1(f.icon), QString::fromLatin1(f.caption));
            tile->setObjectName(QString::fromLatin1(f.name));
            m_tiles.append(tile);
        }
        // Starts with the wide layout; resizeEvent() corrects it once the page has its real width.
        layOutFigures(4);
        m_frame->addLayout(m_tileGrid);
    }

    // Four figures in a row; two rows of two in a narrow window, where sums in
    // lakhs would not fit beside each other.
    void layOutFigures(int perRow) {
        // Called on every resize, so it stops here unless the number per row really changes. The
        // first call gets through because m_tilesPerRow starts at 0.
        if (perRow == m_tilesPerRow) return;
        m_tilesPerRow = perRow;
        // Takes the tiles out of the grid without deleting them, so that none is left in its old
        // cell when it is added again.
        for (kit::FigureTile* tile : std::as_const(m_tiles)) m_tileGrid->removeWidget(tile);
        // Row and column come from the index: with two per row, tile 3 lands in row 1, column 1;
        // with four per row it lands in row 0, column 3.
        for (int i = 0; i < m_tiles.size(); ++i) m_tileGrid->addWidget(m_tiles[i], i / perRow, i % perRow);
        // Goes over all four columns even with two per row, since columns 2 and 3 would otherwise
        // keep their stretch from the wide layout and hold half the width empty.
        for (int column = 0; column < 4; ++column) m_tileGrid->setColumnStretch(column, column < perRow ? 1 : 0);
    }

    void resizeEvent(QResizeEvent* event) override {
        // The limit itself counts as wide: 959 gives two per row, 960 gives four.
        layOutFigures(width() < kNarrowWidth ? 2 : 4);
        Page::resizeEvent(event);
    }

    void addControls() {
        auto* bar = new QHBoxLayout;
        bar->setSpacing(12);
        m_switch = new QButtonGroup(this);
        // The position here becomes the button id, which showView() uses as the index of the stack
        // page and of m_views. It must follow the order in which the constructor adds the views.
        const char* const views[][2] = {{"viewBills", "Bills"}, {"viewReceipts", "Receipts"}, {"viewOutstanding", "Outstanding"}};
        for (int i = 0; i < 3; ++i) {
            auto* button = new QPushButton(QString::fromLatin1(views[i][1]));
            button->setObjectName(QString::fromLatin1(views[i][0]));
            button->setProperty("segment", true);
            button->setCheckable(true);
            button->setCursor(Qt::PointingHandCursor);
            m_switch->addButton(button, i);
            bar->addWidget(button);
        }
        connect(m_switch, &QButtonGroup::idClicked, this, &BillingPage::showView);
        m_search = new QLineEdit;
        m_search->setObjectName(QStringLiteral("billingSearch"));
        m_search->setProperty("searchField", true);
        m_search->setClearButtonEnabled(true);
        bar->addWidget(m_search, 1);
        // Only the visible table is searched while typing. The others keep their old query until
        // showView() hands them the current text.
        connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
            current().table->setQuery(text);
            updateEmpty(current());
        });
        m_export = kit::makeButton(QStringLiteral("Export\u2026"), QStringLiteral("exportButton"), kit::Variant::Secondary,
                                   nullptr, QStringLiteral("send"));
        m_export->setToolTip(QStringLiteral("Save this view as a CSV file for your accountant"));
        connect(m_export, &QPushButton::clicked, this, &BillingPage::exportView);
        bar->addWidget(m_export);
        m_frame->addLayout(bar);
    }

    // Builds the parts every view shares and adds the view as the next stack page. The caller then
    // sets the cells, actions, fill and csv that differ. The returned reference points into
    // m_views.
    View& addView(const QString& name, const QString& label, const QString& placeholder, const QString& emptyText,
                  QAbstractItemModel* model) {
        // Appended here and added to the stack below in the same call, which keeps the two indexes
        // equal.
        View& view = m_views.emplace_back();
        view.label = label;
        view.placeholder = placeholder;
        view.emptyText = emptyText;
        view.box = new QWidget;
        auto* layout = new QVBoxLayout(view.box);
        layout->setContentsMargins(0, 0, 0, 0);
        view.table = new kit::RecordTable;
        view.table->setObjectName(name + QStringLiteral("Table"));
        view.table->setRecords(model);
        view.table->setRowHeight(58);
        view.table->setMinimumHeight(320);
        layout->addWidget(view.table, 1);
        // Sits in the same box as the table; updateEmpty() shows one of the two and hides the
        // other.
        view.empty = new kit::EmptyState(emptyText);
        view.empty->setObjectName(name + QStringLiteral("Empty"));
        view.empty->setWordWrap(true);
        layout->addWidget(view.empty);
        layout->addStretch(0);
        m_stack->addWidget(view.box);
        return view;
    }

    void addBillsView() {
        // Owned by the page, so it lives as long as the closures below that capture it.
        auto* model = new BillTableModel(this);
        View& view = addView(QStringLiteral("bills"), QStringLiteral("Bills"),
                             QStringLiteral("Search by bill no, case or client\u2026"), practice::billsEmptyText(), model);
        using C = BillTableModel::Column;
        kit::RecordTable* table = view.table;
        table->setCell(C::Case, kit::RecordTable::Cell::Stacked);
        table->setCell(C::Amount, kit::RecordTable::Cell::Stacked);
        table->setCell(C::Actions, kit::RecordTable::Cell::Actions);
        // The first argument is the key that must also appear in the model's ActionsRole list and
        // in the handler at the end of this method.
        table->setAction(QStringLiteral("send"), QStringLiteral("chat"), QStringLiteral("Send on WhatsApp (with PDF)"));
        table->setAction(QStringLiteral("print"), QStringLiteral("print"), QStringLiteral("Print / Save as PDF"));
        table->setAction(QStringLiteral("edit"), QStringLiteral("pencil"), QStringLiteral("Edit bill"));
        table->setColumnFit({{C::BillNo, 136, 1},
                             {C::Date, 110, 0},
                             {C::Client, 120, 5},
                             {C::Case, 110, 3},
                             {C::Amount, 150, 2},
                             {C::Actions, 116, 0}});
        // Captures the page and the model rather than the View, so it does not depend on where
        // m_views keeps its entry.
        view.fill = [this, model] { model->setRows(practice::billRows(m_context.store())); };
        view.csv = [model](const QList<int>& rows) { return practice::billsCsv(pick(model->rows(), rows)); };
        view.csvName = practice::billsCsvName();
        linkCase(table, model, C::Case);
        connect(table, &QAbstractItemView::clicked, this, [this, table, model](const QModelIndex& index) {
            // The Case column has its own handler from linkCase(), connected to the same signal;
            // each ignores the other's column.
            if (index.column() != C::BillNo) return;
            // The click names a row of the filtered table. If a search leaves only model row 7,
            // the click comes in as row 0 and mapToSource() turns it back into 7.
            const practice::BillRow& row = model->row(table->filter()->mapToSource(index).row());
            openBill(row.caseId, row.billId);
        });
        connect(table, &kit::RecordTable::actionTriggered, this, [this, model](const QString& key, const QString& action) {
            // The table reports the row's key, here the bill id, so no row mapping is needed. A
            // key that is no longer in the model is ignored.
            const practice::BillRow* row = find(model->rows(), key);
            if (!row) return;
            // The last branch takes whatever is neither send nor print, which is edit. A new
            // action needs its own test above it.
            if (action == QStringLiteral("send")) sendBill(row->caseId, row->billId);
            else if (action == QStringLiteral("print")) printBill(row->caseId, row->billId);
            else openBill(row->caseId, row->billId);
        });
    }

    void addReceiptsView() {
        auto* model = new ReceiptTableModel(this);
        View& view = addView(QStringLiteral("receipts"), QStringLiteral("Receipts"),
                             QStringLiteral("Search by receipt no, case, client or mode\u2026"),
                             practice::receiptsEmptyText(), model);
        using C = ReceiptTableModel::Column;
        kit::RecordTable* table = view.table;
        table->setCell(C::Case, kit::RecordTable::Cell::Stacked);
        table->setCell(C::Actions, kit::RecordTable::Cell::Actions);
        table->setAction(QStringLiteral("print"), QStringLiteral("print"), QStringLiteral("Print / Save receipt as PDF"));
        // The widths and weights are given per column of the enum, so a column added to
        // ReceiptTableModel needs an entry here too.
        table->setColumnFit({{C::ReceiptNo, 146, 0},
                             {C::Date, 110, 0},
                             {C::Client, 110, 4},
                             {C::Case, 90, 2},
                             {C::Mode, 76, 1},
                             {C::Note, 60, 4},
                             {C::Amount, 110, 1},
                             {C::Actions, 84, 0}});
        view.fill = [this, model] { model->setRows(practice::receiptRows(m_context.store())); };
        view.csv = [model](const QList<int>& rows) { return practice::receiptsCsv(pick(model->rows(), rows)); };
        view.csvName = practice::receiptsCsvName();
        linkCase(table, model, C::Case);
        connect(table, &kit::RecordTable::actionTriggered, this, [this, model](const QString& key, const QString&) {
            // Print is the one action this view offers, so the action's name is not looked at.
            if (const practice::ReceiptRow* row = find(model->rows(), key)) printReceipt(row->caseId, row->receiptId);
        });
    }

    void addOutstandingView() {
        auto* model = new OutstandingTableModel(this);
        View& view = addView(QStringLiteral("outstanding"), QStringLiteral("Outstanding"),
                             QStringLiteral("Search by case or client\u2026"), practice::outstandingEmptyText(), model);
        using C = OutstandingTableModel::Column;
        kit::RecordTable* table = view.table;
        table->setCell(C::Case, kit::RecordTable::Cell::Stacked);
        table->setCell(C::Actions, kit::RecordTable::Cell::Actions);
        table->setAction(QStringLiteral("pay"), QStringLiteral("billing"), QStringLiteral("Record payment"));
        table->setAction(QStringLiteral("bill"), QStringLiteral("plus"), QStringLiteral("New bill"));
        table->setAction(QStringLiteral("remind"), QStringLiteral("chat"), QStringLiteral("WhatsApp reminder"));
        table->setColumnFit({{C::Case, 110, 3},
                             {C::Client, 120, 4},
                             {C::Billed, 104, 1},
                             {C::Received, 104, 1},
                             {C::Balance, 124, 1},
                             {C::Bills, 60, 0},
                             {C::Actions, 116, 0}});
        view.fill = [this, model] { model->setRows(practice::outstandingRows(m_context.store())); };
        view.csv = [model](const QList<int>& rows) { return practice::outstandingCsv(pick(model->rows(), rows)); };
        view.csvName = practice::outstandingCsvName();
        linkCase(table, model, C::Case);
        // This model's row key is the case id itself, so it goes straight to the methods without
        // looking up the row. The last branch is the reminder.
        connect(table, &kit::RecordTable::actionTriggered, this, [this](const QString& caseId, const QString& action) {
            if (action == QStringLiteral("pay")) recordPayment(caseId);
            else if (action == QStringLiteral("bill")) openBill(caseId, QString());
            else sendReminder(caseId);
        });
    }

    // A click on the row's Case cell opens the case editor on its Fees tab.
    template <typename Model>
    void linkCase(kit::RecordTable* table, Model* model, int column) {
        // Connected once per table. The row is mapped through the filter at the moment of the
        // click, so it stays right when the search or the rows change.
        connect(table, &QAbstractItemView::clicked, this, [this, table, model, column](const QModelIndex& index) {
            if (index.column() != column) return;
            m_context.openCase(model->row(table->filter()->mapToSource(index).row()).caseId, CaseTab::Fees);
        });
    }

    // Linear search by rowKey(). The pointer leads into the list passed in, so for a model's rows
    // it holds only until the next setRows(); null means no row has the key.
    template <typename Row>
    static const Row* find(const QList<Row>& rows, const QString& key) {
        const auto it = std::find_if(rows.cbegin(), rows.cend(), [&](const Row& r) { return rowKey(r) == key; });
        return it == rows.cend() ? nullptr : &*it;
    }

    // Copies the rows at the given places, in the order of the indexes: from A, B, C the indexes
    // 2, 0 give C, A. Each index must lie within the list.
    template <typename Row>
    static QList<Row> pick(const QList<Row>& rows, const QList<int>& indexes) {
        QList<Row> picked;
        picked.reserve(indexes.size());
        for (int i : indexes) picked.append(rows.at(i));
        return picked;
    }

    // Needs at least one page in the stack; before that, currentIndex() is -1.
    View& current() { return m_views[m_stack->currentIndex()]; }

    void showView(int index) {
        // The group is exclusive, so this unchecks the other buttons. idClicked comes from clicks
        // only, so checking here does not call showView() again; it matters for the constructor's
        // call, where nobody clicked.
        m_switch->button(index)->setChecked(true);
        m_stack->setCurrentIndex(index);
        View& view = current();
        m_search->setPlaceholderText(view.placeholder);
        // The search box is shared but the query belongs to each table, so text typed in another
        // view is applied here before the rows are counted.
        view.table->setQuery(m_search->text());
        fillShown();
    }

    void fillShown() {
        View& view = current();
        // Going back to a view whose data has not changed costs no read of the store.
        if (view.stale) {
            view.fill();
            view.stale = false;
        }
        // Needed even when nothing was filled: the query may have changed, and the export button
        // must follow the view now on screen.
        updateEmpty(view);
    }

    // The table while it has rows to show; otherwise the view's empty text, or
    // a word that the search finds nothing.
    void updateEmpty(View& view) {
        // Counts the model's rows for one and the filtered rows for the other. With 12 bills and a
        // search that fits none, the first is true and the second false, so the search is named;
        // with no bills at all, the view's own text appears.
        const bool any = view.table->filter()->sourceModel()->rowCount() > 0;
        const bool shown = view.table->filter()->rowCount() > 0;
        view.table->setVisible(shown);
        view.empty->setVisible(!shown);
        view.empty->setText(any ? QStringLiteral("Nothing matches \u201c%1\u201d.").arg(m_search->text()) : view.emptyText);
        // With no rows on screen there is nothing for exportView() to write.
        m_export->setEnabled(shown);
    }

    void showStatus(Kind kind, const QString& text, const QString& path = QString()) {
        // Otherwise the countdown of an earlier send hint would go on and hide this newer message
        // too soon.
        m_hintTimer->stop();
        m_status->showMessage(kind, text, path);
        m_status->show();
    }

    // Whatever the dialogs store reaches this page through the store's change notification.
    void recordPayment(const QString& caseId) {
        (new RecordPaymentDialog(m_context.dialogHost(), m_context.store(), caseId))->open();
    }

    // Empty ids come from New Bill in the header; the outstanding view passes a case with no bill,
    // and the bills view passes both.
    void openBill(const QString& caseId, const QString& billId) {
        (new BillEditor(m_context.dialogHost(), m_context.store(), caseId, billId))->open();
    }

    void printBill(const QString& caseId, const QString& billId) {
        const store::Case* c = practice::findCase(m_context.store(), caseId);
        // Without the case there is no bill to look for. If either is missing, nothing prints and
        // no message appears.
        if (const store::Bill* bill = c ? practice::findBill(*c, billId) : nullptr)
            documents::printBillOfCosts(m_context.store(), *c, bill);
    }

    void printReceipt(const QString& caseId, const QString& receiptId) {
        // A copy rather than a pointer into the store, because the numbering below changes the
        // stored case midway.
        std::optional<store::Case> c = practice::findCaseCopy(m_context.store(), caseId);
        if (!c) return;
        // Numbering redraws this page, and the row the id came from with it.
        const QString id = receiptId;
        // No receipt goes out on paper without its number: one without is
        // numbered on the stored case before it prints.
        practice::numberReceiptToPrint(m_context.store(), *c, id);
        // Searched by the copied id, after the numbering. If the receipt is not on the case,
        // nothing prints.
        const auto r = std::find_if(c->receipts.cbegin(), c->receipts.cend(),
                                    [&](const store::Receipt& each) { return each.id == id; });
        if (r != c->receipts.cend()) documents::printReceipt(m_context.store(), *c, *r);
    }

    // The case, when its client has a mobile to send to; otherwise says so.
    const store::Case* caseWithMobile(const QString& caseId) {
        const store::Case* c = practice::findCase(m_context.store(), caseId);
        // A mobile of spaces only counts as missing. An unknown case skips this test and comes
        // back as null without a message.
        if (c && c->clientMobile.trimmed().isEmpty()) {
            showStatus(Kind::Err, kNoMobile);
            return nullptr;
        }
        return c;
    }

    void sendReminder(const QString& caseId) {
        const store::Case* c = caseWithMobile(caseId);
        if (!c) return;
        // The message is worded from the case before the call, and the callback captures only the
        // page. Success is silent here; only a failure reaches the status strip.
        kit::whileRunning(this, nullptr, nullptr, QString(),
                          practice::sendWhatsApp(c->clientMobile, practice::feeReminderMessage(m_context.store(), *c)),
                          [this](const Status& sent) {
                              if (!sent) showStatus(Kind::Err, sent.error());
                          });
    }

    void sendBill(const QString& caseId, const QString& billId) {
        const store::Case* c = caseWithMobile(caseId);
        // A null case, already reported where the mobile is missing, gives a null bill, so the one
        // test below covers both.
        const store::Bill* bill = c ? practice::findBill(*c, billId) : nullptr;
        if (!bill) return;
        // Shown before the work starts, so that the result from the callback replaces it and not
        // the other way round.
        showStatus(Kind::Info, QStringLiteral("Saving the bill PDF\u2026"));
        kit::whileRunning(this, nullptr, nullptr, QString(), documents::sendBill(m_context.store(), *c, *bill),
                          [this](const Result<documents::SentBill>& sent) {
                              // Three outcomes: the whole step failed, so there is an error and no
                              // path; only the message failed, so the error comes with the path of
                              // the PDF; or both worked, and the hint tells the user to attach the
                              // file.
                              if (!sent) return showStatus(Kind::Err, sent.error());
                              if (!sent.value().message)
                                  return showStatus(Kind::Err, sent.value().message.error(), sent.value().path);
                              showStatus(Kind::Ok,
                                         QStringLiteral("Invoice PDF saved and highlighted in ") + host::fileManagerName() +
                                             QStringLiteral(". In the WhatsApp chat, click the \U0001F4CE attach icon and "
                                                            "pick that PDF \u2014 the message text is already filled in."),
                                         sent.value().path);
                              // Must come after showStatus(), which stops the timer.
                              m_hintTimer->start();
                          });
    }

    void exportView() {
        // Taken before the file dialog, so the suggested name, the rows and the label all belong
        // to the same view.
        View& view = current();
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = host::Desktop::current().pickSaveFile(QDir(folder).filePath(view.csvName),
                                                                   QStringLiteral("CSV files (*.csv)"));
        // No file chosen: leave quietly, with the status as it was.
        if (path.isEmpty()) return;
        // The rows the view shows, in its order.
        QList<int> rows;
        kit::RecordFilter* filter = view.table->filter();
        rows.reserve(filter->rowCount());
        // Walks the filtered table from top to bottom and notes the model row behind each line, so
        // the file keeps the search and the order on screen.
        for (int i = 0; i < filter->rowCount(); ++i) rows.append(filter->mapToSource(filter->index(i, 0)).row());
        // The whole file is built here, from the model as it is now; later changes to the rows do
        // not reach it.
        const QByteArray bytes = view.csv(rows);
        // Worded now, because another view may be on screen when the writing ends. Bills with one
        // row gives "Bills exported: 1 row.", with twelve "Bills exported: 12 rows."
        const QString done = QStringLiteral("%1 exported: %2.")
                                 .arg(view.label, rows.size() == 1 ? QStringLiteral("1 row")
                                                                   : QStringLiteral("%1 rows").arg(rows.size()));
        // The job holds copies of the path and the bytes and touches neither the page nor the
        // store.
        auto work = host::postHost([path, bytes]() -> Status { return host::replaceFile(host::toFsPath(path), bytes); });
        showStatus(Kind::Info, QStringLiteral("Exporting\u2026"));
        kit::whileRunning(this, m_export, nullptr, QString(), work, [this, path, done](const Status& written) {
            if (!written) showStatus(Kind::Err, written.error());
            else showStatus(Kind::Ok, done, path);
        });
    }

    ShellContext& m_context;
    kit::PageFrame* m_frame;
    kit::StatusStrip* m_status;
    QTimer* m_hintTimer;
    // In the order of the figures in showFigures().
    QList<kit::FigureTile*> m_tiles;
    QGridLayout* m_tileGrid = nullptr;
    // 0 means not laid out yet.
    int m_tilesPerRow = 0;
    QButtonGroup* m_switch = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_export = nullptr;
    QStackedWidget* m_stack = nullptr;
    // Indexed by the stack's current page; filled by the constructor and not added to afterwards.
    std::vector<View> m_views;
};

}  // namespace

// Callers get the page only as a Page and reach it through that interface, such as refresh(), so
// the class can stay private here.
Page* makeBillingPage(ShellContext& context, QWidget* parent) { return new BillingPage(context, parent); }

}  // namespace casevane::ui
