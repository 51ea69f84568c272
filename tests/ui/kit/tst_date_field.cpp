// The date field: what it takes as typed and what it stores, what it refuses
// and how it says so, what the record holds while someone is still typing, and
// the calendar under its button.
#include "format/dates.h"
#include "host/clock.h"
#include "ui/kit/date_field.h"
#include "ui/kit/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using casevane::ui::kit::DateField;

class TestDateField : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QWidget> m_window;
    DateField* m_field = nullptr;

    // A field on a shown window holding `iso`.
    DateField* fieldHolding(const QString& iso) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(420, 320);
        auto* layout = new QVBoxLayout(m_window.get());
        m_field = new DateField(QStringLiteral("hearingDate"), m_window.get());
        m_field->setIsoDate(iso);
        layout->addWidget(m_field);
        layout->addStretch(1);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get())) qWarning("window not exposed");
        return m_field;
    }
    static void retype(DateField* field, const QString& text) {
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }
    // Every value the field told the record: each is a stored date or "".
    static QStringList told(const QSignalSpy& spy) {
        QStringList values;
        for (const QList<QVariant>& call : spy) values.append(call.at(0).toString());
        return values;
    }
    static bool allStored(const QStringList& values) {
        return std::all_of(values.cbegin(), values.cend(),
                           [](const QString& v) { return v.isEmpty() || casevane::format::readDate(v); });
    }

private Q_SLOTS:
    void initTestCase() { casevane::ui::kit::applyStyle(*qobject_cast<QApplication*>(QCoreApplication::instance())); }
    void cleanup() {
        m_window.reset();
        casevane::Clock::reset();
    }

    void typedDateIsStoredAndShown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("shown");
        QTest::newRow("slashes") << "24/12/2026" << "2026-12-24" << "24 Dec 2026";
        QTest::newRow("dashes") << "24-12-2026" << "2026-12-24" << "24 Dec 2026";
        QTest::newRow("dots, short year") << "24.12.26" << "2026-12-24" << "24 Dec 2026";
        QTest::newRow("single digits") << "5/3/2026" << "2026-03-05" << "05 Mar 2026";
        QTest::newRow("month name") << "24 december 2026" << "2026-12-24" << "24 Dec 2026";
        QTest::newRow("Sept") << "3 Sept 2026" << "2026-09-03" << "03 Sep 2026";
        QTest::newRow("stored form") << "2026-12-24" << "2026-12-24" << "24 Dec 2026";
        QTest::newRow("blanks around") << "  24/12/2026  " << "2026-12-24" << "24 Dec 2026";
    }
    void typedDateIsStoredAndShown() {
        QFETCH(QString, typed);
        QFETCH(QString, iso);
        QFETCH(QString, shown);
        DateField* field = fieldHolding(QString());
        QSignalSpy spy(field, &DateField::dateEdited);
        retype(field, typed);
        QVERIFY(!spy.isEmpty());
        QCOMPARE(told(spy).last(), iso);
        QVERIFY(allStored(told(spy)));
        // Typed text stays as typed until the typing ends.
        QCOMPARE(field->text(), typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->isoDate(), iso);
        QCOMPARE(field->refusal(), QString());
        QCOMPARE(told(spy).last(), iso);
    }

    void refusedTextIsNeverStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("words") << "tomorrow";
        QTest::newRow("no such day") << "31/02/2026";
        QTest::newRow("month first") << "12/31/2026";
        QTest::newRow("month 13") << "24/13/2026";
        QTest::newRow("three-digit year") << "24/12/202";
        QTest::newRow("stored form, no such day") << "2026-02-30";
    }
    void refusedTextIsNeverStored() {
        QFETCH(QString, typed);
        DateField* field = fieldHolding(QStringLiteral("2026-03-05"));
        QCOMPARE(field->text(), QStringLiteral("05 Mar 2026"));
        QSignalSpy spy(field, &DateField::dateEdited);
        retype(field, typed);
        QVERIFY(allStored(told(spy)));
        QCOMPARE(field->isoDate(), QStringLiteral("2026-03-05"));
        if (!spy.isEmpty()) QCOMPARE(told(spy).last(), QStringLiteral("2026-03-05"));
        QCOMPARE(field->refusal(), QString());  // not while typing

        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("05 Mar 2026"));
        QCOMPARE(field->isoDate(), QStringLiteral("2026-03-05"));
        QCOMPARE(field->refusal(), DateField::kRefusal);
        QCOMPARE(field->property("invalid").toBool(), true);
        auto* message = m_window->findChild<QLabel*>(QStringLiteral("hearingDateMessage"));
        QVERIFY(message && message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("Not a date \u2014 type it as 24/12/2026 or 24 Dec 2026"));
        QVERIFY(allStored(told(spy)));

        // The next keystroke takes the refusal away.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, QStringLiteral(" "));
        QCOMPARE(field->refusal(), QString());
        QCOMPARE(field->property("invalid").toBool(), false);
    }

    // Saved at any moment, the record holds the date from before the typing
    // or a full reading of what the field shows, never a fragment.
    void recordHoldsTheDateBeforeWhileTextIsHalfTyped() {
        DateField* field = fieldHolding(QStringLiteral("2026-03-05"));
        QSignalSpy spy(field, &DateField::dateEdited);
        retype(field, QStringLiteral("24/12/2026"));
        QCOMPARE(field->isoDate(), QStringLiteral("2026-12-24"));
        for (int i = 0; i < 3; ++i) QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("24/12/2"));
        QCOMPARE(field->isoDate(), QStringLiteral("2026-03-05"));
        QCOMPARE(told(spy).last(), QStringLiteral("2026-03-05"));
        // A row filled again from the record keeps what is being typed.
        field->setIsoDate(field->isoDate());
        QCOMPARE(field->text(), QStringLiteral("24/12/2"));
        QTest::keyClicks(field, QStringLiteral("027"));
        QCOMPARE(field->isoDate(), QStringLiteral("2027-12-24"));
        QCOMPARE(told(spy).last(), QStringLiteral("2027-12-24"));
        QVERIFY(allStored(told(spy)));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("24 Dec 2027"));

        // Half typed and then left: the date from before comes back, and a
        // new edit starts from it.
        retype(field, QStringLiteral("1/1/"));
        QCOMPARE(field->isoDate(), QStringLiteral("2027-12-24"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("24 Dec 2027"));
        QCOMPARE(field->refusal(), DateField::kRefusal);
    }

    void blankMeansNoDate() {
        DateField* field = fieldHolding(QStringLiteral("2026-03-05"));
        QSignalSpy spy(field, &DateField::dateEdited);
        retype(field, QString());
        QCOMPARE(told(spy), QStringList{QString()});
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QString());
        QCOMPARE(field->isoDate(), QString());
        QCOMPARE(field->refusal(), QString());
        QCOMPARE(field->placeholderText(), QStringLiteral("DD/MM/YYYY"));
    }

    // Set from the record, the field tells nothing; a text kept from older
    // versions that is not a date shows as it is and stays until retyped.
    void settingTellsNothing() {
        DateField* field = fieldHolding(QString());
        QSignalSpy spy(field, &DateField::dateEdited);
        field->setIsoDate(QStringLiteral("2026-12-24"));
        QCOMPARE(field->text(), QStringLiteral("24 Dec 2026"));
        field->setIsoDate(QStringLiteral("next week"));
        QCOMPARE(field->text(), QStringLiteral("next week"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->isoDate(), QStringLiteral("next week"));
        QCOMPARE(field->refusal(), QString());
        QVERIFY(spy.isEmpty());
    }

    void calendarPickSetsTheDate() {
        casevane::Clock::pin(QDateTime(QDate(2026, 3, 10), QTime(6, 0), Qt::UTC));
        DateField* field = fieldHolding(QString());
        QSignalSpy spy(field, &DateField::dateEdited);
        auto* pick = m_window->findChild<QToolButton*>(QStringLiteral("hearingDatePick"));
        QVERIFY(pick && pick->isVisible());
        pick->click();
        QCalendarWidget* calendar = m_window->findChild<QCalendarWidget*>(QStringLiteral("hearingDateCalendar"));
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 10));  // today, for a field without a date
        calendar->setSelectedDate(QDate(2026, 4, 2));
        auto* days = calendar->findChild<QAbstractItemView*>();
        QVERIFY(days);
        QTest::keyClick(days, Qt::Key_Return);
        QCOMPARE(told(spy), QStringList{QStringLiteral("2026-04-02")});
        QCOMPARE(field->text(), QStringLiteral("02 Apr 2026"));
        QCOMPARE(field->isoDate(), QStringLiteral("2026-04-02"));
        QTRY_VERIFY(!calendar->isVisible());

        // Opened again, it starts on the field's date; Alt+Down opens it too.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 4, 2));
        calendar->window()->hide();

        // A field that cannot be changed offers no calendar.
        field->setReadOnly(true);
        QVERIFY(!pick->isVisible());
        QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(!calendar->isVisible());
    }

    // A long list draws its rows from one row that is never shown: a field
    // there paints its date and its button in place.
    void paintsWhileNeverShown() {
        DateField field(QStringLiteral("receiptDate"));
        field.setAttribute(Qt::WA_DontShowOnScreen);
        field.setIsoDate(QStringLiteral("2026-12-24"));
        field.resize(140, field.sizeHint().height());
        QPixmap picture(field.size());
        picture.fill(Qt::white);
        field.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage image = picture.toImage();
        const auto inked = [&image](const QRect& area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 200) ++count;
            return count;
        };
        auto* pick = field.findChild<QToolButton*>(QStringLiteral("receiptDatePick"));
        QVERIFY(pick);
        QVERIFY2(pick->x() > field.width() / 2 && pick->geometry().right() < field.width(),
                 qPrintable(QStringLiteral("button at %1").arg(pick->x())));
        QVERIFY(inked(pick->geometry().adjusted(3, 3, -3, -3)) > 0);              // the calendar icon
        QVERIFY(inked(QRect(8, 4, pick->x() - 12, field.height() - 8)) > 20);   // the date
    }

    void partsAreNamedAfterTheField() {
        DateField* field = fieldHolding(QString());
        QCOMPARE(field->objectName(), QStringLiteral("hearingDate"));
        field->setObjectName(QStringLiteral("paymentDate"));
        QVERIFY(m_window->findChild<QToolButton*>(QStringLiteral("paymentDatePick")));
        // Tab goes from field to field, past the button.
        QCOMPARE(m_window->findChild<QToolButton*>(QStringLiteral("paymentDatePick"))->focusPolicy(), Qt::NoFocus);
        // The longest date shown fits beside the button.
        field->setIsoDate(QStringLiteral("2026-05-24"));
        QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) <
                field->sizeHint().width() - field->findChild<QToolButton*>()->width());
    }
};

QTEST_MAIN(TestDateField)
#include "tst_date_field.moc"
