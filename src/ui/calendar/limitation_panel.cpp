/*
 * Shows when a limitation period ends and how much time is left. Each change of the start date,
 * the proceeding or the custom days runs recalculate(), which hands the raw inputs to
 * practice::limitationResult() and shows or hides the result box by what comes back. The date
 * arithmetic and the texts come from there; the panel only lays them out and picks the colour.
 */
#include "ui/calendar/limitation_panel.h"

#include "practice/limitation.h"
#include "ui/kit/date_field.h"
#include "ui/kit/theme.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

// Turns the tone into the value of the "tone" property on the result box. Safe leaves the switch
// and ends as green.
QString toneName(practice::LimitationTone tone) {
    switch (tone) {
    case practice::LimitationTone::Expired: return QStringLiteral("red");
    case practice::LimitationTone::Soon: return QStringLiteral("amber");
    case practice::LimitationTone::Safe: break;
    }
    return QStringLiteral("green");
}

}  // namespace

LimitationPanel::LimitationPanel(const QDate& today, QWidget* parent) : QWidget(parent), m_today(today) {
    setObjectName(QStringLiteral("limitationPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setVerticalSpacing(6);
    m_start = new kit::DateField(QStringLiteral("limitationStart"));
    m_start->setAccessibleName(QStringLiteral("Starting date"));
    form->addRow(QStringLiteral("Cause of action / starting date"), m_start);
    m_period = new QComboBox;
    m_period->setObjectName(QStringLiteral("limitationPeriod"));
    // The width follows the 20 characters set below instead of the longest label, so long
    // proceeding names do not widen the card.
    m_period->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_period->setMinimumContentsLength(20);
    // Items keep the order of limitationPeriods(), because the index of the selected item is used
    // to look the period up again. Sorting the items or adding an extra one would pair labels with
    // the wrong periods.
    for (const practice::LimitationPeriod& p : practice::limitationPeriods()) m_period->addItem(p.label);
    form->addRow(QStringLiteral("Type of proceeding"), m_period);
    m_customDays = new QLineEdit;
    m_customDays->setObjectName(QStringLiteral("limitationDays"));
    m_customDays->setPlaceholderText(QStringLiteral("Number of days"));
    // Stays hidden until a period marked custom is selected; the handler below switches it.
    m_customDays->hide();
    form->addRow(m_customDays);
    layout->addLayout(form);

    m_result = new QFrame;
    m_result->setObjectName(QStringLiteral("limitationResult"));
    m_result->setProperty("limitationResult", true);
    auto* box = new QVBoxLayout(m_result);
    box->setSpacing(2);
    auto* caption = new QLabel(QStringLiteral("Limitation expires on"));
    caption->setProperty("small", true);
    box->addWidget(caption);
    m_expiry = new QLabel;
    m_expiry->setObjectName(QStringLiteral("limitationExpiry"));
    m_expiry->setProperty("figureValue", true);
    box->addWidget(m_expiry);
    m_remaining = new QLabel;
    m_remaining->setObjectName(QStringLiteral("limitationRemaining"));
    box->addWidget(m_remaining);
    // Hidden until the inputs give a first result, so the caption never stands over empty labels.
    m_result->hide();
    layout->addWidget(m_result);

    auto* note = new QLabel(practice::limitationNote());
    note->setObjectName(QStringLiteral("limitationNote"));
    note->setWordWrap(true);
    note->setProperty("muted", true);
    note->setProperty("small", true);
    layout->addWidget(note);

    // Whenever the field shows another text: a date typed or picked, or set.
    connect(m_start, &QLineEdit::textChanged, this, &LimitationPanel::recalculate);
    connect(m_customDays, &QLineEdit::textChanged, this, &LimitationPanel::recalculate);
    connect(m_period, &QComboBox::currentIndexChanged, this, [this](int index) {
        // value() answers an index out of range, such as -1 for no selection, with a
        // default-constructed period where at() would assert.
        m_customDays->setVisible(practice::limitationPeriods().value(index).custom);
        // Showing or hiding the field changes no text, so the new period needs its own call.
        recalculate();
    });
}

// The custom days are passed whatever the period. Without a result the box is hidden and its old
// texts are left in place unseen; the next result overwrites them before the function returns.
void LimitationPanel::recalculate() {
    const auto result =
        practice::limitationResult(m_start->shownDate(), m_period->currentIndex(), m_customDays->text(), m_today);
    m_result->setVisible(result.has_value());
    if (!result) return;
    m_expiry->setText(result->expiryText);
    m_remaining->setText(result->remainingText);
    // Set on the frame, not the labels, so one property covers the whole box. In Qt, changing a
    // property does not by itself restyle a widget that is already styled.
    kit::setStyleProperty(m_result, "tone", toneName(result->tone));
}

}  // namespace casevane::ui
