#pragma once

#include <QLineEdit>

namespace casevane::ui {

// A field for an amount of rupees. It takes what format::readAmount reads
// ("1,500.50", "1500.5", "₹ 1500.50") and refuses any keystroke that would make
// the text something else, so an amount can never become negative or not a
// number. amount() is the text read, rounded to paise; 0 while blank.
class AmountField : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountField(const QString& objectName, QWidget* parent = nullptr);

    double amount() const;
    // Shows the amount as typed numbers are shown (1500.5); 0 shows empty when
    // the field is one that leaves a zero blank.
    void setAmount(double amount);
    void setBlankWhenZero(bool blank) { m_blankWhenZero = blank; }

Q_SIGNALS:
    // The user changed the amount (not emitted by setAmount).
    void amountEdited(double amount);

private:
    bool m_blankWhenZero = false;
};

}  // namespace casevane::ui
