#pragma once

#include <QLabel>

namespace casevane::ui::kit {

// A rounded square with a line icon in it: the lead of page titles, key
// figures, court cards and search results.
class IconTile : public QLabel {
    Q_OBJECT
public:
    enum class Look {
        Soft,   // pale amber, amber icon
        Amber,  // amber, dark amber icon
        Grey,   // pale grey, grey icon
    };

    IconTile(const QString& iconName, int size, int iconSize, QWidget* parent = nullptr, Look look = Look::Soft);
};

}  // namespace casevane::ui::kit
