/*
 * Keeps typed text readable as an amount through a validator, turns each user edit into an
 * amountEdited value, and formats the amounts that code sets.
 */
#include "ui/billing/amount_field.h"

#include "format/money.h"

#include <QValidator>

#include <algorithm>

namespace casevane::ui {

namespace {

// Lets through only text that reads as an amount; a text still being typed
// ("₹", "Rs") is intermediate.
class AmountValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        if (format::readAmount(input)) return Acceptable;
        // A beginning of "Rs." may stand while typing: " r" trims to "r" and is let through, as is
        // blank text.
        const QString trimmed = input.trimmed();
        if (QStringLiteral("Rs.").startsWith(trimmed, Qt::CaseInsensitive)) return Intermediate;
        return Invalid;
    }
};

}  // namespace

AmountField::AmountField(const QString& objectName, QWidget* parent) : QLineEdit(parent) {
    setObjectName(objectName);
    setValidator(new AmountValidator(this));
    setPlaceholderText(QStringLiteral("Amount"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, [this] { Q_EMIT amountEdited(amount()); });
}

double AmountField::amount() const { return format::readAmount(text()).value_or(0.0); }

void AmountField::setAmount(double amount) {
    const double value = format::roundToPaise(std::max(0.0, amount));
    // Blankness is decided after clamping and rounding: -5 becomes 0, so the field shows empty
    // when m_blankWhenZero is set.
    setText(m_blankWhenZero && format::toPaise(value) == 0 ? QString() : format::plainNumber(value));
}

}  // namespace casevane::ui
