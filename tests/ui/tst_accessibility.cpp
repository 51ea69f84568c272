// What a screen reader meets on every page of the main view and in the directory
// editor: each field and card has a name (and a field its hint as description),
// and the Tab key walks the controls in the order they are laid out.
#include "shell_harness.h"
#include "ui/kit/card.h"
#include "ui/shell/page_ids.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>

using namespace casevane;

namespace {

QString readerText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

bool isField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

QString where(const QWidget* widget) {
    return widget->objectName() + QLatin1Char(' ') + QString::fromLatin1(widget->metaObject()->className());
}

// Fields and cards shown under root that a screen reader could not name.
QStringList nameless(QWidget* root) {
    QStringList found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        // A combo box's own line edit is read as the box.
        if (qobject_cast<QComboBox*>(widget->parentWidget())) continue;
        if ((isField(widget) || qobject_cast<ui::kit::Card*>(widget)) &&
            readerText(widget, QAccessible::Name).trimmed().isEmpty())
            found.append(where(widget));
    }
    return found;
}

// The controls Tab reaches under root, in the order it reaches them.
QList<QWidget*> tabWalk(QWidget* root) {
    QList<QWidget*> walk;
    QWidget* first = root;
    for (QWidget* w = root->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if (w == root) break;
        if (root->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            walk.append(w);
    }
    return walk;
}

// Where Tab goes against the reading order (rows from the top, each from the left).
QStringList outOfOrder(QWidget* root) {
    QStringList found;
    const QList<QWidget*> walk = tabWalk(root);
    for (qsizetype i = 1; i < walk.size(); ++i) {
        const QRect a(walk[i - 1]->mapTo(root, QPoint(0, 0)), walk[i - 1]->size());
        const QRect b(walk[i]->mapTo(root, QPoint(0, 0)), walk[i]->size());
        const bool sameRow = b.top() <= a.bottom() && a.top() <= b.bottom();
        const bool above = b.bottom() < a.top();
        if (above || (sameRow && b.left() < a.left()))
            found.append(where(walk[i - 1]) + QStringLiteral(" then ") + where(walk[i]));
    }
    return found;
}

// Opens the directory editor on a new record of that page; the open one.
QWidget* openNewRecord(test::ShellHarness& h, const QString& pageId) {
    h.shell.navigate(pageId);
    h.find<QAbstractButton>(QStringLiteral("newRecordButton"))->click();
    QApplication::processEvents();
    for (QWidget* editor : h.window.findChildren<QWidget*>(QStringLiteral("directoryEditor")))
        if (editor->isVisible()) return editor;
    return nullptr;
}

// Runs a check over every page of the main view and the directory editor of each
// kind; what it finds, each line led by where.
QStringList overEveryScreen(test::ShellHarness& h, const std::function<QStringList(QWidget*)>& check) {
    QStringList found;
    for (const QList<ui::PageInfo>* pages : {&ui::mainPages(), &ui::directoryPages()}) {
        for (const ui::PageInfo& page : *pages) {
            h.shell.navigate(page.id);
            QApplication::processEvents();
            for (const QString& item : check(h.shell.currentPageWidget()))
                found.append(page.id + QStringLiteral(": ") + item);
        }
    }
    for (const ui::PageInfo& page : ui::directoryPages()) {
        QWidget* editor = openNewRecord(h, page.id);
        if (!editor) {
            found.append(page.id + QStringLiteral(": no editor"));
            continue;
        }
        for (const QString& item : check(editor)) found.append(page.id + QStringLiteral(" editor: ") + item);
        editor->findChild<QAbstractButton*>(QStringLiteral("dialogClose"))->click();
    }
    return found;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyFieldAndCardHasAName() {
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start(1040, 760));
        const QStringList found = overEveryScreen(h, nameless);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A field is read by its label, then the hint under it; a card by its title,
    // then what else it shows, as it is now.
    void fieldsAndCardsReadAsShown() {
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start(1040, 760));
        h.shell.navigate(QStringLiteral("clients"));
        QApplication::processEvents();
        auto* card = h.find<ui::kit::Card>(QStringLiteral("card_cl1client001"));
        QVERIFY(card);
        QCOMPARE(readerText(card, QAccessible::Name), QStringLiteral("Sri K. Venkata Ramana"));
        QCOMPARE(readerText(card, QAccessible::Description), QStringLiteral("9848012345, ramana@example.in, 1 case"));
        QCOMPARE(readerText(h.find<QLineEdit>(QStringLiteral("directorySearch")), QAccessible::Name),
                 QStringLiteral("Search clients by name, mobile or email\u2026"));

        QWidget* editor = openNewRecord(h, QStringLiteral("parties"));
        QVERIFY(editor);
        QWidget* description = editor->findChild<QWidget*>(QStringLiteral("field_description"));
        QVERIFY(description);
        QCOMPARE(readerText(description, QAccessible::Name), QStringLiteral("Full description (used in documents)"));
        QCOMPARE(readerText(description, QAccessible::Description),
                 QStringLiteral("This exact text is inserted into the document when you pick this party for a role."));
    }

    void tabFollowsTheLayout() {
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start(1040, 760));
        const QStringList found = overEveryScreen(h, outOfOrder);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
