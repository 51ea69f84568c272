#pragma once

#include "ui/kit/editor_dialog.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QTextEdit;
class QTimer;

namespace casevane::ui {

// The page editor of the user's own templates: a name and a category, a
// formatting toolbar, chips that insert {field} tags, and the page itself. What
// is on the page is saved as a template, printed, or exported as a one-off
// Word document.
//
// Every edit restarts a short timer that keeps a draft in the preferences, so a
// page survives the program ending unexpectedly; closing (after the question,
// when there are edits) and saving remove it. A draft found at the start is
// offered back in a banner.
//
// Ends with finished(saved): whether a template was saved.
class Composer : public kit::EditorDialog {
    Q_OBJECT
public:
    // `templateId` names the user template edited (empty for a new page); the
    // given page and title, when not empty, stand in for the template's own.
    Composer(QWidget* host, const QString& templateId = QString(), const QString& startHtml = QString(),
             const QString& startTitle = QString());

    static inline const QString kCloseQuestion =
        QStringLiteral("You have unsaved work in this editor. Discard it and close?");
    static constexpr int kDraftDelayMs = 500;

    // The page as it would be saved: sanitised HTML.
    QString pageHtml() const;
    bool isDirty() const { return m_dirty; }

    void saveAsTemplate();
    void print();
    void exportDocx();
    void restoreDraft();
    // Selects the category, adding it to the list when it is not one of the five.
    void showCategory(const QString& category);
    void discardDraft();
    // Inserts "{name}" at the caret.
    void insertField(const QString& name);

protected:
    bool hasUnsavedChanges() const override { return m_dirty; }
    QString closeQuestion() const override { return m_dirty ? kCloseQuestion : QString(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildFieldChips();
    void edited();
    void writeDraft();
    void removeDraft();
    void setHeading(int level);
    void setAlignment(Qt::Alignment alignment);
    void toggleList(int style);
    void applySize(int legacySize);

    QString m_templateId;
    QString m_draftKey;
    bool m_dirty = false;
    bool m_loading = true;
    QLineEdit* m_name;
    QComboBox* m_category;
    QFrame* m_banner;
    QTextEdit* m_page;
    QTimer* m_draftTimer;
};

}  // namespace casevane::ui
