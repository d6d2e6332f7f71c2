#pragma once
// What the editors' trees share while an item is dragged: the effect shown,
// the auto-scroll near the edges, and the data a drag carries.
//
// A drag carries a private MIME type naming the tree the drag started in (the
// process and the tree's id: the address of the tree widget, unique among
// the trees alive in the process) and the dragged item's code. A drop target
// takes only drops from its own tree in its own process: data of another program, of another kind
// of tree or of another tree is refused. The source thus belongs to each drag,
// not to a process-wide handle.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

enum class TreeDropEffect { Copy, Move };

// Move while Shift is held, else copy (every drop moves all the same; only the
// cursor differs).
TreeDropEffect DragEffect(bool shiftHeld);

// One scroll step of a drag over a tree: within 10 pixels of the bottom edge one
// line down, else within 10 of the top one line up; within 10 of the left edge
// one column left, else within 10 of the right one right. Both may happen.
struct TreeAutoScroll {
    int vertical = 0;   // −1 up, +1 down
    int horizontal = 0; // −1 left, +1 right
    bool operator==(const TreeAutoScroll&) const = default;
};
TreeAutoScroll DragAutoScroll(const QRect& treeRect, const QPoint& cursor);

// The data of a drag from the structure tree.
extern const QString kStructureDragMimeType;
struct TreeDragPayload {
    int64_t processId = 0; // the process of the source tree
    uint64_t treeId = 0;
    uint32_t itemCode = 0;
    bool operator==(const TreeDragPayload&) const = default;
};
QByteArray EncodeTreeDrag(const TreeDragPayload& payload);
// Nothing for data that is not a whole payload.
std::optional<TreeDragPayload> DecodeTreeDrag(const QByteArray& data);
// The payload of a drag starting in this process's tree with the id.
TreeDragPayload MakeTreeDrag(uint64_t treeId, uint32_t itemCode);
// The item of a drop on this process's tree with the id, or nothing when the
// drop is refused.
std::optional<uint32_t> AcceptedDropItem(const QByteArray& data, uint64_t targetTreeId);
