// The support dialog: its three views, the form's checks before any request,
// the texts without a server, and a whole ticket's life against a local
// reference server, driven from the dialog and the maker's commands.
#include "local_server.h"
#include "online/installation_id.h"
#include "online/server_address.h"
#include "practice/advocates.h"
#include "shell_harness.h"
#include "store/preferences.h"
#include "ui/support/support_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace casevane;

namespace {

// Drives the support dialog the way a user would: the harness starts the application window, opens
// the dialog from the help button and finds its widgets by object name, and the tests click, type
// and read back what is shown. The tests with a server store its address in the preferences before
// the dialog opens, then use the maker's commands on the same server to answer, close or list
// tickets. Results that arrive later are waited for with the QTRY macros, while effects due at
// once are checked with the plain ones. Each test function builds its own harness.
struct SupportHarness : test::ShellHarness {
    ui::SupportDialog* dialog = nullptr;

    // Can be called again after the dialog was closed: the shell is started only while it has not
    // reached its App state, so a second call just clicks the help button. Returns false if the
    // start fails or no visible dialog results.
    bool open() {
        if (appState() != ui::Shell::AppState::App && !start()) return false;
        find<QAbstractButton>(QStringLiteral("helpButton"))->click();
        // Cleared first so that a failed open cannot leave the pointer on an earlier dialog. Only
        // a visible candidate counts, because a closed dialog may still be among the window's
        // children.
        dialog = nullptr;
        for (auto* candidate : window.findChildren<ui::SupportDialog*>())
            if (candidate->isVisible()) dialog = candidate;
        return dialog != nullptr;
    }
    ui::Shell::AppState appState() const { return shell.appState(); }
    // Gives null when the dialog has no child of that name and type. Most callers use the result
    // unchecked, so open() must have succeeded first.
    template <typename T>
    T* in(const QString& name) const {
        return dialog->findChild<T*>(name);
    }
    QString title() const { return in<QLabel>(QStringLiteral("dialogTitle"))->text(); }
    // A missing label counts as loaded as well as a hidden one, so true alone does not prove that
    // an answer has come. That is why refresh() also waits for its button.
    bool loaded() const { return !in<QLabel>(QStringLiteral("ticketsLoading")) ||
                                 !in<QLabel>(QStringLiteral("ticketsLoading"))->isVisible(); }
    // Takes each number from the row's object name: "ticket_CV-7" gives "CV-7". Hidden rows are
    // left out.
    QStringList ticketRows() const {
        QStringList numbers;
        for (auto* row : dialog->findChildren<QPushButton*>())
            if (row->property("ticketRow").toBool() && row->isVisible())
                numbers << row->objectName().mid(QStringLiteral("ticket_").size());
        return numbers;
    }
    // Loads the list again once any load still running has ended (the refresh
    // button waits for it), and waits for the answer.
    bool refresh() {
        auto* button = in<QToolButton>(QStringLiteral("supportRefresh"));
        // A click on a disabled button does nothing, so clicking too early would lose the refresh.
        // Each of the two waits gives up after QTest's default of five seconds, and the caller
        // then gets false.
        if (!QTest::qWaitFor([button] { return button->isEnabled(); })) return false;
        button->click();
        return QTest::qWaitFor([this, button] { return button->isEnabled() && loaded(); });
    }
    // A frame without the "bubble" property reads as an empty string, so it matches neither "mine"
    // nor "support".
    int bubbles(const QString& whose) const {
        int count = 0;
        for (auto* bubble : dialog->findChildren<QFrame*>())
            if (bubble->property("bubble").toString() == whose && bubble->isVisible()) ++count;
        return count;
    }
    // A line edit is cleared and typed into key by key, so text filled in beforehand does not stay
    // in front; a text box is replaced whole. A key that names no field changes nothing and
    // reports nothing.
    void fill(const QString& key, const QString& text) {
        QWidget* input = in<QWidget>(QStringLiteral("field_") + key);
        if (auto* line = qobject_cast<QLineEdit*>(input)) {
            line->clear();
            QTest::keyClicks(line, text);
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(input)) {
            box->setPlainText(text);
        }
    }
    // Asks isHidden(), the label's own state, and not isVisible(), which would also be false when
    // a parent is not shown. An empty result means that no error is up.
    QString error() const {
        auto* error = in<QLabel>(QStringLiteral("supportError"));
        return error->isHidden() ? QString() : error->text();
    }
};

void useServer(const QString& address) {
    // A failure here marks the test as failed but leaves only this helper; the calling test runs
    // on.
    QVERIFY(store::Preferences::setValue(QString::fromLatin1(online::kServerUrlKey), address).ok());
}

}  // namespace

class TestSupportDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutAServer() {
        SupportHarness h;
        h.useFixture();
        QVERIFY(h.open());
        QCOMPARE(h.title(), QStringLiteral("Support"));
        QVERIFY(h.in<QToolButton>(QStringLiteral("supportBack"))->isHidden());
        // The empty text appears once the first load has ended, so it is waited for. Here that
        // load has no server to ask and must still end in the normal empty list.
        QTRY_VERIFY(h.in<QLabel>(QStringLiteral("ticketsEmptyText")));
        QVERIFY(h.in<QLabel>(QStringLiteral("ticketsEmptyText"))->text().startsWith(QStringLiteral("No support requests yet.")));

        h.in<QPushButton>(QStringLiteral("newRequestButton"))->click();
        QCOMPARE(h.dialog->view(), ui::SupportDialog::View::New);
        QCOMPARE(h.title(), QStringLiteral("New support request"));
        // Name and email come from the default advocate.
        const store::Advocate* advocate = practice::defaultAdvocate(h.store);
        QCOMPARE(h.in<QLineEdit>(QStringLiteral("field_name"))->text(), advocate->name.trimmed());
        QCOMPARE(h.in<QLineEdit>(QStringLiteral("field_email"))->text(), advocate->email.trimmed());
        // Replaces the advocate's address with a valid one, so the form's own checks pass whatever
        // the fixture holds and the submit gets as far as the request.
        h.fill(QStringLiteral("email"), QStringLiteral("arjun@example.org"));
        h.fill(QStringLiteral("subject"), QStringLiteral("Printing"));
        h.fill(QStringLiteral("message"), QStringLiteral("The bill prints blank."));
        h.in<QPushButton>(QStringLiteral("submitRequestButton"))->click();
        QTRY_COMPARE(h.error(), QStringLiteral("Could not reach the support server. Check your internet connection."));
        // The form stays filled in.
        QCOMPARE(h.in<QLineEdit>(QStringLiteral("field_subject"))->text(), QStringLiteral("Printing"));
        QCOMPARE(h.in<QPushButton>(QStringLiteral("submitRequestButton"))->text(), QStringLiteral("Submit request"));

        // Cancel goes back to the list and clears the error.
        h.in<QPushButton>(QStringLiteral("cancelRequestButton"))->click();
        QCOMPARE(h.dialog->view(), ui::SupportDialog::View::List);
        QVERIFY(h.error().isEmpty());
    }

    void formIsCheckedBeforeAnyRequest_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");
        const QString badEmail = QStringLiteral("Enter a valid email address.");
        const QString blanks = QStringLiteral("Please fill in the subject and message.");
        // Each row breaks one input and leaves the other two good, so the expected message can
        // come from that input alone.
        QTest::newRow("no full stop after the at sign") << "arjun@example" << "Subject" << "Text" << badEmail;
        QTest::newRow("no at sign") << "arjun.example.org" << "Subject" << "Text" << badEmail;
        QTest::newRow("blank email") << "  " << "Subject" << "Text" << badEmail;
        // Two spaces are not an empty string: a form that only tested for empty text would let
        // this row through.
        QTest::newRow("blank subject") << "arjun@example.org" << "  " << "Text" << blanks;
        QTest::newRow("blank message") << "arjun@example.org" << "Subject" << "" << blanks;
    }
    void formIsCheckedBeforeAnyRequest() {
        QFETCH(QString, email);
        QFETCH(QString, subject);
        QFETCH(QString, message);
        QFETCH(QString, error);
        // A working server is used on purpose. Without one, the absence of a ticket would say
        // nothing about whether the form had stopped the request.
        test::LocalServer server;
        QVERIFY(!server.url().isEmpty());
        SupportHarness h;
        useServer(server.url());
        QVERIFY(h.open());
        QTRY_VERIFY(h.loaded());
        h.in<QPushButton>(QStringLiteral("newRequestButton"))->click();
        h.fill(QStringLiteral("email"), email);
        h.fill(QStringLiteral("subject"), subject);
        h.fill(QStringLiteral("message"), message);
        h.in<QPushButton>(QStringLiteral("submitRequestButton"))->click();
        // Compared without waiting: the message must be there when the click returns, as no
        // request comes in between.
        QCOMPARE(h.error(), error);
        QVERIFY(h.in<QPushButton>(QStringLiteral("submitRequestButton"))->isEnabled());
        // Nothing reached the server.
        const test::ServerRun list = server.maker(QStringLiteral("list"));
        // Checked first, since a listing that failed would contain no "CV-" either.
        QCOMPARE(list.status, 0);
        QVERIFY(!list.out.contains("CV-"));
    }

    void aTicketEndToEnd() {
        test::LocalServer server;
        QVERIFY(!server.url().isEmpty());
        SupportHarness h;
        useServer(server.url());
        QVERIFY(h.open());
        QTRY_VERIFY(h.in<QLabel>(QStringLiteral("ticketsEmptyText")));

        // Submitted from the dialog: back on the list, which shows it.
        h.in<QPushButton>(QStringLiteral("newRequestButton"))->click();
        h.fill(QStringLiteral("name"), QStringLiteral("Arjun Rao"));
        h.fill(QStringLiteral("email"), QStringLiteral("arjun@example.org"));
        h.fill(QStringLiteral("subject"), QStringLiteral("Bill prints blank"));
        h.fill(QStringLiteral("message"), QStringLiteral("Every bill prints as a blank page.\nSince today."));
        auto* submit = h.in<QPushButton>(QStringLiteral("submitRequestButton"));
        submit->click();
        // Read before the event loop runs again, so the answer cannot have come yet. The disabled
        // button keeps a second click from sending the same ticket twice.
        QCOMPARE(submit->text(), QStringLiteral("Sending…"));
        QVERIFY(!submit->isEnabled());
        QTRY_COMPARE(h.dialog->view(), ui::SupportDialog::View::List);
        // Waited for separately from the view: the dialog can be back on the list before the new
        // row has been loaded.
        QTRY_COMPARE(h.ticketRows().size(), 1);
        const QString number = h.ticketRows().first();
        QVERIFY(number.startsWith(QStringLiteral("CV-")));
        QStringList shown;
        for (auto* label : h.in<QWidget>(QStringLiteral("ticket_") + number)->findChildren<QLabel*>()) shown << label->text();
        QVERIFY(shown.contains(QStringLiteral("Bill prints blank")));
        QVERIFY(shown.contains(QStringLiteral("open")));
        // Relies on the row's count label being the last one found. One message gives the singular
        // "1 message".
        QVERIFY(shown.last().endsWith(QStringLiteral(" · 1 message")));
        // Subject and message are cleared; name and email stay for the next one.
        QCOMPARE(h.in<QLineEdit>(QStringLiteral("field_subject"))->text(), QString());
        QCOMPARE(h.in<QLineEdit>(QStringLiteral("field_name"))->text(), QStringLiteral("Arjun Rao"));
        QCOMPARE(h.in<QLineEdit>(QStringLiteral("field_email"))->text(), QStringLiteral("arjun@example.org"));

        // The maker answers; a refresh brings it, and the detail view shows both sides.
        QCOMPARE(server.maker(QStringLiteral("answer"), {number, QStringLiteral("Please update your printer driver.")}).status, 0);
        QVERIFY(h.refresh());
        // Still exactly one row with the same number: the answer joined the ticket and did not
        // open another.
        QTRY_COMPARE(h.ticketRows(), QStringList{number});
        h.in<QPushButton>(QStringLiteral("ticket_") + number)->click();
        QCOMPARE(h.dialog->view(), ui::SupportDialog::View::Detail);
        QCOMPARE(h.title(), number);
        QVERIFY(!h.in<QToolButton>(QStringLiteral("supportBack"))->isHidden());
        QCOMPARE(h.in<QLabel>(QStringLiteral("ticketSubject"))->text(), QStringLiteral("Bill prints blank"));
        QCOMPARE(h.bubbles(QStringLiteral("mine")), 1);
        QCOMPARE(h.bubbles(QStringLiteral("support")), 1);

        // A reply: the send button waits for text, then the conversation grows.
        auto* send = h.in<QPushButton>(QStringLiteral("sendReplyButton"));
        auto* reply = h.in<QPlainTextEdit>(QStringLiteral("replyInput"));
        QVERIFY(!send->isEnabled());
        reply->setPlainText(QStringLiteral("   "));
        QVERIFY(!send->isEnabled());
        reply->setPlainText(QStringLiteral("Updated it; still blank."));
        QVERIFY(send->isEnabled());
        send->click();
        // The count goes from 1 to 2 once the reply has been sent, and by then the box must be
        // empty for the next one.
        QTRY_COMPARE(h.bubbles(QStringLiteral("mine")), 2);
        QVERIFY(reply->toPlainText().isEmpty());

        // Closed by the maker: no reply box any more, the closed line instead.
        QCOMPARE(server.maker(QStringLiteral("close"), {number}).status, 0);
        h.in<QToolButton>(QStringLiteral("supportBack"))->click();
        QCOMPARE(h.dialog->view(), ui::SupportDialog::View::List);
        // The list is loaded again before the row is opened, so that the dialog has had the chance
        // to learn of the closing.
        QVERIFY(h.refresh());
        QTRY_COMPARE(h.ticketRows(), QStringList{number});
        h.in<QPushButton>(QStringLiteral("ticket_") + number)->click();
        QCOMPARE(h.in<QLabel>(QStringLiteral("ticketStatus"))->text(), QStringLiteral("closed"));
        // isVisibleTo() also takes hidden parents between the box and the dialog into account,
        // which isHidden() on the box alone would miss.
        QVERIFY(!h.in<QWidget>(QStringLiteral("replyInput"))->isVisibleTo(h.dialog));
        QVERIFY(!h.in<QWidget>(QStringLiteral("ticketClosedLine"))->isHidden());

        // Another computer sees none of it and cannot reply to it.
        h.dialog->requestClose();
        // The installation id is swapped while the dialog is closed; the next open then asks as a
        // different installation and must find no tickets.
        QVERIFY(store::Preferences::setValue(QString::fromLatin1(online::kInstallationIdKey),
                                             QStringLiteral("0123456789abcdef0123456789abcdef"))
                    .ok());
        QVERIFY(h.open());
        QTRY_VERIFY(h.in<QLabel>(QStringLiteral("ticketsEmptyText")));
        // Goes round the dialog, which has no row to reply from, to show that the server itself
        // turns the reply down.
        online::MakerClient client;
        auto replied = online::sendReply(client, number, QStringLiteral("Let me in"));
        // The wait keeps the event loop running until the answer is in; the result is read after
        // that.
        QTRY_VERIFY(replied.isFinished());
        QVERIFY(!replied.result().has_value());
        const test::ServerRun list = server.maker(QStringLiteral("list"));
        QVERIFY(!list.out.contains("Let me in"));
    }
};

// Supplies main() with an application object and runs the private slots as tests. The class is
// declared in this .cpp, so its moc file has to be included at the end.
QTEST_MAIN(TestSupportDialog)
#include "tst_support_dialog.moc"
