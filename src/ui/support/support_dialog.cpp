/*
 * Draws the support dialog: one title bar over a stack of three views, namely the list of
 * requests, the form for a new one and the conversation of a single request. The constructor
 * builds the views once; after that only the list rows and the message bubbles are cleared and
 * drawn again. Calls to the support service go out through m_client, and their results come back
 * in callbacks passed to kit::whileRunning. Between a call and its result the dialog stays usable,
 * so m_loading, m_sending, m_shown and m_lastSent record what is under way and what the user is
 * looking at.
 */
#include "ui/support/support_dialog.h"

#include "format/dates.h"
#include "practice/advocates.h"
#include "store/store.h"
#include "ui/kit/badge.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/variant.h"
#include "ui/kit/while_running.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

// Bubbles take at most about four fifths of the conversation's width.
constexpr int kBubbleWidth = 430;

// The match is exact and case-sensitive. A status not listed here, an empty one included, gets the
// neutral tone, while the badge still shows its text as received.
kit::Tone toneOf(const QString& status) {
    if (status == QLatin1String("open")) return kit::Tone::Blue;
    if (status == QLatin1String("pending")) return kit::Tone::Amber;
    if (status == QLatin1String("resolved")) return kit::Tone::Green;
    return kit::Tone::Neutral;
}

// Plain text is forced because a QLabel otherwise guesses the format: a subject or message
// containing "<b>" would be drawn as markup instead of as typed. The caller names a dynamic
// property, which is set to true on the label to mark its role.
QLabel* plainLabel(const QString& text, const char* property, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setProperty(property, true);
    return label;
}

QLabel* iconLabel(const QString& name, const QColor& colour, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kit::iconPixmap(name, colour, size));
    label->setFixedSize(size, size);
    return label;
}

// Empties a list the dialog draws afresh.
void clearLayout(QLayout* layout) {
    // takeAt hands the item over to this loop, which must delete it. A widget is not deleted with
    // its item, so it is dealt with separately; a nested layout is emptied first and is itself the
    // item deleted at the end. A spacer matches neither branch and simply goes.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater only takes effect back in the event loop, so the widget is hidden now;
            // otherwise the old rows could still be visible among the new ones drawn straight
            // after.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

// The scroll area takes ownership of the content, which is why callers may create that widget
// without a parent.
QScrollArea* scrolling(QWidget* content, const QString& name, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setProperty("tabScroll", true);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

// Only exactly one is singular: 0 gives "0 messages", 1 gives "1 message".
QString messageCount(qsizetype count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" message") : QStringLiteral(" messages"));
}

}  // namespace

// Builds the three views in full before showing any of them. The last two calls, showView and
// loadTickets, use the back arrow, the stack, the refresh button and the list layout, so they have
// to stay at the end.
SupportDialog::SupportDialog(ShellContext& context)
    : kit::OverlayDialog(context.dialogHost(), 620), m_client(new online::MakerClient(this)) {
    setObjectName(QStringLiteral("supportDialog"));
    setPanelHeightShare(0.88);
    addTitleBar(QStringLiteral("Support"));
    // The back arrow and the help icon stand before the title.
    auto* titleRow = qobject_cast<QHBoxLayout*>(panelLayout()->itemAt(0)->layout());
    m_back = new QToolButton(panel());
    m_back->setObjectName(QStringLiteral("supportBack"));
    m_back->setIcon(kit::icon(QStringLiteral("arrow-left"), kit::colours::muted, 18));
    m_back->setToolTip(QStringLiteral("Back"));
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setProperty("flat", true);
    // Forgetting the shown request matters to a reply still on its way: its result no longer
    // matches m_shown, so it cannot pull the user back into the conversation.
    connect(m_back, &QToolButton::clicked, this, [this] {
        m_error->hide();
        m_shown = {};
        showView(View::List);
    });
    titleRow->insertWidget(0, m_back);
    titleRow->insertWidget(1, iconLabel(QStringLiteral("help"), kit::colours::blue, 20, panel()));

    m_views = new QStackedWidget(panel());
    m_views->setObjectName(QStringLiteral("supportViews"));
    panelLayout()->addWidget(m_views, 1);

    // ---- list
    auto* list = new QWidget(m_views);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(10);
    auto* bar = new QHBoxLayout;
    bar->addWidget(plainLabel(QStringLiteral("Your support requests"), "sectionTitle", list), 1);
    m_refresh = new QToolButton(list);
    m_refresh->setObjectName(QStringLiteral("supportRefresh"));
    m_refresh->setIcon(kit::icon(QStringLiteral("refresh"), kit::colours::muted, 16));
    m_refresh->setToolTip(QStringLiteral("Refresh"));
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setProperty("flat", true);
    connect(m_refresh, &QToolButton::clicked, this, &SupportDialog::loadTickets);
    bar->addWidget(m_refresh);
    auto* create = kit::makeButton(QStringLiteral("New request"), QStringLiteral("newRequestButton"),
                                   kit::Variant::Primary, list, QStringLiteral("plus"));
    connect(create, &QPushButton::clicked, this, [this] {
        m_error->hide();
        showView(View::New);
    });
    bar->addWidget(create);
    listLayout->addLayout(bar);
    // The rows have a widget of their own above a stretch in the outer one. The stretch keeps a
    // short list at the top, and since it lies outside m_listRows, clearLayout does not remove it.
    auto* rows = new QWidget;
    m_listRows = new QVBoxLayout(rows);
    m_listRows->setContentsMargins(0, 0, 4, 0);
    m_listRows->setSpacing(8);
    auto* rowsOuter = new QWidget;
    auto* rowsOuterLayout = new QVBoxLayout(rowsOuter);
    rowsOuterLayout->setContentsMargins(0, 0, 0, 0);
    rowsOuterLayout->addWidget(rows);
    rowsOuterLayout->addStretch(1);
    listLayout->addWidget(scrolling(rowsOuter, QStringLiteral("ticketScroll"), list), 1);
    m_views->addWidget(list);

    // ---- new request
    auto* form = new QWidget(m_views);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(8);
    using Field = kit::FormField;
    m_form = new kit::FormGrid(
        {
            Field{.key = QStringLiteral("name"), .label = QStringLiteral("Your name")},
            Field{.key = QStringLiteral("email"), .label = QStringLiteral("Email")},
            Field{.key = QStringLiteral("subject"), .label = QStringLiteral("Subject"), .wide = true,
                  .placeholder = QStringLiteral("e.g. Unable to print a document")},
            Field{.key = QStringLiteral("message"), .label = QStringLiteral("How can we help?"),
                  .control = Field::Control::Box, .lines = 5, .wide = true},
        },
        form);
    // Filled in once, as the dialog is built. Without a default advocate the pointer is null and
    // both fields are left as they are.
    if (const store::Advocate* advocate = practice::defaultAdvocate(context.store())) {
        m_form->setValue(QStringLiteral("name"), advocate->name.trimmed());
        m_form->setValue(QStringLiteral("email"), advocate->email.trimmed());
    }
    formLayout->addWidget(m_form);
    auto* note = plainLabel(QStringLiteral("Your Machine ID is attached automatically to help us assist you faster."),
                            "hint", form);
    note->setWordWrap(true);
    formLayout->addWidget(note);
    m_error = plainLabel(QString(), "errorText", form);
    m_error->setObjectName(QStringLiteral("supportError"));
    m_error->setWordWrap(true);
    m_error->hide();
    formLayout->addWidget(m_error);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = kit::makeButton(QStringLiteral("Cancel"), QStringLiteral("cancelRequestButton"),
                                   kit::Variant::Secondary, form);
    // Cancel clicks the back arrow, so both leave the form by the same handler. What was typed
    // stays in m_form and is there again when the form is next opened in this dialog.
    connect(cancel, &QPushButton::clicked, m_back, &QToolButton::click);
    buttons->addWidget(cancel);
    m_submit = kit::makeButton(QStringLiteral("Submit request"), QStringLiteral("submitRequestButton"),
                               kit::Variant::Primary, form, QStringLiteral("send"));
    connect(m_submit, &QPushButton::clicked, this, &SupportDialog::submit);
    buttons->addWidget(m_submit);
    formLayout->addLayout(buttons);
    formLayout->addStretch(1);
    m_views->addWidget(form);

    // ---- one request
    auto* detail = new QWidget(m_views);
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(10);
    auto* head = new QHBoxLayout;
    m_subject = plainLabel(QString(), "sectionTitle", detail);
    m_subject->setObjectName(QStringLiteral("ticketSubject"));
    m_subject->setWordWrap(true);
    head->addWidget(m_subject, 1);
    m_status = new kit::Badge(QString(), kit::Tone::Neutral, detail);
    m_status->setObjectName(QStringLiteral("ticketStatus"));
    head->addWidget(m_status, 0, Qt::AlignTop);
    detailLayout->addLayout(head);
    auto* conversation = new QWidget;
    conversation->setObjectName(QStringLiteral("conversation"));
    auto* conversationOuter = new QVBoxLayout(conversation);
    conversationOuter->setContentsMargins(10, 10, 10, 10);
    // A layout of its own inside the outer one, so that clearing the messages leaves the margins
    // and the stretch below them in place.
    m_messages = new QVBoxLayout;
    m_messages->setSpacing(10);
    conversationOuter->addLayout(m_messages);
    conversationOuter->addStretch(1);
    auto* conversationScroll = scrolling(conversation, QStringLiteral("conversationScroll"), detail);
    // Setting an invalid QVariant removes a dynamic property. scrolling() marks each area it makes
    // with "tabScroll", and the conversation is to go without that mark.
    conversationScroll->setProperty("tabScroll", QVariant());
    detailLayout->addWidget(conversationScroll, 1);
    m_replyRow = new QWidget(detail);
    auto* replyLayout = new QHBoxLayout(m_replyRow);
    replyLayout->setContentsMargins(0, 0, 0, 0);
    replyLayout->setSpacing(8);
    m_reply = new QPlainTextEdit(m_replyRow);
    m_reply->setObjectName(QStringLiteral("replyInput"));
    m_reply->setPlaceholderText(QStringLiteral("Write a reply…"));
    // Tab moves on to the send button instead of putting a tab character into the reply.
    m_reply->setTabChangesFocus(true);
    m_reply->setFixedHeight(56);
    connect(m_reply, &QPlainTextEdit::textChanged, this, &SupportDialog::updateSendButton);
    replyLayout->addWidget(m_reply, 1);
    m_send = kit::makeButton(QString(), QStringLiteral("sendReplyButton"), kit::Variant::Primary, m_replyRow,
                             QStringLiteral("send"));
    m_send->setToolTip(QStringLiteral("Send"));
    m_send->setFixedSize(44, 44);
    connect(m_send, &QPushButton::clicked, this, &SupportDialog::sendReply);
    replyLayout->addWidget(m_send, 0, Qt::AlignBottom);
    detailLayout->addWidget(m_replyRow);
    m_closedLine = new QWidget(detail);
    m_closedLine->setObjectName(QStringLiteral("ticketClosedLine"));
    auto* closedLayout = new QHBoxLayout(m_closedLine);
    closedLayout->setContentsMargins(0, 4, 0, 4);
    closedLayout->setSpacing(8);
    closedLayout->addWidget(iconLabel(QStringLiteral("check"), kit::colours::green, 16, m_closedLine));
    closedLayout->addWidget(
        plainLabel(QStringLiteral("This ticket is closed. Start a new request if you need more help."), "muted",
                   m_closedLine),
        1);
    detailLayout->addWidget(m_closedLine);
    m_views->addWidget(detail);

    showView(View::List);
    loadTickets();
}

// Switches the stack, the back arrow and the title together, and records the view in m_view so
// that late results can tell where the user is. For the detail view m_shown must already be set,
// because the title is its number.
void SupportDialog::showView(View view) {
    m_view = view;
    // The enum value is used as the stack index, so the constructor has to add the views in the
    // order of View: list, new request, detail.
    m_views->setCurrentIndex(static_cast<int>(view));
    m_back->setVisible(view != View::List);
    switch (view) {
    case View::List: setTitle(QStringLiteral("Support")); break;
    case View::New: setTitle(QStringLiteral("New support request")); break;
    case View::Detail: setTitle(m_shown.number); break;
    }
}

// Redraws at once with m_loading set, so "Loading…" replaces the rows until setTickets delivers
// the new list. It runs when the dialog is built, on refresh, and after a request or reply has
// gone through.
void SupportDialog::loadTickets() {
    m_loading = true;
    showTickets();
    kit::whileRunning(this, m_refresh, nullptr, QString(), online::loadTickets(*m_client),
                      [this](const QList<online::Ticket>& tickets) { setTickets(tickets); });
}

// The flag is cleared before the redraw, since showTickets would otherwise draw "Loading…" again.
// A conversation that is open is not touched; it has its own copy in m_shown.
void SupportDialog::setTickets(const QList<online::Ticket>& tickets) {
    m_tickets = tickets;
    m_loading = false;
    showTickets();
}

// Draws the list area from scratch in one of three forms: loading, empty, or one row per ticket.
void SupportDialog::showTickets() {
    clearLayout(m_listRows);
    QWidget* parent = m_listRows->parentWidget();
    // Loading is tested before emptiness: during the first load m_tickets is still empty, and the
    // user would be told there are no requests before the answer is known.
    if (m_loading) {
        auto* loading = plainLabel(QStringLiteral("Loading…"), "muted", parent);
        loading->setObjectName(QStringLiteral("ticketsLoading"));
        loading->setAlignment(Qt::AlignCenter);
        loading->setMinimumHeight(120);
        m_listRows->addWidget(loading);
        return;
    }
    if (m_tickets.isEmpty()) {
        auto* empty = new QWidget(parent);
        empty->setObjectName(QStringLiteral("ticketsEmpty"));
        auto* layout = new QVBoxLayout(empty);
        layout->setContentsMargins(0, 40, 0, 40);
        layout->setSpacing(10);
        layout->addWidget(iconLabel(QStringLiteral("help"), kit::colours::grey, 36, empty), 0, Qt::AlignHCenter);
        // A direct QLabel rather than plainLabel, because this fixed text uses markup for its line
        // break and bold words.
        auto* text = new QLabel(QStringLiteral("No support requests yet.<br>Click <b>New request</b> to contact us."),
                                empty);
        text->setObjectName(QStringLiteral("ticketsEmptyText"));
        text->setTextFormat(Qt::RichText);
        text->setAlignment(Qt::AlignCenter);
        text->setProperty("muted", true);
        layout->addWidget(text);
        m_listRows->addWidget(empty);
        return;
    }
    for (const online::Ticket& ticket : m_tickets) {
        auto* row = new QPushButton(parent);
        row->setObjectName(QStringLiteral("ticket_") + ticket.number);
        row->setProperty("ticketRow", true);
        row->setCursor(Qt::PointingHandCursor);
        auto* layout = new QVBoxLayout(row);
        layout->setContentsMargins(14, 10, 14, 10);
        layout->setSpacing(4);
        auto* top = new QHBoxLayout;
        top->setSpacing(8);
        top->addWidget(plainLabel(ticket.number, "ticketNumber", row));
        top->addWidget(new kit::Badge(ticket.status, toneOf(ticket.status), row));
        top->addStretch(1);
        layout->addLayout(top);
        auto* subject = plainLabel(ticket.subject, "rowTitle", row);
        // One line: a long subject is cut off rather than widening the list.
        subject->setMinimumWidth(1);
        // Ignored sets aside the width the text asks for, and the minimum of 1 above overrides the
        // label's own minimum, which for unwrapped text is its full width. Both are needed for the
        // row to shrink.
        subject->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(subject);
        layout->addWidget(plainLabel(format::displayDateTime(ticket.createdAt) + QStringLiteral(" · ") +
                                         messageCount(ticket.messages.size()),
                                     "rowSub", row));
        // The labels and the badge lie on top of the button. Letting mouse events pass through
        // them makes a click anywhere on the row reach the button. This has to come after the
        // children have been created.
        for (auto* child : row->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A push button works out its size from its own text and icon and ignores a layout placed
        // inside it, so without this the row would be too low for its three lines.
        row->setMinimumHeight(layout->sizeHint().height());
        // The ticket is captured by value: the loop variable refers into m_tickets, which the next
        // setTickets replaces.
        connect(row, &QPushButton::clicked, this, [this, ticket] { showTicket(ticket); });
        m_listRows->addWidget(row);
    }
}

// Fills the detail view from one ticket, whether it comes from a clicked row or from the result of
// a reply. m_shown is set first, since sendReply takes the number from it and showView the title.
void SupportDialog::showTicket(const online::Ticket& ticket) {
    m_shown = ticket;
    m_subject->setText(ticket.subject);
    m_status->setText(ticket.status);
    m_status->setTone(toneOf(ticket.status));
    clearLayout(m_messages);
    QWidget* parent = m_messages->parentWidget();
    for (const online::TicketMessage& message : ticket.messages) {
        auto* bubble = new QFrame(parent);
        bubble->setProperty("bubble", message.fromCustomer ? QStringLiteral("mine") : QStringLiteral("support"));
        bubble->setMaximumWidth(kBubbleWidth);
        auto* layout = new QVBoxLayout(bubble);
        layout->setContentsMargins(12, 8, 12, 10);
        layout->setSpacing(4);
        layout->addWidget(plainLabel((message.fromCustomer ? QStringLiteral("You") : QStringLiteral("Support")) +
                                         QStringLiteral(" · ") + format::displayDateTime(message.at),
                                     "bubbleHead", bubble));
        auto* text = plainLabel(message.text, "bubbleText", bubble);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A wrapped label asks for little width: let a message take the width
        // its longest line needs, up to the bubble's limit.
        int widest = 0;
        // Measures each typed line separately, because a line break in the message starts a new
        // line whatever the width.
        for (const QString& line : message.text.split(QLatin1Char('\n')))
            widest = qMax(widest, text->fontMetrics().horizontalAdvance(line));
        // The 24 is the bubble's left and right margins, 12 each, and the 4 is a little slack. A
        // longest line of 200 pixels gives a minimum of 204; one of 600 is capped at 430 - 24 =
        // 406 and wraps.
        text->setMinimumWidth(qMin(widest + 4, kBubbleWidth - 24));
        layout->addWidget(text);
        auto* row = new QHBoxLayout;
        // A stretch before the bubble pushes the customer's own messages to the right; one after
        // it, below, keeps the support side's messages on the left.
        if (message.fromCustomer) row->addStretch(1);
        row->addWidget(bubble);
        if (!message.fromCustomer) row->addStretch(1);
        m_messages->addLayout(row);
    }
    const bool closed = ticket.isClosed();
    // Exactly one of the two is visible: a closed request shows the closing line in place of the
    // reply box.
    m_replyRow->setVisible(!closed);
    m_closedLine->setVisible(closed);
    updateSendButton();
    showView(View::Detail);
}

// Spaces and line breaks alone do not count as a reply. Call this after each change of m_sending;
// changes of the text reach it through textChanged.
void SupportDialog::updateSendButton() { m_send->setEnabled(!m_sending && !m_reply->toPlainText().trimmed().isEmpty()); }

// Checks the form, sends it, and on success returns to a freshly loaded list. On failure the form
// keeps its text and m_lastSent keeps its key, ready for another try.
void SupportDialog::submit() {
    // The values are given by position, so their order must follow the fields of NewTicket.
    const online::NewTicket form{m_form->value(QStringLiteral("name")), m_form->value(QStringLiteral("email")),
                                 m_form->value(QStringLiteral("subject")), m_form->value(QStringLiteral("message"))};
    if (const QString problem = online::newTicketProblem(form); !problem.isEmpty()) {
        m_error->setText(problem);
        m_error->show();
        return;
    }
    m_error->hide();
    // Sending the same words again after a failure reuses the request's key, so
    // a request the server took before its answer was lost is not filed twice.
    if (m_lastSent.requestId.isEmpty() || !m_lastSent.sameTextAs(form)) {
        // The key is made after the copy, because the form as read carries none and assigning it
        // later would wipe the key.
        m_lastSent = form;
        m_lastSent.requestId = online::newRequestId();
    }
    m_submit->setText(QStringLiteral("Sending…"));
    kit::whileRunning(this, m_submit, nullptr, QString(), online::submitTicket(*m_client, m_lastSent),
                      [this](const QString& failure) {
                          // Put back before the outcome is looked at, so that the button reads
                          // normally after a failure as well.
                          m_submit->setText(QStringLiteral("Submit request"));
                          if (!failure.isEmpty()) {
                              m_error->setText(failure);
                              m_error->show();
                              return;
                          }
                          // Forgetting the sent request gives the next one a new key, even if its
                          // words are the same; with the old key it could be taken for a repeat.
                          m_lastSent = {};
                          // Name and email stay for the next request.
                          m_form->setValue(QStringLiteral("subject"), QString());
                          m_form->setValue(QStringLiteral("message"), QString());
                          // Loading starts before the view changes, so the list appears with
                          // "Loading…" and not with rows that lack the new request.
                          loadTickets();
                          showView(View::List);
                      });
}

// Sends the trimmed text to the request on show, one reply at a time. The send button is not
// passed to whileRunning: whether it is enabled also depends on the text, so m_sending and
// updateSendButton control it here.
void SupportDialog::sendReply() {
    const QString reply = m_reply->toPlainText().trimmed();
    if (m_shown.number.isEmpty() || reply.isEmpty() || m_sending) return;
    m_sending = true;
    updateSendButton();
    kit::whileRunning(this, nullptr, nullptr, QString(), online::sendReply(*m_client, m_shown.number, reply),
                      [this](const std::optional<online::Ticket>& updated) {
                          // Cleared first, because clearing the box and redrawing the ticket both
                          // lead to updateSendButton, which reads this flag.
                          m_sending = false;
                          if (updated) {
                              // The box is emptied only once an updated ticket has come back;
                              // without one the text stays and can be sent again.
                              m_reply->clear();
                              // Unless the user has moved on meanwhile.
                              if (m_view == View::Detail && updated->number == m_shown.number) showTicket(*updated);
                              loadTickets();
                          }
                          // Needed when no ticket came back: the text has not changed then, so
                          // nothing else would enable the button again.
                          updateSendButton();
                      });
}

// The constructor has already started loading the requests by the time the dialog opens. The
// pointer returned lets the caller reach the open dialog.
SupportDialog* openSupport(ShellContext& context) {
    auto* dialog = new SupportDialog(context);
    dialog->open();
    return dialog;
}

}  // namespace casevane::ui
