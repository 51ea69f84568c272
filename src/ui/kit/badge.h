#pragma once

#include "ui/kit/variant.h"

#include <QLabel>

namespace casevane::ui::kit {

// A small rounded pill of text; the tone picks its colours.
class Badge : public QLabel {
    Q_OBJECT
public:
    explicit Badge(const QString& text, Tone tone = Tone::Neutral, QWidget* parent = nullptr);
    void setTone(Tone tone);
};

}  // namespace casevane::ui::kit
