#pragma once

#include "ui/kit/avatar_rules.h"

#include <QWidget>

namespace casevane::ui::kit {

// A round initials avatar. The list form takes its colour from the name's hash;
// the header's profile avatar is always amber.
class Avatar : public QWidget {
    Q_OBJECT
public:
    explicit Avatar(int diameter, TitleSet titles, QWidget* parent = nullptr);

    void setName(const QString& name);
    // A fixed colour instead of the hash (the header's amber avatar).
    void setFixedColour(const QColor& colour);

    QString initials() const { return m_initials; }
    QColor colour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_diameter;
    TitleSet m_titles;
    QString m_name;
    QString m_initials = QStringLiteral("?");
    QColor m_fixed;
};

}  // namespace casevane::ui::kit
