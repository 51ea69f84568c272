#pragma once

#include <QFrame>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;

namespace casevane::ui::kit {

// A dialog drawn inside the window: a dimmed backdrop over the whole host widget
// with a white panel on it. Clicking the backdrop and pressing Escape do what the
// close button does (requestClose), so a dialog with unsaved edits can ask first.
// It deletes itself once finished.
class OverlayDialog : public QWidget {
    Q_OBJECT
public:
    enum class Placement { Centre, Top };

    OverlayDialog(QWidget* host, int panelWidth, Placement placement = Placement::Centre);

    QFrame* panel() const { return m_panel; }
    QVBoxLayout* panelLayout() const { return m_layout; }

    // A title row at the top of the panel with a close button on the right; the
    // returned layout takes further buttons (placed before the close button).
    QHBoxLayout* addTitleBar(const QString& title);
    // The title, then a grey suffix beside it and a small grey line after that
    // (each left out when empty).
    void setTitle(const QString& title, const QString& suffix = QString(), const QString& subtitle = QString());

    // Makes the panel that share of the host's height (at most the host less its
    // margins), for dialogs whose content scrolls inside them.
    void setPanelHeightShare(double share);

    // Shows the dialog above everything else in the host.
    void open();
    // The close button, the backdrop and Escape come here.
    void requestClose();
    // Ends the dialog: emits finished(saved) and deletes it.
    void finish(bool saved);

Q_SIGNALS:
    void finished(bool saved);

protected:
    // Decides what closing means; the default closes without saving.
    virtual void onCloseRequested();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* m_host;
    QFrame* m_panel;
    QVBoxLayout* m_layout;
    QSpacerItem* m_topGap;
    QLabel* m_title = nullptr;
    QLabel* m_titleSuffix = nullptr;
    QLabel* m_subtitle = nullptr;
    double m_heightShare = 0;
    Placement m_placement;
    int m_panelWidth = 0;
    bool m_finished = false;
};

}  // namespace casevane::ui::kit
