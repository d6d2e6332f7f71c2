#include "library/sharedlibrary.h"

#include <QHash>
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <new>

#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

namespace {

int32_t KindOf(int32_t image)
{
    const int32_t shown = NormalizedLibraryImage(image);
    return shown == LibraryImageOpenFolder ? int32_t(LibraryImageFolder) : shown;
}

QString KeyOf(const LibraryFileItem& item)
{
    return QString::number(KindOf(item.image)) + QLatin1Char('\n') + item.label + QLatin1Char('\n') + item.folder;
}

bool SameItem(const LibraryFileItem& a, const LibraryFileItem& b)
{
    return a.label == b.label && a.aux == b.aux && a.folder == b.folder && KindOf(a.image) == KindOf(b.image)
        && SameLibraryContent(a.children, b.children);
}

int32_t MaxId(const std::vector<LibraryFileItem>& level)
{
    int32_t most = 0;
    for (const LibraryFileItem& item : level)
        most = std::max({most, item.id, MaxId(item.children)});
    return most;
}

// A tree laid flat: each item with its parent (-1: the top level) and its
// children, in the order read (a parent before its children).
struct Flat {
    struct Node {
        const LibraryFileItem* item = nullptr;
        int parent = -1;
        std::vector<int> children;
    };
    std::vector<Node> nodes;
    std::vector<int> top;

    explicit Flat(const std::vector<LibraryFileItem>& level) { Add(level, -1); }
    void Add(const std::vector<LibraryFileItem>& level, int parent)
    {
        for (const LibraryFileItem& item : level) {
            const int at = int(nodes.size());
            nodes.push_back({&item, parent, {}});
            (parent < 0 ? top : nodes[size_t(parent)].children).push_back(at);
            Add(item.children, at);
        }
    }
    const std::vector<int>& ChildrenOf(int parent) const
    {
        return parent < 0 ? top : nodes[size_t(parent)].children;
    }
    bool IsFolder(int n) const { return KindOf(nodes[size_t(n)].item->image) == LibraryImageFolder; }
    const QString& Label(int n) const { return nodes[size_t(n)].item->label; }
    // Whether `n` is `ancestor` or lies below it (-1: the top, above all).
    bool Within(int n, int ancestor) const
    {
        for (; n >= 0; n = nodes[size_t(n)].parent) {
            if (n == ancestor)
                return true;
        }
        return ancestor < 0;
    }
};

// Which item of one side each item of the other is. The file gives an item no
// lasting identity, so:
// - a template or binder is known by its kind, label and folder text (which
//   name its file), wherever it stands: the n-th of equal ones in the tree read
//   top to bottom is the n-th on the other side;
// - a folder by its label below the folder its parent is (folders of equal
//   label beside it counted in order); else, renamed or moved, by the
//   templates it holds: the folder holding most of them (ties: one of its
//   label, then one below its parent's match, then the one holding fewest
//   others); else by its label alone, when one folder on each side bears it.
//   A folder none of these knows has no match: its place says nothing of
//   which folder it is (a folder removed and another added there are two
//   changes). Each way is tried on every folder not yet known before the
//   next, and the first again after any finds one.
struct Match {
    std::vector<int> there; // per item of `from`, the item of `to` (-1: none)
    std::vector<int> back;  // per item of `to`, the item of `from` (-1: none)
};

Match MatchItems(const Flat& from, const Flat& to)
{
    Match match;
    match.there.assign(from.nodes.size(), -1);
    match.back.assign(to.nodes.size(), -1);
    auto pair = [&](int f, int t) {
        match.there[size_t(f)] = t;
        match.back[size_t(t)] = f;
    };
    // Templates and binders.
    QHash<QString, std::vector<int>> items;
    for (int t = 0; t < int(to.nodes.size()); ++t) {
        if (!to.IsFolder(t))
            items[KeyOf(*to.nodes[size_t(t)].item)].push_back(t);
    }
    QHash<QString, size_t> used;
    for (int f = 0; f < int(from.nodes.size()); ++f) {
        if (from.IsFolder(f))
            continue;
        const QString key = KeyOf(*from.nodes[size_t(f)].item);
        const auto it = items.constFind(key);
        size_t& n = used[key];
        if (it != items.constEnd() && n < it->size())
            pair(f, (*it)[n++]);
    }
    // The templates below each folder.
    auto leavesOf = [](const Flat& flat, int folder) {
        std::vector<int> leaves;
        for (int n = folder + 1; n < int(flat.nodes.size()) && flat.Within(n, folder); ++n) {
            if (!flat.IsFolder(n))
                leaves.push_back(n);
        }
        return leaves;
    };
    auto parentThere = [&](int f) {
        const int parent = from.nodes[size_t(f)].parent;
        return parent < 0 ? -1 : match.there[size_t(parent)];
    };
    auto parentKnown = [&](int f) {
        const int parent = from.nodes[size_t(f)].parent;
        return parent < 0 || match.there[size_t(parent)] >= 0;
    };
    // Each way in turn over the folders not yet known, the first way again
    // after each, until none finds more (a folder found lets its children be
    // found by label).
    auto byLabel = [&](int f) {
        if (!parentKnown(f))
            return false;
        const std::vector<int>& siblings = from.ChildrenOf(from.nodes[size_t(f)].parent);
        int occurrence = 0;
        for (const int s : siblings) {
            if (s == f)
                break;
            occurrence += from.IsFolder(s) && from.Label(s) == from.Label(f) ? 1 : 0;
        }
        for (const int t : to.ChildrenOf(parentThere(f))) {
            if (to.IsFolder(t) && to.Label(t) == from.Label(f) && occurrence-- == 0) {
                if (match.back[size_t(t)] >= 0)
                    return false;
                pair(f, t);
                return true;
            }
        }
        return false;
    };
    auto byContent = [&](int f) {
        const std::vector<int> leaves = leavesOf(from, f);
        int best = -1;
        std::tuple<int, int, int, int> bestScore{0, 0, 0, 0};
        for (int t = 0; t < int(to.nodes.size()); ++t) {
            if (!to.IsFolder(t) || match.back[size_t(t)] >= 0)
                continue;
            int shared = 0;
            for (const int leaf : leaves)
                shared += match.there[size_t(leaf)] >= 0 && to.Within(match.there[size_t(leaf)], t) ? 1 : 0;
            if (shared == 0)
                continue;
            const int others = int(leavesOf(to, t).size()) - shared;
            const std::tuple<int, int, int, int> score{
                shared, to.Label(t) == from.Label(f) ? 1 : 0,
                parentKnown(f) && to.nodes[size_t(t)].parent == parentThere(f) ? 1 : 0, -others};
            if (best < 0 || score > bestScore) {
                best = t;
                bestScore = score;
            }
        }
        if (best < 0)
            return false;
        pair(f, best);
        return true;
    };
    auto byLabelAlone = [&](int f) {
        int bearer = -1;
        int bearers = 0;
        for (int t = 0; t < int(to.nodes.size()); ++t) {
            if (to.IsFolder(t) && match.back[size_t(t)] < 0 && to.Label(t) == from.Label(f)) {
                bearer = t;
                ++bearers;
            }
        }
        int sameLabel = 0;
        for (int g = 0; g < int(from.nodes.size()); ++g)
            sameLabel += from.IsFolder(g) && match.there[size_t(g)] < 0 && from.Label(g) == from.Label(f) ? 1 : 0;
        if (bearers != 1 || sameLabel != 1)
            return false;
        pair(f, bearer);
        return true;
    };
    const std::function<bool(int)> ways[] = {byLabel, byContent, byLabelAlone};
    for (bool found = true; found;) {
        found = false;
        for (const auto& way : ways) {
            for (int f = 0; f < int(from.nodes.size()); ++f) {
                if (from.IsFolder(f) && match.there[size_t(f)] < 0 && way(f))
                    found = true;
            }
            if (found)
                break;
        }
    }
    return match;
}

// The merged tree while it is made: this side's items, and the other side's
// taken in.
struct Merged {
    struct Node {
        LibraryFileItem item; // without its children
        bool storedChildren = false;
        int parent = -1;
        std::vector<int> children;
        bool gone = false;
    };
    std::vector<Node> nodes;
    std::vector<int> top;

    std::vector<int>& ChildrenOf(int parent) { return parent < 0 ? top : nodes[size_t(parent)].children; }
    bool Within(int n, int ancestor) const
    {
        for (; n >= 0; n = nodes[size_t(n)].parent) {
            if (n == ancestor)
                return true;
        }
        return ancestor < 0;
    }
    int Make(const LibraryFileItem& from, int32_t id)
    {
        Node node;
        node.item.id = id;
        node.item.image = from.image;
        node.item.label = from.label;
        node.item.aux = from.aux;
        node.item.folder = from.folder;
        node.storedChildren = from.hasChildren && from.children.empty();
        nodes.push_back(std::move(node));
        return int(nodes.size()) - 1;
    }
    void Place(int n, int parent, int after)
    {
        std::vector<int>& level = ChildrenOf(parent);
        const auto at = std::find(level.begin(), level.end(), after);
        level.insert(after < 0 || at == level.end() ? level.begin() : at + 1, n);
        nodes[size_t(n)].parent = parent;
    }
    void Unplace(int n)
    {
        std::vector<int>& level = ChildrenOf(nodes[size_t(n)].parent);
        level.erase(std::find(level.begin(), level.end(), n));
    }
    std::vector<LibraryFileItem> Level(const std::vector<int>& level) const
    {
        std::vector<LibraryFileItem> result;
        for (const int n : level) {
            if (nodes[size_t(n)].gone)
                continue;
            LibraryFileItem item = nodes[size_t(n)].item;
            item.children = Level(nodes[size_t(n)].children);
            item.hasChildren = !item.children.empty() || nodes[size_t(n)].storedChildren;
            result.push_back(std::move(item));
        }
        return result;
    }
};

} // namespace

std::vector<LibraryFileItem> MergeLibraryItems(const std::vector<LibraryFileItem>& base,
                                               const std::vector<LibraryFileItem>& mine,
                                               const std::vector<LibraryFileItem>& theirs)
{
    const Flat b(base), m(mine), t(theirs);
    const Match mineOf = MatchItems(b, m);
    const Match theirsOf = MatchItems(b, t);
    int32_t nextId = MaxId(mine) + 1;

    // This side's tree as it is; merged node n is this side's item n.
    Merged merged;
    for (const Flat::Node& node : m.nodes)
        merged.Make(*node.item, node.item->id);
    for (int n = 0; n < int(m.nodes.size()); ++n) {
        merged.nodes[size_t(n)].parent = m.nodes[size_t(n)].parent;
        merged.ChildrenOf(m.nodes[size_t(n)].parent).push_back(n);
    }

    // Which merged node stands for each item of the other side (-1: none).
    std::vector<int> standsFor(t.nodes.size(), -1);
    for (int n = 0; n < int(t.nodes.size()); ++n) {
        const int inBase = theirsOf.back[size_t(n)];
        if (inBase >= 0)
            standsFor[size_t(n)] = mineOf.there[size_t(inBase)];
    }
    auto mergedParentOf = [&](int n) {
        const int parent = t.nodes[size_t(n)].parent;
        return parent < 0 ? -1 : standsFor[size_t(parent)];
    };
    // The merged node of the merged level `parent` that the other side's item
    // n follows there (-1: it goes first).
    auto followed = [&](int n, int parent) {
        const std::vector<int>& level = merged.ChildrenOf(parent);
        int after = -1;
        for (const int s : t.ChildrenOf(t.nodes[size_t(n)].parent)) {
            if (s == n)
                break;
            const int own = standsFor[size_t(s)];
            if (own >= 0 && std::find(level.begin(), level.end(), own) != level.end())
                after = own;
        }
        return after;
    };

    // What the other side added, and a folder it added to that this side
    // removed (it comes back holding what the other side added).
    std::function<int(int)> bring = [&](int n) -> int {
        if (standsFor[size_t(n)] >= 0)
            return standsFor[size_t(n)];
        const int parentThere = t.nodes[size_t(n)].parent;
        const int parent = parentThere < 0 ? -1 : bring(parentThere);
        const LibraryFileItem& item = *t.nodes[size_t(n)].item;
        // Added on both sides, under one label: one item.
        for (const int own : merged.ChildrenOf(parent)) {
            const LibraryFileItem& here = merged.nodes[size_t(own)].item;
            if (own < int(m.nodes.size()) && mineOf.back[size_t(own)] < 0 && KindOf(here.image) == KindOf(item.image)
                && here.label == item.label && here.folder == item.folder
                && std::find(standsFor.begin(), standsFor.end(), own) == standsFor.end())
                return standsFor[size_t(n)] = own;
        }
        const int made = merged.Make(item, nextId++);
        merged.Place(made, parent, followed(n, parent));
        return standsFor[size_t(n)] = made;
    };
    for (int n = 0; n < int(t.nodes.size()); ++n) {
        if (theirsOf.back[size_t(n)] < 0)
            bring(n);
    }

    // What the other side changed in an item both hold: a folder's label, the
    // auxiliary text, its place; where this side changed the same, this
    // side's stays.
    for (int n = 0; n < int(t.nodes.size()); ++n) {
        const int inBase = theirsOf.back[size_t(n)];
        const int own = standsFor[size_t(n)];
        if (inBase < 0 || own < 0)
            continue;
        const LibraryFileItem& was = *b.nodes[size_t(inBase)].item;
        const LibraryFileItem& there = *t.nodes[size_t(n)].item;
        LibraryFileItem& here = merged.nodes[size_t(own)].item;
        if (there.label != was.label && here.label == was.label)
            here.label = there.label;
        if (there.aux != was.aux && here.aux == was.aux)
            here.aux = there.aux;
        // Moved there and not here: it follows the other side.
        const int baseParent = b.nodes[size_t(inBase)].parent;
        auto moved = [&](const Flat& side, const Match& of, int item) {
            const int parent = side.nodes[size_t(item)].parent;
            return parent < 0 ? baseParent >= 0 : of.back[size_t(parent)] != baseParent || baseParent < 0;
        };
        if (!moved(t, theirsOf, n) || moved(m, mineOf, own))
            continue;
        const int parentThere = t.nodes[size_t(n)].parent;
        const int to = mergedParentOf(n);
        if ((parentThere >= 0 && to < 0) || merged.Within(to, own))
            continue;
        merged.Unplace(own);
        merged.Place(own, to, followed(n, to));
    }

    // What the other side removed goes, unless this side changed something in
    // it (its text or its branch): this side's change wins and it stays.
    std::vector<bool> keptWhole(m.nodes.size(), false);
    for (int own = 0; own < int(m.nodes.size()); ++own) {
        const int parent = m.nodes[size_t(own)].parent;
        if (parent >= 0 && keptWhole[size_t(parent)]) {
            keptWhole[size_t(own)] = true;
            continue;
        }
        const int inBase = mineOf.back[size_t(own)];
        if (inBase < 0 || theirsOf.there[size_t(inBase)] >= 0)
            continue;
        if (SameItem(*m.nodes[size_t(own)].item, *b.nodes[size_t(inBase)].item))
            merged.nodes[size_t(own)].gone = true;
        else
            keptWhole[size_t(own)] = true;
    }
    return merged.Level(merged.top);
}

namespace {

LibraryWriteResult WriteBytes(const QString& path, LibraryFile content, bool merged)
{
    LibraryWriteResult result;
    QByteArray bytes;
    try {
        bytes = LibraryFileBytes(content);
    } catch (const std::exception& e) {
        result.status = LibraryWriteResult::Status::Failed;
        result.error = QString::fromUtf8(e.what());
        return result;
    }
    QString why;
    if (!WriteFileWhole(path, bytes, &why)) {
        result.status = LibraryWriteResult::Status::Failed;
        result.error = why;
        return result;
    }
    result.status = LibraryWriteResult::Status::Written;
    result.written = std::move(content);
    result.merged = merged;
    return result;
}

LibraryWriteResult Refused(LibraryWriteResult::Status status, const QString& error = QString())
{
    LibraryWriteResult result;
    result.status = status;
    result.error = error;
    return result;
}

} // namespace

bool SameLibraryContent(const std::vector<LibraryFileItem>& a, const std::vector<LibraryFileItem>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameItem(a[i], b[i]))
            return false;
    }
    return true;
}

LibraryWriteResult WriteSharedLibrary(const QString& path, const std::vector<LibraryFileItem>& base,
                                      const LibraryFile& mine)
{
    using Status = LibraryWriteResult::Status;
    const CSharedFileLock lock(path);
    if (lock.IsBusy())
        return Refused(lock.IsHeldElsewhere() ? Status::Busy : Status::Failed, lock.Error());
    const FileRead read = ReadFileWhole(path);
    if (read.status == FileRead::Status::Missing)
        return Refused(Status::Missing);
    if (!read.IsRead())
        return Refused(Status::Unreadable);
    LibraryFile present;
    if (!ReadLibraryBytes(read.bytes, present))
        return Refused(Status::Damaged);
    if (SameLibraryContent(present.items, base))
        return WriteBytes(path, mine, false);
    LibraryFile merged;
    merged.items = MergeLibraryItems(base, mine.items, present.items);
    merged.selected = mine.selected;
    return WriteBytes(path, std::move(merged), true);
}

LibraryWriteResult CreateSharedLibrary(const QString& path, const LibraryFile& content)
{
    using Status = LibraryWriteResult::Status;
    const CSharedFileLock lock(path);
    if (lock.IsBusy())
        return Refused(lock.IsHeldElsewhere() ? Status::Busy : Status::Failed, lock.Error());
    if (ReadFileWhole(path).status != FileRead::Status::Missing)
        return Refused(Status::Exists);
    return WriteBytes(path, content, false);
}

LibraryWriteResult ReplaceSharedLibrary(const QString& path, const LibraryFile& content)
{
    const CSharedFileLock lock(path);
    if (lock.IsBusy())
        return Refused(lock.IsHeldElsewhere() ? LibraryWriteResult::Status::Busy : LibraryWriteResult::Status::Failed,
                       lock.Error());
    return WriteBytes(path, content, false);
}

bool WriteLibraryFile(const QString& path, const LibraryFile& file)
{
    return ReplaceSharedLibrary(path, file).status == LibraryWriteResult::Status::Written;
}
