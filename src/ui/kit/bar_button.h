#pragma once

#include <QToolButton>

namespace casevane::ui::kit {

// A button of a dark bar such as the header: its icon, its label when there is
// room for it, and, on a button that opens a menu, a small down arrow close
// after the label. Whatever it shows is centred with equal padding on both sides
// (Qt's own tool button leaves two blanks after its label, so a highlighted
// button looked off-centre). The label stays the button's text, and so its name
// for screen readers, while only the icon shows.
class BarButton : public QToolButton {
    Q_OBJECT
public:
    BarButton(const QString& text, QWidget* parent = nullptr);

    // Shows the label beside the icon, or the icon alone.
    void setLabelShown(bool shown);
    bool isLabelShown() const { return toolButtonStyle() != Qt::ToolButtonIconOnly; }
    // The down arrow of a button that opens a menu.
    void setMenuArrow(bool arrow);
    bool hasMenuArrow() const { return m_arrow; }
    // Less padding and a smaller icon where the bar is short of room.
    void setCompact(bool compact);

    // Where the icon, the label and the arrow are drawn (empty for what is not shown).
    struct Parts {
        QRect icon;
        QRect label;
        QRect arrow;
    };
    Parts parts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int contentWidth() const;
    int padding() const;
    bool labelDrawn() const { return isLabelShown() && !text().isEmpty(); }

    bool m_arrow = false;
    bool m_compact = false;
};

}  // namespace casevane::ui::kit
