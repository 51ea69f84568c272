#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace casevane::ui::kit {

// The one-line message strip of a screen: ok (green), err (red) or info (blue),
// with an optional "Open" button for a file the message names. A message too
// long for the line is cut off, unless the strip wraps.
class StatusStrip : public QFrame {
    Q_OBJECT
public:
    enum class Kind { Ok, Err, Info };

    explicit StatusStrip(QWidget* parent = nullptr);

    void showMessage(Kind kind, const QString& text, const QString& openPath = QString());
    // Lets a long message wrap onto further lines, breaking inside a long path
    // too, instead of cutting it off: for strips that report where files went.
    void setWrapping(bool wrapping);
    void clear();

    QString text() const;
    Kind kind() const { return m_kind; }

Q_SIGNALS:
    // The user pressed "Open" for this path.
    void openRequested(const QString& path);

private:
    QLabel* m_text;
    QPushButton* m_open;
    QString m_path;
    QString m_message;
    bool m_wrapping = false;
    Kind m_kind = Kind::Info;
};

}  // namespace casevane::ui::kit
