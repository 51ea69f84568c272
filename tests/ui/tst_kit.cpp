// The widget kit: avatar rules, the in-window dialog and its close paths, the
// confirmation and prompt, the status strip.
#include "ui/kit/avatar_rules.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/overlay_dialog.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/text_prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace casevane::ui::kit;

// Checks the name functions against tables of expected values, and drives the dialogs with
// simulated clicks and keys inside a host window. A slot ending in _data fills rows, and the slot
// of the same name runs once for each, reading the columns by name. Dialog results come back
// through signal spies or through callbacks that write into local variables. The checks follow the
// input with no wait, so the widgets have to report before the click or key call returns.
class TestKit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row, not once for each test function, so the four rows
    // of confirmAnswers get four hosts. The host has to be on screen because a child of a hidden
    // widget never reports isVisible(), which overlayCloses checks.
    void init() {
        m_host = new QWidget;
        m_host->resize(900, 640);
        m_host->show();
    }
    // This runs after a failed row too: a failing QVERIFY or QCOMPARE only returns from the test
    // function.
    void cleanup() {
        delete m_host;
        m_host = nullptr;
    }

    // Each name is tried with both title sets. The two expected columns differ in just one row,
    // "Kum Anjali Rao", where the title is kept for the header (KA) and dropped for the directory
    // (AR).
    void initials_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("directory");
        QTest::newRow("empty") << "" << "?" << "?";
        QTest::newRow("blanks only") << "   " << "?" << "?";
        QTest::newRow("one word") << "ramesh" << "R" << "R";
        QTest::newRow("three words keep two") << "Ravi Teja Varma" << "RT" << "RT";
        QTest::newRow("sri title") << "Sri Ravi Teja" << "RT" << "RT";
        QTest::newRow("sri. with stop, any case") << "SRI. ravi teja" << "RT" << "RT";
        QTest::newRow("smt.") << "Smt. Lakshmi Devi" << "LD" << "LD";
        QTest::newRow("m/s firm") << "M/s Rao Associates" << "RA" << "RA";
        QTest::newRow("title alone stays a name") << "Sri" << "S" << "S";
        // Cutting "Sri" off as a bare prefix would leave "nivas Rao" and give NR.
        QTest::newRow("title needs a blank") << "Srinivas Rao" << "SR" << "SR";
        QTest::newRow("kum only in lists") << "Kum Anjali Rao" << "KA" << "AR";
        // Dropping "Sri" leaves "Smt Devi", hence SD. A second pass would drop "Smt" as well and
        // leave only D.
        QTest::newRow("only one title removed") << "Sri Smt Devi" << "SD" << "SD";
        QTest::newRow("runs of blanks") << "  Meera \t  Nair  " << "MN" << "MN";
        // The bold A takes two UTF-16 units, so taking the first QChar as the initial would give
        // half a character.
        QTest::newRow("whole character outside the basic range")
            << QString::fromUtf8("𝐀nand Rao") << QString::fromUtf8("𝐀R") << QString::fromUtf8("𝐀R");
    }
    void initials() {
        QFETCH(QString, name);
        QFETCH(QString, header);
        QFETCH(QString, directory);
        QCOMPARE(initialsOf(name, TitleSet::Header), header);
        QCOMPARE(initialsOf(name, TitleSet::Directory), directory);
    }

    void colourHash_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("empty is blue") << "" << 0;
        QTest::newRow("A") << "A" << 1;
        QTest::newRow("B") << "B" << 2;
        QTest::newRow("wraps past 2^32") << "Advocate Suresh Babu" << 3;
        QTest::newRow("K. Lakshmi") << "K. Lakshmi" << 2;
        QTest::newRow("Devanagari") << QString::fromUtf8("ऋषि") << 3;
        QTest::newRow("surrogate pair counts its first unit") << QString::fromUtf8("😀") << 5;
        // This differs from the row above only by the trailing A, yet moves the index from 5 to 4:
        // text after a surrogate pair still has to count.
        QTest::newRow("surrogate pair then more") << QString::fromUtf8("😀A") << 4;
    }
    void colourHash() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(avatarColourIndex(name), index);
    }

    void overlayCloses_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("backdrop click") << "backdrop";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "button";
    }
    void overlayCloses() {
        QFETCH(QString, how);
        auto* dialog = new OverlayDialog(m_host, 400);
        dialog->addTitleBar(QStringLiteral("Title"));
        QSignalSpy finished(dialog, &OverlayDialog::finished);
        dialog->open();
        QVERIFY(dialog->isVisible());
        // A child's geometry is in its parent's coordinates, so filling the host means exactly (0,
        // 0, 900, 640).
        QCOMPARE(dialog->geometry(), m_host->rect());
        if (how == QLatin1String("backdrop")) {
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            auto* close = dialog->findChild<QToolButton*>(QStringLiteral("dialogClose"));
            QVERIFY(close);
            close->click();
        }
        // Exactly one signal is expected: a close path that reported twice would fail here just
        // like one that stayed silent.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
    }

    void clickInsidePanelKeepsDialog() {
        auto* dialog = new OverlayDialog(m_host, 400);
        dialog->panelLayout()->addWidget(new QLabel(QStringLiteral("Body")));
        QSignalSpy finished(dialog, &OverlayDialog::finished);
        dialog->open();
        // QTest sends the event straight to the dialog, not to the child under the point, so the
        // dialog itself must tell panel from backdrop by position. The panel's geometry is read
        // after open(), once the layout has placed it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->panel()->geometry().center());
        QCOMPARE(finished.count(), 0);
        // Finishing by hand shows that the spy does hear this dialog, so the zero above is a real
        // result.
        dialog->finish(true);
        QCOMPARE(finished.count(), 1);
    }

    // "how" is either one of the words "escape" and "backdrop" or the object name of the button to
    // click. A row for another button needs no new branch in the test.
    void confirmAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << "confirmYes" << true;
        QTest::newRow("no") << "confirmNo" << false;
        QTest::newRow("escape is no") << "escape" << false;
        QTest::newRow("backdrop is no") << "backdrop" << false;
    }
    void confirmAnswers() {
        QFETCH(QString, how);
        QFETCH(bool, answer);
        // The callback holds this list by reference, so it may run only while this function is
        // active.
        QList<bool> answers;
        auto* dialog = ConfirmDialog::ask(m_host, QStringLiteral("Delete this client?"),
                                          [&](bool yes) { answers.append(yes); });
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                 QStringLiteral("Delete this client?"));
        if (how == QLatin1String("escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (how == QLatin1String("backdrop")) {
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        } else {
            dialog->findChild<QPushButton*>(how)->click();
        }
        // Comparing the whole list checks the number of calls along with the value: a second "no"
        // would give {false, false} and fail.
        QCOMPARE(answers, QList<bool>{answer});
    }

    void promptGivesText() {
        std::optional<QString> got;
        int calls = 0;
        auto* prompt = TextPrompt::ask(m_host, QStringLiteral("Rename"), QStringLiteral("Name"),
                                       QStringLiteral("old"), [&](std::optional<QString> text) {
                                           got = text;
                                           ++calls;
                                       });
        auto* input = prompt->findChild<QLineEdit*>(QStringLiteral("promptInput"));
        QCOMPARE(input->text(), QStringLiteral("old"));
        input->setText(QStringLiteral("new name"));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(calls, 1);
        QCOMPARE(got, std::optional<QString>(QStringLiteral("new name")));

        // The call counter is not reset, so Cancel has to bring it to 2. "got" still holds "new
        // name" at this point, and the empty optional below can therefore only come from the
        // second callback.
        prompt = TextPrompt::ask(m_host, QStringLiteral("Rename"), QStringLiteral("Name"), QString(),
                                 [&](std::optional<QString> text) {
                                     got = text;
                                     ++calls;
                                 });
        prompt->findChild<QPushButton*>(QStringLiteral("promptCancel"))->click();
        QCOMPARE(calls, 2);
        QVERIFY(!got.has_value());
    }

    void statusStrip() {
        StatusStrip strip;
        QSignalSpy opened(&strip, &StatusStrip::openRequested);
        QVERIFY(strip.isHidden());
        strip.showMessage(StatusStrip::Kind::Ok, QStringLiteral("Saved: /tmp/a.docx"),
                          QStringLiteral("/tmp/a.docx"));
        QCOMPARE(strip.property("kind").toString(), QStringLiteral("ok"));
        auto* open = strip.findChild<QPushButton*>(QStringLiteral("statusOpen"));
        // isHidden() reads the button's own state. isVisible() would also depend on whether the
        // strip around it is on screen.
        QVERIFY(!open->isHidden());
        open->click();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("/tmp/a.docx"));
        // No path is given this time, so the button must go away. The same button pointer is
        // checked again, which relies on the strip keeping one button across messages.
        strip.showMessage(StatusStrip::Kind::Err, QStringLiteral("Backup failed: disk full"));
        QCOMPARE(strip.property("kind").toString(), QStringLiteral("err"));
        QVERIFY(open->isHidden());
        QCOMPARE(strip.text(), QStringLiteral("Backup failed: disk full"));
        strip.clear();
        QVERIFY(strip.isHidden());
    }

private:
    QWidget* m_host = nullptr;
};

QTEST_MAIN(TestKit)
#include "tst_kit.moc"
