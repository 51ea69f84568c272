/*
 * Fills a new combo box once from the store's records, so cases added later do not appear in it.
 */
#include "ui/shell/case_choice.h"

#include "practice/task_edits.h"
#include "store/store.h"

#include <QComboBox>

namespace casevane::ui {

QComboBox* makeCaseChoice(const store::Store& store, const QString& objectName) {
    // Created without a parent, so the caller must place it.
    auto* choice = new QComboBox;
    choice->setObjectName(objectName);
    choice->addItem(QStringLiteral("\u2014 choose a case \u2014"), QString());
    for (const store::Case& c : store.recordSet().cases) choice->addItem(practice::taskCaseName(c), c.id);
    return choice;
}

}  // namespace casevane::ui
