#include "editor/clausecollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "model/fileaccess.h"
#include "platform/archive.h"
#include "platform/notifier.h"

const QString kClauseDragMimeType = QStringLiteral("application/x-tervik-clause-item");
const QString CClauseCollection::kNewClauseName = QStringLiteral("Новый пункт");
const QString CClauseCollection::kNewGroupName = QStringLiteral("Новая группа");

namespace {

// The file's bytes; nothing when it is not a plain file or cannot be opened.
std::optional<QByteArray> ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A collection read from bytes; false when they are damaged.
bool ReadCollection(const QByteArray& bytes, CShell& shell)
{
    shell = CShell();
    if (bytes.isEmpty())
        return true;
    try {
        CArchive ar(bytes);
        shell.Serialize(ar);
        ar.Close();
    } catch (const CArchiveException&) {
        shell = CShell();
        return false;
    }
    return true;
}

// Groups and clauses are matched by name: the n-th of a name on one side is
// the n-th of that name on the other.
template <typename NameAt>
int Occurrence(int index, NameAt nameAt)
{
    int n = 0;
    for (int i = 0; i < index; ++i)
        n += nameAt(i) == nameAt(index) ? 1 : 0;
    return n;
}

template <typename NameAt>
int FindByName(int count, NameAt nameAt, const QString& name, int occurrence)
{
    for (int i = 0; i < count; ++i) {
        if (nameAt(i) == name && occurrence-- == 0)
            return i;
    }
    return -1;
}

int FindGroup(const CShell& shell, const QString& name, int occurrence)
{
    return FindByName(shell.GetCount(), [&](int i) { return shell.GetRaz(i)->header.text1; }, name, occurrence);
}

int GroupOccurrence(const CShell& shell, int index)
{
    return Occurrence(index, [&](int i) { return shell.GetRaz(i)->header.text1; });
}

int FindClause(const CRaz& group, const QString& name, int occurrence)
{
    return FindByName(group.paragraphs.GetSize(), [&](int i) { return group.paragraphs[i].header.text1; }, name,
                      occurrence);
}

int ClauseOccurrence(const CRaz& group, int index)
{
    return Occurrence(index, [&](int i) { return group.paragraphs[i].header.text1; });
}

bool SameClause(const CPar& a, const CPar& b)
{
    return a.header.text1 == b.header.text1 && a.header.text2 == b.header.text2
           && a.header.text3 == b.header.text3;
}

bool SameGroup(const CRaz& a, const CRaz& b)
{
    if (a.header.text1 != b.header.text1 || a.header.text2 != b.header.text2
        || a.paragraphs.GetSize() != b.paragraphs.GetSize())
        return false;
    for (int i = 0; i < a.paragraphs.GetSize(); ++i) {
        if (!SameClause(a.paragraphs[i], b.paragraphs[i]))
            return false;
    }
    return true;
}

bool AskYes(const QString& question)
{
    return ShowMessage(question, MsgButtons::YesNo, MsgIcon::Question) == MsgReply::Yes;
}

// The questions where both sides changed one item. Yes keeps this side's.
bool KeepOwnChange(bool group, const QString& name)
{
    return AskYes(group ? QStringLiteral("Группа пунктов \"%1\" была изменена другой программой, пока вы ее "
                                         "меняли. Сохранить ваш вариант?")
                              .arg(name)
                        : QStringLiteral("Пункт \"%1\" был изменен другой программой, пока вы его меняли. "
                                         "Сохранить ваш вариант?")
                              .arg(name));
}

bool KeepOwnAfterOtherDeleted(bool group, const QString& name)
{
    return AskYes(group ? QStringLiteral("Группа пунктов \"%1\" была удалена другой программой, пока вы ее "
                                         "меняли. Сохранить ее?")
                              .arg(name)
                        : QStringLiteral("Пункт \"%1\" был удален другой программой, пока вы его меняли. "
                                         "Сохранить его?")
                              .arg(name));
}

bool DeleteAfterOtherChanged(bool group, const QString& name)
{
    return AskYes(group ? QStringLiteral("Группа пунктов \"%1\" была изменена другой программой, а вы ее "
                                         "удалили. Удалить ее?")
                              .arg(name)
                        : QStringLiteral("Пункт \"%1\" был изменен другой программой, а вы его удалили. "
                                         "Удалить его?")
                              .arg(name));
}

// A copy of the clause put in at the index.
void InsertClauseCopy(CRaz& group, int index, const CPar& clause)
{
    CopyPar(*group.paragraphs.InsertAt(std::clamp(index, 0, group.paragraphs.GetSize())), clause);
}

} // namespace

CClauseCollection::LoadState CClauseCollection::Load(const QString& path)
{
    collection = CShell();
    m_open.clear();
    m_path = path;
    m_readBytes.clear();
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
    m_readBytes = ReadFileBytes(path).value_or(QByteArray());
    return m_state = LoadState::Loaded;
}

bool CClauseCollection::IsUsable() const
{
    return m_state == LoadState::Missing || m_state == LoadState::Empty || m_state == LoadState::Loaded;
}

bool CClauseCollection::Save()
{
    if (!IsUsable() || !TakeOtherChanges())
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
    m_readBytes = ReadFileBytes(m_path).value_or(QByteArray());
    return true;
}

bool CClauseCollection::TakeOtherChanges()
{
    if (!IsUsable())
        return false;
    // A file that has gone holds no changes to take in: this side's is written.
    if (m_path.isEmpty() || !QFileInfo::exists(m_path))
        return true;
    const std::optional<QByteArray> now = ReadFileBytes(m_path);
    if (!now) {
        ReportOpenFailure(m_path);
        return false;
    }
    if (*now == m_readBytes)
        return true;
    CShell theirs;
    if (!ReadCollection(*now, theirs)) {
        ReportDamagedFile(m_path);
        return false;
    }
    CShell base;
    ReadCollection(m_readBytes, base); // the bytes this side read: readable

    // Groups the file had when it was read.
    for (int b = 0; b < base.GetCount(); ++b) {
        const CRaz& baseGroup = *base.GetRaz(b);
        const QString& name = baseGroup.header.text1;
        const int occurrence = GroupOccurrence(base, b);
        const int t = FindGroup(theirs, name, occurrence);
        const int m = FindGroup(collection, name, occurrence);
        if (t < 0) {
            // Deleted by the other side.
            if (m >= 0
                && (SameGroup(*collection.GetRaz(m), baseGroup) || !KeepOwnAfterOtherDeleted(true, name))) {
                collection.sections.RemoveAt(m);
                m_open.erase(m_open.begin() + m);
            }
            continue;
        }
        const CRaz& theirGroup = *theirs.GetRaz(t);
        if (m < 0) {
            // Deleted here: it comes back only when the other side changed it
            // and the user wants it.
            if (!SameGroup(theirGroup, baseGroup) && !DeleteAfterOtherChanged(true, name)) {
                const int at = std::min(t, GroupCount());
                CopyRaz(*collection.sections.InsertAt(at), theirGroup);
                m_open.insert(m_open.begin() + at, theirGroup.header.flag == 1);
            }
            continue;
        }
        MergeGroup(&baseGroup, *collection.GetRaz(m), theirGroup);
    }
    // Groups the other side added: after the group they follow there.
    for (int t = 0; t < theirs.GetCount(); ++t) {
        const CRaz& theirGroup = *theirs.GetRaz(t);
        const int occurrence = GroupOccurrence(theirs, t);
        if (FindGroup(base, theirGroup.header.text1, occurrence) >= 0)
            continue;
        const int m = FindGroup(collection, theirGroup.header.text1, occurrence);
        if (m >= 0) {
            MergeGroup(nullptr, *collection.GetRaz(m), theirGroup);
            continue;
        }
        int at = 0;
        if (t > 0) {
            const int before = FindGroup(collection, theirs.GetRaz(t - 1)->header.text1, GroupOccurrence(theirs, t - 1));
            at = before >= 0 ? before + 1 : GroupCount();
        }
        CopyRaz(*collection.sections.InsertAt(at), theirGroup);
        m_open.insert(m_open.begin() + at, theirGroup.header.flag == 1);
    }
    m_readBytes = *now;
    return true;
}

void CClauseCollection::MergeGroup(const CRaz* base, CRaz& mine, const CRaz& theirs)
{
    // The group's own text.
    const QString baseText = base ? base->header.text2 : QString();
    if (theirs.header.text2 != baseText && theirs.header.text2 != mine.header.text2
        && (mine.header.text2 == baseText || !KeepOwnChange(true, mine.header.text1)))
        mine.header.text2 = theirs.header.text2;

    // Clauses the group had when the file was read.
    const int baseCount = base ? base->paragraphs.GetSize() : 0;
    for (int b = 0; b < baseCount; ++b) {
        const CPar& baseClause = base->paragraphs[b];
        const QString& name = baseClause.header.text1;
        const int occurrence = ClauseOccurrence(*base, b);
        const int t = FindClause(theirs, name, occurrence);
        const int m = FindClause(mine, name, occurrence);
        if (t < 0) {
            if (m >= 0 && (SameClause(mine.paragraphs[m], baseClause) || !KeepOwnAfterOtherDeleted(false, name)))
                mine.paragraphs.RemoveAt(m);
            continue;
        }
        const CPar& theirClause = theirs.paragraphs[t];
        if (m < 0) {
            if (!SameClause(theirClause, baseClause) && !DeleteAfterOtherChanged(false, name))
                InsertClauseCopy(mine, t, theirClause);
            continue;
        }
        if (SameClause(theirClause, baseClause) || SameClause(theirClause, mine.paragraphs[m]))
            continue;
        if (SameClause(mine.paragraphs[m], baseClause) || !KeepOwnChange(false, name)) {
            mine.paragraphs.RemoveAt(m);
            InsertClauseCopy(mine, m, theirClause);
        }
    }
    // Clauses the other side added: after the clause they follow there.
    for (int t = 0; t < theirs.paragraphs.GetSize(); ++t) {
        const CPar& theirClause = theirs.paragraphs[t];
        const int occurrence = ClauseOccurrence(theirs, t);
        if (base && FindClause(*base, theirClause.header.text1, occurrence) >= 0)
            continue;
        const int m = FindClause(mine, theirClause.header.text1, occurrence);
        if (m >= 0) {
            // Added on both sides under one name.
            if (!SameClause(mine.paragraphs[m], theirClause) && !KeepOwnChange(false, theirClause.header.text1)) {
                mine.paragraphs.RemoveAt(m);
                InsertClauseCopy(mine, m, theirClause);
            }
            continue;
        }
        int at = 0;
        if (t > 0) {
            const int before =
                FindClause(mine, theirs.paragraphs[t - 1].header.text1, ClauseOccurrence(theirs, t - 1));
            at = before >= 0 ? before + 1 : mine.paragraphs.GetSize();
        }
        InsertClauseCopy(mine, at, theirClause);
    }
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
