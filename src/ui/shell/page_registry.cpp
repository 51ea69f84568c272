/*
 * Stores page factories by id and runs the matching one on request; adding an id again replaces
 * its earlier factory.
 */
#include "ui/shell/page_registry.h"

namespace casevane::ui {

void PageRegistry::add(const QString& pageId, PageFactory factory) { m_factories.insert(pageId, std::move(factory)); }

Page* PageRegistry::make(const QString& pageId, ShellContext& context, QWidget* parent) const {
    const auto it = m_factories.constFind(pageId);
    return it == m_factories.cend() ? nullptr : (*it)(context, parent);
}

}  // namespace casevane::ui
