// Every page of the main view, with the header, at the window's least size and at
// the usual ones: no two texts drawn over each other, no text cut by the box it
// sits in, and no text that needs more lines than its label has room for.
#include "shell_harness.h"
#include "ui/kit/clamped_text.h"
#include "ui/kit/overlay_dialog.h"
#include "ui/shell/page_ids.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace casevane;

namespace {

// A widget that draws a text or a picture of its own: a label or a clamped paragraph.
bool drawsText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    if (const auto* clamped = qobject_cast<const ui::kit::ClampedText*>(widget))
        return !clamped->text().isEmpty();
    return false;
}

QString describe(const QWidget* widget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* clamped = qobject_cast<const ui::kit::ClampedText*>(widget))
        text = clamped->text();
    QStringList chain;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            chain.prepend(w->objectName());
    return chain.join(QLatin1Char('/')) + QStringLiteral(" \"") + text.left(40) + QLatin1Char('"');
}

bool isScrollViewport(const QWidget* widget) {
    const auto* area = widget->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget;
}

// Where a text is drawn: its rectangle in the coordinates of the scrolling view
// it lies in (or the window, or the in-window dialog), cut by every box it is inside on the way. A scroll
// view's edge does not count: what it hides is scrolled away, not cut.
struct Placed {
    QWidget* widget = nullptr;
    QWidget* root = nullptr;
    QRect rect;
    QWidget* cutBy = nullptr;  // the box that cuts part of it away, if any
};

Placed place(QWidget* widget) {
    Placed placed{widget, widget->window(), widget->rect(), nullptr};
    for (QWidget* w = widget; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        // A dialog drawn in the window lies over the page: its texts are compared among themselves.
        if (qobject_cast<ui::kit::OverlayDialog*>(w)) {
            placed.root = w;
            break;
        }
        QWidget* parent = w->parentWidget();
        placed.rect.translate(w->pos());
        placed.root = parent;
        if (isScrollViewport(parent)) break;
        const QRect inside = placed.rect & parent->rect();
        if (inside != placed.rect && !placed.cutBy) placed.cutBy = parent;
        placed.rect = inside;
    }
    return placed;
}

// Lines a text needs beyond those it has room for, as a message; empty when it fits.
QString overflow(const QWidget* widget) {
    if (const auto* clamped = qobject_cast<const ui::kit::ClampedText*>(widget)) {
        const int needed = clamped->heightForWidth(clamped->width());
        if (needed > clamped->height())
            return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(clamped->height());
        return {};
    }
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label || label->text().isEmpty()) return {};
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            return QStringLiteral("needs %1 px of height at its width %2, has %3")
                .arg(needed)
                .arg(label->width())
                .arg(label->height());
        return {};
    }
    // One line: it must have the height of a line and the width of its text.
    const QSize needed = label->minimumSizeHint();
    if (label->width() < needed.width() || label->height() < needed.height())
        return QStringLiteral("needs %1 x %2, has %3 x %4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(label->width())
            .arg(label->height());
    return {};
}

// Everything wrong with the texts shown in the window now, one line each.
QStringList faults(QWidget* window) {
    QList<Placed> shown;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !drawsText(widget)) continue;
        const Placed placed = place(widget);
        if (placed.rect.isEmpty()) continue;  // scrolled away or folded to nothing
        shown.append(placed);
    }
    QStringList found;
    for (const Placed& placed : std::as_const(shown)) {
        if (placed.cutBy)
            found.append(QStringLiteral("cut by %1: %2")
                             .arg(placed.cutBy->objectName().isEmpty()
                                      ? QString::fromLatin1(placed.cutBy->metaObject()->className())
                                      : placed.cutBy->objectName(),
                                  describe(placed.widget)));
        const QString more = overflow(placed.widget);
        if (!more.isEmpty()) found.append(describe(placed.widget) + QStringLiteral(" ") + more);
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const Placed& a = shown[i];
            const Placed& b = shown[j];
            if (a.root != b.root || !a.rect.intersects(b.rect)) continue;
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
            found.append(QStringLiteral("overlap: %1 and %2").arg(describe(a.widget), describe(b.widget)));
        }
    }
    return found;
}

void settle() {
    // Layouts and the card batches arrive as posted events, some posting more.
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

}  // namespace

class TestLayoutFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textsFitOnEveryPage_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("least 880 x 600") << QSize(880, 600);
        QTest::newRow("1040 x 760") << QSize(1040, 760);
        QTest::newRow("1280 x 800") << QSize(1280, 800);
        QTest::newRow("1600 x 900") << QSize(1600, 900);
    }
    void textsFitOnEveryPage() {
        QFETCH(QSize, size);
        test::ShellHarness h;
        h.useFixture();
        QVERIFY(h.start(size.width(), size.height()));
        QCOMPARE(h.window.size(), size);
        // Whatever the real date, the window checked is the one of the day the
        // harness pins: a date line with the longest weekday name, and a month
        // that fills six weeks of the calendar.
        QCOMPARE(h.find<QLabel>(QStringLiteral("todayDate"))->text(), QStringLiteral("Wednesday, 26 August 2026"));
        QStringList found;
        for (const QList<ui::PageInfo>* pages : {&ui::mainPages(), &ui::directoryPages()}) {
            for (const ui::PageInfo& page : *pages) {
                h.shell.navigate(page.id);
                settle();
                for (const QString& fault : faults(&h.window)) found.append(page.id + QStringLiteral(": ") + fault);
            }
        }
        // The header's menus and the search palette, over the last page.
        for (const QString& menu : {QStringLiteral("mastersButton"), QStringLiteral("templatesButton")}) {
            h.find<QAbstractButton>(menu)->click();
            settle();
            for (const QString& fault : faults(&h.window)) found.append(menu + QStringLiteral(": ") + fault);
            h.find<QAbstractButton>(menu)->click();
        }
        h.shell.openSearch();
        h.find<QLineEdit>(QStringLiteral("paletteInput"))->setText(QStringLiteral("a"));
        settle();
        QVERIFY(h.find<QWidget>(QStringLiteral("result_0"))->isVisible());
        for (const QString& fault : faults(&h.window)) found.append(QStringLiteral("palette: ") + fault);
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The checks themselves catch what they are for: a wrapped text squeezed into
    // one line's height, and two labels laid over each other.
    void checksCatchAFault() {
        QWidget window;
        window.resize(300, 200);
        auto* squeezed = new QLabel(QStringLiteral("A description long enough to wrap onto three lines here"), &window);
        squeezed->setObjectName(QStringLiteral("squeezed"));
        squeezed->setWordWrap(true);
        squeezed->setGeometry(0, 0, 120, squeezed->fontMetrics().height());
        auto* under = new QLabel(QStringLiteral("Phone"), &window);
        under->setObjectName(QStringLiteral("under"));
        under->setGeometry(0, squeezed->fontMetrics().height() / 2, 120, squeezed->fontMetrics().height());
        window.show();
        const QString found = faults(&window).join(QLatin1Char('\n'));
        QVERIFY2(found.contains(QStringLiteral("squeezed \"A description")) && found.contains(QStringLiteral("needs")),
                 qPrintable(found));
        QVERIFY2(found.contains(QStringLiteral("overlap")), qPrintable(found));
    }
};

QTEST_MAIN(TestLayoutFit)
#include "tst_layout_fit.moc"
