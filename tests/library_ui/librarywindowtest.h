#pragma once
// Shared steps of the library window's tests: opening the window shown and
// exposed, and selecting a tree item by its label.
#include <gtest/gtest.h>

#include <QList>
#include <QTest>
#include <QTreeWidgetItem>
#include <memory>

#include "library/ui/dragdroptree.h"
#include "library/ui/treescenaries.h"

namespace libwindowtest {

inline std::unique_ptr<CTreeScenaries> OpenWindow(LibraryWindowMode mode, bool guide = false)
{
    auto window = std::make_unique<CTreeScenaries>(mode, guide, nullptr);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// Makes the one item with exactly this label (anywhere in the tree) current.
inline void SelectItem(CTreeScenaries& window, const QString& label)
{
    CDragDropTreeCtrl2* tree = window.Tree();
    ASSERT_TRUE(tree);
    const QList<QTreeWidgetItem*> found = tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << label.toStdString();
    tree->setCurrentItem(found.front());
}

} // namespace libwindowtest
