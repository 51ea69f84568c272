#pragma once

#include <QLabel>

namespace casevane::ui::kit {

// A small rounded pill of text. The tone picks its colours in the style sheet:
// "neutral", "blue", "amber", "green", "red", "purple".
class Badge : public QLabel {
    Q_OBJECT
public:
    explicit Badge(const QString& text, const QString& tone = QStringLiteral("neutral"),
                   QWidget* parent = nullptr);
    void setTone(const QString& tone);
};

}  // namespace casevane::ui::kit
