#pragma once
// The library window as a user works it: an item of the tree found by its
// label, its folders opened, and a double click on it.
#include <gtest/gtest.h>

#include <QList>
#include <QTest>
#include <QTreeWidgetItem>

#include "library/ui/dragdroptree.h"
#include "library/ui/treescenaries.h"

namespace libraryclicks {

// The labels of the tree's top level, in order.
inline QStringList TopLabels(CTreeScenaries& window)
{
    QStringList labels;
    if (CDragDropTreeCtrl2* tree = window.Tree())
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            labels << tree->topLevelItem(row)->text(0);
    return labels;
}

// Double-clicks the one item with exactly this label (anywhere in the tree).
inline void DoubleClickItem(CTreeScenaries& window, const QString& label)
{
    CDragDropTreeCtrl2* tree = window.Tree();
    ASSERT_TRUE(tree);
    const QList<QTreeWidgetItem*> found = tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << label.toStdString();
    for (QTreeWidgetItem* parent = found.front()->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree->scrollToItem(found.front());
    const QPoint at = tree->visualItemRect(found.front()).center();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

} // namespace libraryclicks
