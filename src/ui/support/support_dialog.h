#pragma once

#include "online/support_requests.h"
#include "ui/kit/overlay_dialog.h"
#include "ui/shell/page.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace casevane::ui {

namespace kit {
class Badge;
class FormGrid;
}

// Help & support: this computer's support requests to the maker, a new
// request, and one request's conversation with the reply box. Every server
// failure is caught here; nothing else in the program waits on the server.
class SupportDialog : public kit::OverlayDialog {
    Q_OBJECT
public:
    enum class View { List, New, Detail };

    explicit SupportDialog(ShellContext& context);

    View view() const { return m_view; }
    // Asks the server for this computer's requests again.
    void loadTickets();
    // Shows these requests in the list (what a load brought).
    void setTickets(const QList<online::Ticket>& tickets);
    // The conversation of one request.
    void showTicket(const online::Ticket& ticket);

private:
    void showView(View view);
    void showTickets();
    void submit();
    void sendReply();
    void updateSendButton();

    online::MakerClient* m_client;
    View m_view = View::List;
    QList<online::Ticket> m_tickets;
    bool m_loading = false;
    online::Ticket m_shown;
    // The request last sent with its key, kept until the server takes it.
    online::NewTicket m_lastSent;
    bool m_sending = false;

    QToolButton* m_back;
    QStackedWidget* m_views;
    QToolButton* m_refresh = nullptr;
    QVBoxLayout* m_listRows = nullptr;
    kit::FormGrid* m_form = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_submit = nullptr;
    QLabel* m_subject = nullptr;
    kit::Badge* m_status = nullptr;
    QVBoxLayout* m_messages = nullptr;
    QWidget* m_replyRow = nullptr;
    QPlainTextEdit* m_reply = nullptr;
    QPushButton* m_send = nullptr;
    QWidget* m_closedLine = nullptr;
};

SupportDialog* openSupport(ShellContext& context);

}  // namespace casevane::ui
