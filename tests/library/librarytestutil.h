#pragma once
// Small helpers of the library tests: finding an item by its label and a
// one-line outline of a tree.
#include <QString>
#include <QStringList>

#include "library/librarytree.h"

namespace libtest {

// The first item with that label, depth first; null when none.
inline LibraryTreeItem* Find(LibraryTreeItem* parent, const QString& label)
{
    for (const auto& child : parent->children) {
        if (child->label == label)
            return child.get();
        if (LibraryTreeItem* found = Find(child.get(), label))
            return found;
    }
    return nullptr;
}

// "label:image" per item, children in brackets; with markExpanded a "+" after
// an expanded item.
inline QString Outline(const LibraryTreeItem* parent, bool markExpanded = false)
{
    QStringList parts;
    for (const auto& child : parent->children) {
        QString part = child->label + QLatin1Char(':') + QString::number(child->image);
        if (markExpanded && child->expanded)
            part += QLatin1Char('+');
        if (!child->children.empty())
            part += QLatin1Char('[') + Outline(child.get(), markExpanded) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace libtest
