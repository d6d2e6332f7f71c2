#include "editor/clausecollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

#include "model/fileaccess.h"
#include "platform/notifier.h"

const QString kClauseDragMimeType = QStringLiteral("application/x-tervik-clause-item");
const QString CClauseCollection::kNewClauseName = QStringLiteral("Новый пункт");
const QString CClauseCollection::kNewGroupName = QStringLiteral("Новая группа");

namespace {

// The other side's groups and clauses are matched to the ones this side knew
// by name: the n-th of a name on one side is the n-th of that name on the
// other. This side's own are matched to those it knew by what they were
// made from (see CClauseCollection::Origins), so a rename here is no deletion.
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

// Where a group or clause of the file as this side read it is gone from the
// other side's file by name, the other side renamed it when a group or clause
// new there (by name, not yet taken for another) shares content with it:
// `score` counts what they share (0: nothing), and the pairs that share most
// are taken first. One that shares nothing with anything new was deleted
// there, whatever stands in its place now: a deletion and an addition at one
// place are two changes, so that a change made here to the deleted one is
// asked about under its own name and never goes into the new one. `direct`
// gives, for each base index, the other side's index by name (-1: gone by
// name); the result, for each base index gone by name, the other side's index
// it became (-1: deleted there).
template <typename Score>
std::vector<int> RenamedOnTheOtherSide(const std::vector<int>& direct, int theirCount, Score score)
{
    const int baseCount = int(direct.size());
    std::vector<int> result = direct;
    std::vector<bool> taken(size_t(theirCount), false);
    for (const int t : direct) {
        if (t >= 0)
            taken[size_t(t)] = true;
    }
    struct Pair {
        int score, b, t;
    };
    std::vector<Pair> pairs;
    for (int b = 0; b < baseCount; ++b) {
        if (direct[size_t(b)] >= 0)
            continue;
        for (int t = 0; t < theirCount; ++t) {
            if (taken[size_t(t)])
                continue;
            if (const int s = score(b, t); s > 0)
                pairs.push_back({s, b, t});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.score > y.score; });
    std::vector<int> renamed(size_t(baseCount), -1);
    for (const Pair& pair : pairs) {
        if (result[size_t(pair.b)] >= 0 || taken[size_t(pair.t)])
            continue;
        result[size_t(pair.b)] = pair.t;
        taken[size_t(pair.t)] = true;
    }
    for (int b = 0; b < baseCount; ++b)
        renamed[size_t(b)] = direct[size_t(b)] >= 0 ? -1 : result[size_t(b)];
    return renamed;
}

bool SameClauseTexts(const CPar& a, const CPar& b);

// What two groups share: each clause of `a` that `b` holds under its name or
// with its texts, and their own text when it is not empty.
int SharedContent(const CRaz& a, const CRaz& b)
{
    int shared = !a.header.text2.isEmpty() && a.header.text2 == b.header.text2 ? 1 : 0;
    for (const auto& clause : a.paragraphs) {
        for (const auto& other : b.paragraphs) {
            if (clause->header.text1 == other->header.text1 || SameClauseTexts(*clause, *other)) {
                ++shared;
                break;
            }
        }
    }
    return shared;
}

bool SameClauseTexts(const CPar& a, const CPar& b)
{
    return (!a.header.text2.isEmpty() || !a.header.text3.isEmpty()) && a.header.text2 == b.header.text2
           && a.header.text3 == b.header.text3;
}

// With `wouldAsk` given nothing is asked: it is set, and the merge's result
// is to be thrown away (see CClauseCollection::MergeWithoutQuestions).
bool AskYes(bool* wouldAsk, const QString& question)
{
    if (wouldAsk) {
        *wouldAsk = true;
        return true;
    }
    return ShowMessage(question, MsgButtons::YesNo, MsgIcon::Question) == MsgReply::Yes;
}

// The questions where both sides changed one item. Yes keeps this side's.
bool KeepOwnChange(bool* wouldAsk, bool group, const QString& name)
{
    return AskYes(wouldAsk, group ? QStringLiteral("Группа пунктов \"%1\" была изменена другой программой, пока вы ее "
                                         "меняли. Сохранить ваш вариант?")
                              .arg(name)
                        : QStringLiteral("Пункт \"%1\" был изменен другой программой, пока вы его меняли. "
                                         "Сохранить ваш вариант?")
                              .arg(name));
}

bool KeepOwnAfterOtherDeleted(bool* wouldAsk, bool group, const QString& name)
{
    return AskYes(wouldAsk, group ? QStringLiteral("Группа пунктов \"%1\" была удалена другой программой, пока вы ее "
                                         "меняли. Сохранить ее?")
                              .arg(name)
                        : QStringLiteral("Пункт \"%1\" был удален другой программой, пока вы его меняли. "
                                         "Сохранить его?")
                              .arg(name));
}

bool DeleteAfterOtherChanged(bool* wouldAsk, bool group, const QString& name)
{
    return AskYes(wouldAsk, group ? QStringLiteral("Группа пунктов \"%1\" была изменена другой программой, а вы ее "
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
    m_open.clear();
    m_origins = Origins();
    m_path = path;
    if (path.isEmpty())
        return m_state = LoadState::Missing;
    // Read once: the collection comes from the very bytes remembered as read.
    switch (m_file.Load(path, collection)) {
    case CSharedShellFile::State::Missing:
        return m_state = LoadState::Missing;
    case CSharedShellFile::State::Empty:
        return m_state = LoadState::Empty;
    case CSharedShellFile::State::Unreadable:
        return m_state = LoadState::Unreadable;
    case CSharedShellFile::State::Damaged:
        return m_state = LoadState::Damaged;
    case CSharedShellFile::State::Loaded:
        break;
    }
    for (const auto& group : collection.sections)
        m_open.push_back(group->header.flag == 1);
    KnowOwnAsWritten();
    return m_state = LoadState::Loaded;
}

void CClauseCollection::KnowOwnAsWritten()
{
    m_origins = Origins();
    for (int g = 0; g < GroupCount(); ++g) {
        const CRaz& group = *collection.GetRaz(g);
        m_origins.groups[group.header.identity.Value()] = g;
        for (int c = 0; c < group.paragraphs.GetSize(); ++c)
            m_origins.clauses[group.paragraphs[c].header.identity.Value()] = {g, c};
    }
}

bool CClauseCollection::IsUsable() const
{
    return m_state == LoadState::Missing || m_state == LoadState::Empty || m_state == LoadState::Loaded;
}

bool CClauseCollection::Save()
{
    if (!IsUsable())
        return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The other side's changes are taken in, with their questions, with
        // the file let go, until it holds nothing new to this side: what
        // another program wrote while a question was open is taken in too.
        for (int round = 0; round < 16; ++round) {
            bool changed = false;
            if (!TakeOtherChanges(&changed))
                return false;
            if (!changed)
                break;
        }
        // Then the file is held from its last read to the write: what came
        // meanwhile is taken in when that asks nothing; otherwise the file is
        // let go and the questions come first.
        const CSharedShellFile::Result result = m_file.Update(
            collection, true, [this](CSharedShellFile::Again again, CShell& theirs, CShell& base) {
                switch (again) {
                case CSharedShellFile::Again::Same:
                case CSharedShellFile::Again::Missing: // nothing to take in: this side's is written
                    return CSharedShellFile::Step::Write;
                case CSharedShellFile::Again::Refused: // reported; the collection stays as it is
                    return CSharedShellFile::Step::Skip;
                case CSharedShellFile::Again::Changed:
                    break;
                }
                return MergeWithoutQuestions(base, theirs) ? CSharedShellFile::Step::Write
                                                           : CSharedShellFile::Step::Retry;
            });
        switch (result) {
        case CSharedShellFile::Result::Written:
            m_state = LoadState::Loaded;
            KnowOwnAsWritten();
            return true;
        case CSharedShellFile::Result::Retry:
            continue;
        case CSharedShellFile::Result::Skipped:
        case CSharedShellFile::Result::Failed: // reported
            return false;
        }
    }
    ReportWriteFailure(m_path); // written over and over by others meanwhile
    return false;
}

bool CClauseCollection::MergeWithoutQuestions(const CShell& base, const CShell& theirs)
{
    // First on a copy that knows what each of this side's groups and clauses
    // was made from, to see whether the merge would ask anything.
    CClauseCollection trial;
    bool wouldAsk = false;
    trial.m_wouldAsk = &wouldAsk;
    trial.m_open = m_open;
    for (int g = 0; g < GroupCount(); ++g) {
        const CRaz& group = *collection.GetRaz(g);
        CRaz& copy = *trial.collection.sections.Add();
        CopyRaz(copy, group);
        if (const auto it = m_origins.groups.find(group.header.identity.Value()); it != m_origins.groups.end())
            trial.m_origins.groups[copy.header.identity.Value()] = it->second;
        for (int c = 0; c < group.paragraphs.GetSize(); ++c) {
            const auto it = m_origins.clauses.find(group.paragraphs[c].header.identity.Value());
            if (it != m_origins.clauses.end())
                trial.m_origins.clauses[copy.paragraphs[c].header.identity.Value()] = it->second;
        }
    }
    trial.Merge(base, theirs);
    if (wouldAsk)
        return false;
    // The same merge on this side's own groups and clauses asks nothing either.
    Merge(base, theirs);
    return true;
}

bool CClauseCollection::TakeOtherChanges(bool* changed)
{
    if (changed)
        *changed = false;
    if (!IsUsable())
        return false;
    CShell theirs;
    CShell base;
    switch (m_file.ReadAgain(theirs, &base)) {
    case CSharedShellFile::Again::Same:
    case CSharedShellFile::Again::Missing: // no changes to take in: this side's is written
        return true;
    case CSharedShellFile::Again::Refused: // reported; the collection stays as it is
        return false;
    case CSharedShellFile::Again::Changed:
        break;
    }
    Merge(base, theirs);
    if (changed)
        *changed = true;
    return true;
}

int CClauseCollection::OwnGroupOf(int baseGroup) const
{
    for (int g = 0; g < GroupCount(); ++g) {
        const auto it = m_origins.groups.find(collection.GetRaz(g)->header.identity.Value());
        if (it != m_origins.groups.end() && it->second == baseGroup)
            return g;
    }
    return -1;
}

ClauseNode CClauseCollection::OwnClauseOf(int baseGroup, int baseClause) const
{
    const std::pair<int, int> wanted{baseGroup, baseClause};
    for (int g = 0; g < GroupCount(); ++g) {
        const CRaz& group = *collection.GetRaz(g);
        for (int c = 0; c < group.paragraphs.GetSize(); ++c) {
            const auto it = m_origins.clauses.find(group.paragraphs[c].header.identity.Value());
            if (it != m_origins.clauses.end() && it->second == wanted)
                return ClauseNode::Clause(g, c);
        }
    }
    return ClauseNode::Group(-1);
}

void CClauseCollection::Merge(const CShell& base, const CShell& theirs)
{
    // What this side's groups and clauses are in the file read now.
    Origins next;
    auto knowGroup = [&](const CRaz& group, int t) {
        next.groups[group.header.identity.Value()] = t;
    };
    auto knowCopy = [&](const CRaz& group, int t) {
        knowGroup(group, t);
        for (int c = 0; c < group.paragraphs.GetSize(); ++c)
            next.clauses[group.paragraphs[c].header.identity.Value()] = {t, c};
    };

    // Groups the other side renamed.
    std::vector<int> byName(size_t(base.GetCount()), -1);
    for (int b = 0; b < base.GetCount(); ++b)
        byName[size_t(b)] = FindGroup(theirs, base.GetRaz(b)->header.text1, GroupOccurrence(base, b));
    std::vector<bool> newThere(size_t(theirs.GetCount()));
    for (int t = 0; t < theirs.GetCount(); ++t)
        newThere[size_t(t)] = FindGroup(base, theirs.GetRaz(t)->header.text1, GroupOccurrence(theirs, t)) < 0;
    // A group that shares clauses with one gone is that group; one that shares
    // none is a new group.
    const std::vector<int> renamed = RenamedOnTheOtherSide(
        byName, theirs.GetCount(),
        [&](int b, int t) { return newThere[size_t(t)] ? SharedContent(*base.GetRaz(b), *theirs.GetRaz(t)) : 0; });
    auto renamedHere = [&](int t) { return std::find(renamed.begin(), renamed.end(), t) != renamed.end(); };

    // Groups the file had when this side read it.
    for (int b = 0; b < base.GetCount(); ++b) {
        const CRaz& baseGroup = *base.GetRaz(b);
        const QString& name = baseGroup.header.text1;
        int t = FindGroup(theirs, name, GroupOccurrence(base, b));
        if (t < 0)
            t = renamed[size_t(b)];
        const int m = OwnGroupOf(b);
        if (t < 0) {
            // Deleted by the other side.
            if (m >= 0
                && (SameGroup(*collection.GetRaz(m), baseGroup)
                    || !KeepOwnAfterOtherDeleted(m_wouldAsk, true, collection.GetRaz(m)->header.text1))) {
                collection.sections.RemoveAt(m);
                m_open.erase(m_open.begin() + m);
            }
            continue;
        }
        const CRaz& theirGroup = *theirs.GetRaz(t);
        if (m < 0) {
            // Deleted here: it comes back only when the other side changed it
            // and the user wants it.
            if (!SameGroup(theirGroup, baseGroup) && !DeleteAfterOtherChanged(m_wouldAsk, true, name)) {
                const int at = std::min(t, GroupCount());
                CRaz* copy = collection.sections.InsertAt(at);
                CopyRaz(*copy, theirGroup);
                m_open.insert(m_open.begin() + at, theirGroup.header.flag == 1);
                knowCopy(*copy, t);
            }
            continue;
        }
        knowGroup(*collection.GetRaz(m), t);
        MergeGroup(&baseGroup, b, m, theirGroup, t, next);
    }
    // Groups the other side added: after the group they follow there.
    for (int t = 0; t < theirs.GetCount(); ++t) {
        const CRaz& theirGroup = *theirs.GetRaz(t);
        const int occurrence = GroupOccurrence(theirs, t);
        if (FindGroup(base, theirGroup.header.text1, occurrence) >= 0 || renamedHere(t))
            continue;
        // Added on both sides under one name: one group.
        int m = -1;
        for (int g = 0, seen = 0; g < GroupCount() && m < 0; ++g) {
            const CRaz& own = *collection.GetRaz(g);
            if (own.header.text1 == theirGroup.header.text1 && !next.groups.contains(own.header.identity.Value())
                && !m_origins.groups.contains(own.header.identity.Value()) && seen++ == occurrence)
                m = g;
        }
        if (m >= 0) {
            knowGroup(*collection.GetRaz(m), t);
            MergeGroup(nullptr, -1, m, theirGroup, t, next);
            continue;
        }
        int at = 0;
        if (t > 0) {
            at = GroupCount();
            for (int g = 0; g < GroupCount(); ++g) {
                const auto it = next.groups.find(collection.GetRaz(g)->header.identity.Value());
                if (it != next.groups.end() && it->second == t - 1)
                    at = g + 1;
            }
        }
        CRaz* copy = collection.sections.InsertAt(at);
        CopyRaz(*copy, theirGroup);
        m_open.insert(m_open.begin() + at, theirGroup.header.flag == 1);
        knowCopy(*copy, t);
    }
    m_origins = std::move(next);
}

void CClauseCollection::MergeGroup(const CRaz* base, int b, int m, const CRaz& theirs, int t, Origins& next)
{
    CRaz& mine = *collection.GetRaz(m);
    // The group's own text.
    const QString baseText = base ? base->header.text2 : QString();
    if (theirs.header.text2 != baseText && theirs.header.text2 != mine.header.text2
        && (mine.header.text2 == baseText || !KeepOwnChange(m_wouldAsk, true, mine.header.text1)))
        mine.header.text2 = theirs.header.text2;
    // Its name, which the other side may have changed (a rename).
    const QString baseName = base ? base->header.text1 : theirs.header.text1;
    if (theirs.header.text1 != baseName && theirs.header.text1 != mine.header.text1
        && (mine.header.text1 == baseName || !KeepOwnChange(m_wouldAsk, true, mine.header.text1)))
        mine.header.text1 = theirs.header.text1;

    auto knowClause = [&](const CPar& clause, int tc) { next.clauses[clause.header.identity.Value()] = {t, tc}; };

    // Clauses the group had when the file was read; this side's may have
    // been renamed, or moved to another group.
    const int baseCount = base ? base->paragraphs.GetSize() : 0;
    // Clauses the other side renamed.
    std::vector<int> byName(size_t(baseCount), -1);
    for (int bc = 0; bc < baseCount; ++bc)
        byName[size_t(bc)] = FindClause(theirs, base->paragraphs[bc].header.text1, ClauseOccurrence(*base, bc));
    std::vector<bool> newThere(size_t(theirs.paragraphs.GetSize()), true);
    for (int tc = 0; base && tc < theirs.paragraphs.GetSize(); ++tc)
        newThere[size_t(tc)] = FindClause(*base, theirs.paragraphs[tc].header.text1, ClauseOccurrence(theirs, tc)) < 0;
    // A clause renamed there keeps its texts; one renamed with its texts
    // changed too cannot be told from a deletion and an addition, and is
    // taken as those two.
    const std::vector<int> renamed = RenamedOnTheOtherSide(
        byName, theirs.paragraphs.GetSize(),
        [&](int bc, int tc) {
            return newThere[size_t(tc)] && SameClauseTexts(base->paragraphs[bc], theirs.paragraphs[tc]) ? 1 : 0;
        });
    auto renamedHere = [&](int tc) { return std::find(renamed.begin(), renamed.end(), tc) != renamed.end(); };
    for (int bc = 0; bc < baseCount; ++bc) {
        const CPar& baseClause = base->paragraphs[bc];
        const QString& name = baseClause.header.text1;
        int tc = FindClause(theirs, name, ClauseOccurrence(*base, bc));
        if (tc < 0)
            tc = renamed[size_t(bc)];
        const ClauseNode own = OwnClauseOf(b, bc);
        CPar* ownClause = own.group >= 0 ? &collection.GetRaz(own.group)->paragraphs[own.clause] : nullptr;
        if (tc < 0) {
            if (ownClause
                && (SameClause(*ownClause, baseClause) || !KeepOwnAfterOtherDeleted(m_wouldAsk, false, ownClause->header.text1)))
                collection.GetRaz(own.group)->paragraphs.RemoveAt(own.clause);
            continue;
        }
        const CPar& theirClause = theirs.paragraphs[tc];
        if (!ownClause) {
            if (!SameClause(theirClause, baseClause) && !DeleteAfterOtherChanged(m_wouldAsk, false, name)) {
                InsertClauseCopy(mine, tc, theirClause);
                knowClause(mine.paragraphs[std::clamp(tc, 0, mine.paragraphs.GetSize() - 1)], tc);
            }
            continue;
        }
        knowClause(*ownClause, tc);
        // Each part of the clause (name, text, third text) follows the side
        // that changed it; where both changed one part, the user decides.
        QString* ownParts[] = {&ownClause->header.text1, &ownClause->header.text2, &ownClause->header.text3};
        const QString* baseParts[] = {&baseClause.header.text1, &baseClause.header.text2, &baseClause.header.text3};
        const QString* theirParts[] = {&theirClause.header.text1, &theirClause.header.text2,
                                       &theirClause.header.text3};
        std::vector<int> bothChanged;
        for (int i = 0; i < 3; ++i) {
            if (*theirParts[i] == *baseParts[i] || *theirParts[i] == *ownParts[i])
                continue;
            if (*ownParts[i] == *baseParts[i])
                *ownParts[i] = *theirParts[i];
            else
                bothChanged.push_back(i);
        }
        if (!bothChanged.empty() && !KeepOwnChange(m_wouldAsk, false, ownClause->header.text1)) {
            for (const int i : bothChanged)
                *ownParts[i] = *theirParts[i];
        }
    }
    // Clauses the other side added: after the clause they follow there.
    for (int tc = 0; tc < theirs.paragraphs.GetSize(); ++tc) {
        const CPar& theirClause = theirs.paragraphs[tc];
        const int occurrence = ClauseOccurrence(theirs, tc);
        if ((base && FindClause(*base, theirClause.header.text1, occurrence) >= 0) || renamedHere(tc))
            continue;
        // Added on both sides under one name: one clause.
        int own = -1;
        for (int c = 0, seen = 0; c < mine.paragraphs.GetSize() && own < 0; ++c) {
            const CPun& header = mine.paragraphs[c].header;
            if (header.text1 == theirClause.header.text1 && !next.clauses.contains(header.identity.Value())
                && !m_origins.clauses.contains(header.identity.Value()) && seen++ == occurrence)
                own = c;
        }
        if (own >= 0) {
            if (!SameClause(mine.paragraphs[own], theirClause) && !KeepOwnChange(m_wouldAsk, false, theirClause.header.text1)) {
                mine.paragraphs.RemoveAt(own);
                InsertClauseCopy(mine, own, theirClause);
            }
            knowClause(mine.paragraphs[own], tc);
            continue;
        }
        int at = 0;
        if (tc > 0) {
            at = mine.paragraphs.GetSize();
            for (int c = 0; c < mine.paragraphs.GetSize(); ++c) {
                const auto it = next.clauses.find(mine.paragraphs[c].header.identity.Value());
                if (it != next.clauses.end() && it->second == std::pair<int, int>{t, tc - 1})
                    at = c + 1;
            }
        }
        InsertClauseCopy(mine, at, theirClause);
        knowClause(mine.paragraphs[at], tc);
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
