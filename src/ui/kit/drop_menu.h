#pragma once

#include <QFrame>

class QPushButton;
class QVBoxLayout;

namespace casevane::ui::kit {

// A small drop-down menu, drawn inside the window under its button. It closes when the mouse goes down anywhere outside it and its own
// button, and after an entry is chosen; so opening another menu closes this one.
class DropMenu : public QFrame {
    Q_OBJECT
public:
    DropMenu(QWidget* window, QWidget* anchor, const QString& objectName);

    QPushButton* addEntry(const QString& text, const QString& iconName, const QString& objectName);
    void toggle();
    void openMenu();
    void closeMenu();
    bool isOpen() const { return isVisible(); }

Q_SIGNALS:
    void chosen(const QString& entryObjectName);
    void openChanged(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool contains(QObject* object) const;

    QWidget* m_anchor;
    QVBoxLayout* m_layout;
};

}  // namespace casevane::ui::kit
