#pragma once

#include <QLabel>

namespace casevane::ui::kit {

// The centred grey text shown where a list has nothing to show.
class EmptyState : public QLabel {
    Q_OBJECT
public:
    explicit EmptyState(const QString& text, QWidget* parent = nullptr);
};

}  // namespace casevane::ui::kit
