/*
 * Packs a dragged tree item into bytes and, on a drop, gives its code back only to the tree it
 * came from. MakeTreeDrag and EncodeTreeDrag serve the source, AcceptedDropItem the target; cursor
 * effect and edge scrolling are worked out separately.
 */
#include "editor/treedrag.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

const QString kStructureDragMimeType = QStringLiteral("application/x-tervik-structure-item");

namespace {
constexpr quint32 kPayloadMark = 0x54565244; // "TVRD"
constexpr int kEdge = 10;
} // namespace

TreeDropEffect DragEffect(bool shiftHeld) { return shiftHeld ? TreeDropEffect::Move : TreeDropEffect::Copy; }

TreeAutoScroll DragAutoScroll(const QRect& treeRect, const QPoint& cursor)
{
    TreeAutoScroll scroll;
    // One past the last pixel row, unlike QRect::bottom(). For a tree 100 high at y 0, scrolling
    // down starts at 90.
    const int bottom = treeRect.y() + treeRect.height();
    const int right = treeRect.x() + treeRect.width();
    if (cursor.y() >= bottom - kEdge)
        scroll.vertical = 1;
    else if (cursor.y() <= treeRect.y() + kEdge)
        scroll.vertical = -1;
    if (cursor.x() <= treeRect.x() + kEdge)
        scroll.horizontal = -1;
    else if (cursor.x() >= right - kEdge)
        scroll.horizontal = 1;
    return scroll;
}

QByteArray EncodeTreeDrag(const TreeDragPayload& payload)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Order and widths are the format; DecodeTreeDrag must read the same sequence.
    out << kPayloadMark << qint64(payload.processId) << quint64(payload.treeId) << quint32(payload.itemCode);
    return data;
}

std::optional<TreeDragPayload> DecodeTreeDrag(const QByteArray& data)
{
    QDataStream in(data);
    quint32 mark = 0;
    qint64 processId = 0;
    quint64 treeId = 0;
    quint32 code = 0;
    in >> mark >> processId >> treeId >> code;
    // Short data fails the stream status, and extra bytes fail atEnd().
    if (in.status() != QDataStream::Ok || mark != kPayloadMark || !in.atEnd())
        return std::nullopt;
    return TreeDragPayload{processId, treeId, code};
}

std::optional<uint32_t> AcceptedDropItem(const QByteArray& data, uint64_t targetTreeId)
{
    const std::optional<TreeDragPayload> payload = DecodeTreeDrag(data);
    if (!payload || payload->processId != QCoreApplication::applicationPid() || payload->treeId != targetTreeId)
        return std::nullopt;
    return payload->itemCode;
}

TreeDragPayload MakeTreeDrag(uint64_t treeId, uint32_t itemCode)
{
    return {QCoreApplication::applicationPid(), treeId, itemCode};
}
