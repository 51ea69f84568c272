#pragma once

#include "ui/kit/editor_dialog.h"
#include "ui/shell/page.h"

class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace casevane::ui {

class Composer;

// How the template manager opens: on the list of templates, or building a new one.
enum class TemplateManagerMode { List, Build };

// The Document Templates dialog: the user's own templates beside the built-ins,
// searchable and filtered by category, and the add view that uploads a Word
// file or starts a blank page. Editing and composing happen in the composer,
// opened over it. Ends with finished(changed): whether any template was saved
// or deleted while it was open.
class TemplateManager : public kit::EditorDialog {
    Q_OBJECT
public:
    TemplateManager(QWidget* host, TemplateManagerMode mode);

    void showList();
    void showAdd();
    void setSearch(const QString& text);
    void setFilter(const QString& category);
    // Takes in a chosen file: refused unless it is a .docx, else converted on
    // the host worker and opened in the composer.
    void upload(const QString& path);
    void startBlank();
    void edit(const QString& templateId);
    void remove(const QString& templateId);

    bool changed() const { return m_changed; }
    Composer* composer() const { return m_composer; }

protected:
    void onCloseRequested() override;

private:
    void refresh();
    void openComposer(const QString& templateId, const QString& html, const QString& title);
    void setBusy(bool busy);
    void showError(const QString& text);

    QStackedWidget* m_views;
    QWidget* m_listView;
    QWidget* m_addView;
    QLineEdit* m_search;
    QVBoxLayout* m_listBody;
    QWidget* m_listContent = nullptr;
    QString m_filter;
    bool m_changed = false;
    bool m_busy = false;
    Composer* m_composer = nullptr;
};

// Opens the dialog over the window.
void openTemplateManager(ShellContext& context, TemplateManagerMode mode);

}  // namespace casevane::ui
