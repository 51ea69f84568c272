#pragma once

#include "ui/shell/page.h"

#include <QHash>

#include <functional>

namespace casevane::ui {

// Makes a page. It reads the store as it is built.
using PageFactory = std::function<Page*(ShellContext& context, QWidget* parent)>;

// Page id → the factory of that page.
class PageRegistry {
public:
    void add(const QString& pageId, PageFactory factory);
    bool contains(const QString& pageId) const { return m_factories.contains(pageId); }
    // The page, or nullptr for an id nobody registered.
    Page* make(const QString& pageId, ShellContext& context, QWidget* parent) const;

private:
    QHash<QString, PageFactory> m_factories;
};

// Every page of the main view (pages.cpp, the one list of them).
const PageRegistry& pageRegistry();

}  // namespace casevane::ui
