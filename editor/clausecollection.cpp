#include "editor/clausecollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/fileaccess.h"
#include "platform/archive.h"
#include "platform/notifier.h"

const QString kClauseDragMimeType = QStringLiteral("application/x-tervik-clause-item");
const QString CClauseCollection::kNewClauseName = QStringLiteral("Новый пункт");
const QString CClauseCollection::kNewGroupName = QStringLiteral("Новая группа");

namespace {


} // namespace

CClauseCollection::LoadState CClauseCollection::Load(const QString& path)
{
    collection = CShell();
    m_open.clear();
    m_path = path;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return m_state = LoadState::Missing;
    if (info.isFile() && info.size() == 0)
        return m_state = LoadState::Empty;
    try {
        if (!info.isFile() || !collection.SerializeFile(path, 1)) {
            collection = CShell();
            ReportOpenFailure(path);
            return m_state = LoadState::Unreadable;
        }
    } catch (const CArchiveException&) {
        collection = CShell();
        ReportDamagedFile(path);
        return m_state = LoadState::Damaged;
    }
    for (const auto& group : collection.sections)
        m_open.push_back(group->header.flag == 1);
    return m_state = LoadState::Loaded;
}

bool CClauseCollection::IsUsable() const
{
    return m_state == LoadState::Missing || m_state == LoadState::Empty || m_state == LoadState::Loaded;
}

bool CClauseCollection::Save()
{
    if (!IsUsable())
        return false;
    // The shared writer replaces an existing file whole; a missing one is made
    // first, and taken away again when the collection could not go into it.
    bool created = false;
    if (!QFileInfo::exists(m_path)) {
        QFile file(m_path);
        if (m_path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            ReportWriteFailure(m_path);
            return false;
        }
        file.close();
        created = true;
    }
    if (!collection.SerializeFile(m_path, 0)) {
        if (created)
            QFile::remove(m_path);
        return false;
    }
    m_state = LoadState::Loaded;
    return true;
}

int CClauseCollection::ClauseCount(int group) const
{
    const CRaz* raz = collection.GetRaz(group);
    return raz ? raz->paragraphs.GetSize() : 0;
}

bool CClauseCollection::IsValid(const ClauseNode& node) const
{
    if (node.group < 0 || node.group >= GroupCount())
        return false;
    return node.IsGroup() || node.clause < ClauseCount(node.group);
}

CPun* CClauseCollection::Header(const ClauseNode& node) const
{
    if (!IsValid(node))
        return nullptr;
    CRaz* group = collection.GetRaz(node.group);
    return node.IsGroup() ? &group->header : &group->paragraphs[node.clause].header;
}

QString CClauseCollection::Name(const ClauseNode& node) const
{
    const CPun* header = Header(node);
    return header ? header->text1 : QString();
}

QString CClauseCollection::Text(const ClauseNode& node) const
{
    const CPun* header = Header(node);
    return header ? header->text2 : QString();
}

uint32_t CClauseCollection::ItemCode(const ClauseNode& node) const
{
    uint32_t code = 0;
    for (int g = 0; g < node.group; ++g)
        code += 1 + uint32_t(ClauseCount(g));
    return code + uint32_t(node.clause + 1);
}

std::optional<ClauseNode> CClauseCollection::NodeOfCode(uint32_t code) const
{
    for (int g = 0; g < GroupCount(); ++g) {
        if (code == 0)
            return ClauseNode::Group(g);
        const uint32_t clauses = uint32_t(ClauseCount(g));
        if (code <= clauses)
            return ClauseNode::Clause(g, int(code - 1));
        code -= 1 + clauses;
    }
    return std::nullopt;
}

void CClauseCollection::Rename(const ClauseNode& node, const QString& name)
{
    if (CPun* header = Header(node))
        header->text1 = name;
}

void CClauseCollection::StoreText(const ClauseNode& node, const QString& text)
{
    if (CPun* header = Header(node))
        header->text2 = text;
}

bool CClauseCollection::IsOpen(int group) const
{
    return group >= 0 && size_t(group) < m_open.size() && m_open[size_t(group)];
}

bool CClauseCollection::ToggleGroup(const ClauseNode& node)
{
    if (!node.IsGroup() || !IsValid(node))
        return false;
    const bool open = !m_open[size_t(node.group)];
    m_open[size_t(node.group)] = open;
    collection.GetRaz(node.group)->header.flag = open ? 1 : 0;
    return true;
}

std::optional<ClauseNode> CClauseCollection::NewClause(std::optional<ClauseNode> selected)
{
    if (!selected || !IsValid(*selected))
        return std::nullopt;
    CRaz* group = collection.GetRaz(selected->group);
    int index = 0;
    if (selected->IsGroup()) {
        group->header.flag = 1;
        m_open[size_t(selected->group)] = true;
    } else {
        index = selected->clause + 1;
    }
    group->paragraphs.InsertAt(index)->header.text1 = kNewClauseName;
    return ClauseNode::Clause(selected->group, index);
}

ClauseNode CClauseCollection::NewGroup(std::optional<ClauseNode> selected)
{
    const int index = selected && IsValid(*selected) ? selected->group + 1 : 0;
    CRaz* group = collection.sections.InsertAt(index);
    group->header.text1 = kNewGroupName;
    group->header.flag = 0;
    m_open.insert(m_open.begin() + index, true);
    return ClauseNode::Group(index);
}

bool CClauseCollection::Delete(const ClauseNode& node)
{
    if (!IsValid(node))
        return false;
    if (node.IsGroup()) {
        collection.sections.RemoveAt(node.group);
        m_open.erase(m_open.begin() + node.group);
    } else {
        collection.GetRaz(node.group)->paragraphs.RemoveAt(node.clause);
    }
    return true;
}

ClauseDropResult CClauseCollection::MoveClause(const ClauseNode& dragged, int group, int index)
{
    const bool sameGroup = dragged.group == group;
    // Where the clause ends up once it has left its old place.
    const int final = sameGroup && index > dragged.clause ? index - 1 : index;
    if (sameGroup && final == dragged.clause)
        return {true, false, dragged};
    std::unique_ptr<CPar> clause = collection.GetRaz(dragged.group)->paragraphs.TakeAt(dragged.clause);
    collection.GetRaz(group)->paragraphs.InsertAt(final, std::move(clause));
    return {true, true, ClauseNode::Clause(group, final)};
}

ClauseDropResult CClauseCollection::Drop(const ClauseNode& dragged, const ClauseNode& target)
{
    if (!IsValid(dragged) || !IsValid(target))
        return {true, false, std::nullopt};
    if (dragged.IsGroup()) {
        if (!target.IsGroup())
            return {false, false, dragged};
        // Right after the target group.
        const int final = target.group + 1 > dragged.group ? target.group : target.group + 1;
        if (final == dragged.group)
            return {true, false, dragged};
        std::unique_ptr<CRaz> group = collection.sections.TakeAt(dragged.group);
        const bool open = m_open[size_t(dragged.group)];
        m_open.erase(m_open.begin() + dragged.group);
        collection.sections.InsertAt(final, std::move(group));
        m_open.insert(m_open.begin() + final, open);
        return {true, true, ClauseNode::Group(final)};
    }
    if (target.IsGroup()) {
        // First in the target group, which opens (its flag stays).
        m_open[size_t(target.group)] = true;
        return MoveClause(dragged, target.group, 0);
    }
    return MoveClause(dragged, target.group, target.clause + 1);
}

CClauseCollection::Choice CClauseCollection::Choose(std::optional<ClauseNode> selected, const QString& boxText)
{
    if (!selected || !IsValid(*selected))
        return {};
    StoreText(*selected, boxText);
    return {Name(*selected), boxText};
}
