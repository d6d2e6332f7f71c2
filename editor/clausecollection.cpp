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

// The other side's groups are matched to the ones this side knew by name and
// what they hold (GroupsThere), its clauses by what they hold (ClausesThere).
// This side's own are matched to those it knew by what they were made from
// (see CClauseCollection::Origins), so a rename here is no deletion.
template <typename NameAt>
int Occurrence(int index, NameAt nameAt)
{
    int n = 0;
    for (int i = 0; i < index; ++i)
        n += nameAt(i) == nameAt(index) ? 1 : 0;
    return n;
}

int GroupOccurrence(const CShell& shell, int index)
{
    return Occurrence(index, [&](int i) { return shell.GetRaz(i)->header.text1; });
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

// The group as it was read, but for clauses that left it (deleted, or moved
// to another group, where they are merged on their own): one side's group
// like that holds no work that the other side's deletion of it would lose.
bool OnlyLostClauses(const CRaz& now, const CRaz& base)
{
    if (now.header.text1 != base.header.text1 || now.header.text2 != base.header.text2
        || now.paragraphs.GetSize() >= base.paragraphs.GetSize())
        return false;
    int b = 0;
    for (int i = 0; i < now.paragraphs.GetSize(); ++i, ++b) {
        while (b < base.paragraphs.GetSize() && !SameClause(now.paragraphs[i], base.paragraphs[b]))
            ++b;
        if (b == base.paragraphs.GetSize())
            return false;
    }
    return true;
}

bool SameClauseTexts(const CPar& a, const CPar& b);

// What two groups share: each clause of `a` that `b` holds with its texts
// (a clause is known by what it holds, never by a name alone: a new clause
// under an old name in a new group is another clause), and their own text
// when it is not empty.
int SharedContent(const CRaz& a, const CRaz& b)
{
    int shared = !a.header.text2.isEmpty() && a.header.text2 == b.header.text2 ? 1 : 0;
    for (const auto& clause : a.paragraphs) {
        for (const auto& other : b.paragraphs) {
            if (SameClause(*clause, *other) || SameClauseTexts(*clause, *other)) {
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

// How near two texts are: the pairs of neighbouring characters they share,
// each as often as both hold it (the start and the end of a text count as
// characters), so that a text changed in places stays nearer to what it was
// than to another text. 0 when they share none or both are empty.
int Likeness(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const auto pairsOf = [](const QString& text, const auto& each) {
        char16_t previous = 0;
        for (const QChar c : text) {
            each(uint32_t(previous) << 16 | c.unicode());
            previous = c.unicode();
        }
        each(uint32_t(previous) << 16);
    };
    std::unordered_map<uint32_t, int> counts;
    pairsOf(a, [&](uint32_t pair) { ++counts[pair]; });
    int shared = 0;
    pairsOf(b, [&](uint32_t pair) {
        const auto it = counts.find(pair);
        if (it != counts.end() && it->second > 0) {
            --it->second;
            ++shared;
        }
    });
    return shared;
}

int ClauseLikeness(const CPar& a, const CPar& b)
{
    return Likeness(a.header.text2, b.header.text2) + Likeness(a.header.text3, b.header.text3);
}

// How near two groups of one name are: their own texts, and each clause of
// one with the nearest clause of its name in the other.
int GroupLikeness(const CRaz& a, const CRaz& b)
{
    int likeness = Likeness(a.header.text2, b.header.text2);
    for (const auto& clause : a.paragraphs) {
        int best = 0;
        for (const auto& other : b.paragraphs) {
            if (other->header.text1 == clause->header.text1)
                best = std::max(best, 1 + ClauseLikeness(*clause, *other));
        }
        likeness += best;
    }
    return likeness;
}

// Pairs, among the items of both sides not yet paired, those the score
// gives (-1: no pair): the highest scores first, equal scores in the order
// of the items on both sides. `there` and `taken` are updated.
template <typename Score>
void PairBest(std::vector<int>& there, std::vector<bool>& taken, Score score)
{
    struct Pair {
        int score, b, t;
    };
    std::vector<Pair> pairs;
    for (int b = 0; b < int(there.size()); ++b) {
        if (there[size_t(b)] >= 0)
            continue;
        for (int t = 0; t < int(taken.size()); ++t) {
            if (taken[size_t(t)])
                continue;
            if (const int s = score(b, t); s >= 0)
                pairs.push_back({s, b, t});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.score > y.score; });
    for (const Pair& pair : pairs) {
        if (there[size_t(pair.b)] >= 0 || taken[size_t(pair.t)])
            continue;
        there[size_t(pair.b)] = pair.t;
        taken[size_t(pair.t)] = true;
    }
}

// The other side's clause of each clause the group had when this side read
// it (-1: gone from the group there). Clauses are paired by what both sides
// share from the file as read, never as "the n-th of a name": two clauses
// of one name («Новый пункт») are two clauses. Each pass pairs, in order,
// those not yet paired: a clause the other side left as it was first, then
// one with its name and one of its texts kept, then one with its texts
// (renamed there: a clause renamed with its texts is the same clause, never
// the namesake left behind), then its name alone (changed there), a clause
// of a name that several share with the one whose texts are nearest. A
// clause renamed with its texts changed too cannot be told from a deletion
// and an addition, and is taken as those two.
std::vector<int> ClausesThere(const CRaz* base, const CRaz& theirs)
{
    const int baseCount = base ? base->paragraphs.GetSize() : 0;
    const int theirCount = theirs.paragraphs.GetSize();
    std::vector<int> there(size_t(baseCount), -1);
    std::vector<bool> taken(size_t(theirCount), false);
    auto pass = [&](const auto& same) {
        for (int bc = 0; bc < baseCount; ++bc) {
            if (there[size_t(bc)] >= 0)
                continue;
            for (int tc = 0; tc < theirCount; ++tc) {
                if (!taken[size_t(tc)] && same(base->paragraphs[bc], theirs.paragraphs[tc])) {
                    there[size_t(bc)] = tc;
                    taken[size_t(tc)] = true;
                    break;
                }
            }
        }
    };
    pass([](const CPar& a, const CPar& b) { return SameClause(a, b); });
    pass([](const CPar& a, const CPar& b) {
        return a.header.text1 == b.header.text1
               && ((!a.header.text2.isEmpty() && a.header.text2 == b.header.text2)
                   || (!a.header.text3.isEmpty() && a.header.text3 == b.header.text3));
    });
    pass([](const CPar& a, const CPar& b) { return SameClauseTexts(a, b); });
    PairBest(there, taken, [&](int bc, int tc) {
        const CPar& a = base->paragraphs[bc];
        const CPar& b = theirs.paragraphs[tc];
        return a.header.text1 == b.header.text1 ? ClauseLikeness(a, b) : -1;
    });
    return there;
}

// The other side's group of each group of the file as this side read it
// (-1: deleted there). A group is known by its name and what it holds: each
// pass pairs, in order, those not yet paired: one of its name there that
// shares clauses with it (the most first); one the other side renamed, a
// group of a new name there sharing clauses with it where fewer groups of
// its own name are left there than here (the most first); then one of its
// name there, of a name that several share the one nearest in what it
// holds. So a group renamed there with its clauses is never taken for its
// namesake left behind, and a group of one name emptied there (its clauses
// moved to a new group) stays the group of that name. One that shares
// nothing with a group of a new name was deleted there, whatever stands in
// its place now: a deletion and an addition at one place are two changes,
// so that a change made here to the deleted one is asked about under its
// own name and never goes into the new one.
std::vector<int> GroupsThere(const CShell& base, const CShell& theirs)
{
    const int baseCount = base.GetCount();
    const int theirCount = theirs.GetCount();
    std::vector<int> there(size_t(baseCount), -1);
    std::vector<bool> taken(size_t(theirCount), false);
    const auto nameOf = [](const CShell& shell, int i) { return shell.GetRaz(i)->header.text1; };
    PairBest(there, taken, [&](int b, int t) {
        if (nameOf(base, b) != nameOf(theirs, t))
            return -1;
        const int shared = SharedContent(*base.GetRaz(b), *theirs.GetRaz(t));
        return shared > 0 ? shared : -1;
    });
    {
        // Renamed there: greedily, the pairs that share most first, each
        // while its names are still gone and new.
        std::map<QString, int> leftHere, leftThere;
        for (int b = 0; b < baseCount; ++b) {
            if (there[size_t(b)] < 0)
                ++leftHere[nameOf(base, b)];
        }
        for (int t = 0; t < theirCount; ++t) {
            if (!taken[size_t(t)])
                ++leftThere[nameOf(theirs, t)];
        }
        const auto gone = [&](const QString& name) { return leftHere[name] > leftThere[name]; };
        const auto added = [&](const QString& name) { return leftThere[name] > leftHere[name]; };
        struct Pair {
            int score, b, t;
        };
        std::vector<Pair> pairs;
        for (int b = 0; b < baseCount; ++b) {
            if (there[size_t(b)] >= 0 || !gone(nameOf(base, b)))
                continue;
            for (int t = 0; t < theirCount; ++t) {
                if (taken[size_t(t)] || !added(nameOf(theirs, t)))
                    continue;
                if (const int shared = SharedContent(*base.GetRaz(b), *theirs.GetRaz(t)); shared > 0)
                    pairs.push_back({shared, b, t});
            }
        }
        std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.score > y.score; });
        for (const Pair& pair : pairs) {
            const QString& from = nameOf(base, pair.b);
            const QString& to = nameOf(theirs, pair.t);
            if (there[size_t(pair.b)] >= 0 || taken[size_t(pair.t)] || !gone(from) || !added(to))
                continue;
            there[size_t(pair.b)] = pair.t;
            taken[size_t(pair.t)] = true;
            --leftHere[from];
            --leftThere[to];
        }
    }
    PairBest(there, taken, [&](int b, int t) {
        return nameOf(base, b) == nameOf(theirs, t) ? GroupLikeness(*base.GetRaz(b), *theirs.GetRaz(t)) : -1;
    });
    return there;
}

// Puts the records in the order of their keys, each record with no key (-1)
// staying right after the one before it.
template <typename T, typename KeyOf>
bool SortByKeys(COwnedArray<T>& items, KeyOf keyOf, std::vector<bool>* alongside = nullptr)
{
    struct Run {
        int key;
        std::vector<int> members;
    };
    std::vector<Run> runs{{-1, {}}};
    for (int i = 0; i < items.GetSize(); ++i) {
        const int key = keyOf(items[i]);
        if (key >= 0)
            runs.push_back({key, {}});
        runs.back().members.push_back(i);
    }
    std::stable_sort(runs.begin() + 1, runs.end(), [](const Run& x, const Run& y) { return x.key < y.key; });
    std::vector<int> order;
    for (const Run& run : runs)
        order.insert(order.end(), run.members.begin(), run.members.end());
    bool moved = false;
    for (size_t i = 0; i < order.size(); ++i)
        moved = moved || order[i] != int(i);
    if (!moved)
        return false;
    std::vector<std::unique_ptr<T>> taken;
    while (items.GetSize() > 0)
        taken.push_back(items.TakeAt(0));
    for (const int i : order)
        items.Add(std::move(taken[size_t(i)]));
    if (alongside) {
        const std::vector<bool> before = *alongside;
        for (size_t i = 0; i < order.size(); ++i)
            (*alongside)[i] = before[size_t(order[i])];
    }
    return true;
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

    // The other side's group of each group this side read (renamed there,
    // or -1: deleted there), and whether each group there is one of those.
    const std::vector<int> groupThere = GroupsThere(base, theirs);
    auto readHere = [&](int t) { return std::find(groupThere.begin(), groupThere.end(), t) != groupThere.end(); };

    // Clauses the other side moved to another group: gone from their group
    // there, and there in another group with the texts they had (and their
    // name, or another one), where that clause is new. Only clauses this
    // side still has in a group both sides kept: the move takes this side's
    // clause, with this side's changes, to where the other side put it.
    Moves moves;
    moves.theirs = &theirs;
    {
        std::set<std::pair<int, int>> known; // the other side's clauses that stand for one read
        std::vector<std::vector<int>> there(size_t(base.GetCount()));
        for (int b = 0; b < base.GetCount(); ++b) {
            const int t = groupThere[size_t(b)];
            if (t < 0)
                continue;
            there[size_t(b)] = ClausesThere(base.GetRaz(b), *theirs.GetRaz(t));
            for (const int tc : there[size_t(b)]) {
                if (tc >= 0)
                    known.insert({t, tc});
            }
        }
        struct Candidate {
            int score, likeness, b, bc, t, tc;
        };
        std::vector<Candidate> candidates;
        for (int b = 0; b < base.GetCount(); ++b) {
            const int t = groupThere[size_t(b)];
            if (t < 0 || OwnGroupOf(b) < 0)
                continue;
            const CRaz& baseGroup = *base.GetRaz(b);
            for (int bc = 0; bc < baseGroup.paragraphs.GetSize(); ++bc) {
                if (there[size_t(b)][size_t(bc)] >= 0 || OwnClauseOf(b, bc).group < 0)
                    continue;
                const CPar& baseClause = baseGroup.paragraphs[bc];
                for (int t2 = 0; t2 < theirs.GetCount(); ++t2) {
                    if (t2 == t)
                        continue;
                    // A clause under its name, its texts changed, is the
                    // one moved there only in a group both sides had (a new
                    // clause under an old name in a new group is another).
                    const bool groupBothHad = std::find(groupThere.begin(), groupThere.end(), t2) != groupThere.end();
                    const CRaz& theirGroup = *theirs.GetRaz(t2);
                    for (int tc = 0; tc < theirGroup.paragraphs.GetSize(); ++tc) {
                        if (known.contains({t2, tc}))
                            continue;
                        const CPar& theirClause = theirGroup.paragraphs[tc];
                        const int score = SameClause(baseClause, theirClause)        ? 3
                                          : SameClauseTexts(baseClause, theirClause) ? 2
                                          : groupBothHad && !baseClause.header.text1.isEmpty()
                                                  && baseClause.header.text1 == theirClause.header.text1
                                              ? 1
                                              : 0;
                        // Of clauses of its name, the one whose texts are nearest.
                        if (score > 0)
                            candidates.push_back(
                                {score, score == 1 ? ClauseLikeness(baseClause, theirClause) : 0, b, bc, t2, tc});
                    }
                }
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
            return std::tie(x.score, x.likeness) > std::tie(y.score, y.likeness);
        });
        for (const Candidate& c : candidates) {
            if (moves.from.contains({c.b, c.bc}) || moves.to.contains({c.t, c.tc}))
                continue;
            moves.from[{c.b, c.bc}] = {c.t, c.tc};
            moves.to.insert({c.t, c.tc});
        }
    }

    // Groups the file had when this side read it.
    for (int b = 0; b < base.GetCount(); ++b) {
        const CRaz& baseGroup = *base.GetRaz(b);
        const int t = groupThere[size_t(b)];
        const int m = OwnGroupOf(b);
        if (t < 0) {
            // Deleted by the other side.
            if (m >= 0
                && (SameGroup(*collection.GetRaz(m), baseGroup) || OnlyLostClauses(*collection.GetRaz(m), baseGroup)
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
            if (!SameGroup(theirGroup, baseGroup) && !OnlyLostClauses(theirGroup, baseGroup)
                && !DeleteAfterOtherChanged(m_wouldAsk, true, baseGroup.header.text1))
                InsertTheirGroup(std::min(t, GroupCount()), theirGroup, t, next, moves);
            continue;
        }
        knowGroup(*collection.GetRaz(m), t);
        MergeGroup(&baseGroup, b, m, theirGroup, t, next, moves);
    }
    // Groups the other side added: after the group they follow there.
    for (int t = 0; t < theirs.GetCount(); ++t) {
        const CRaz& theirGroup = *theirs.GetRaz(t);
        if (readHere(t))
            continue;
        const int occurrence = GroupOccurrence(theirs, t);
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
            MergeGroup(nullptr, -1, m, theirGroup, t, next, moves);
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
        InsertTheirGroup(at, theirGroup, t, next, moves);
    }

    // This side's clauses the other side moved go where it put them (one
    // this side moved too stays where this side put it; one whose new group
    // this side deleted stays where it was).
    std::set<uint64_t> movedThere;
    for (const auto& [identity, t, tc] : moves.pending) {
        int target = -1;
        for (int g = 0; g < GroupCount() && target < 0; ++g) {
            const auto it = next.groups.find(collection.GetRaz(g)->header.identity.Value());
            if (it != next.groups.end() && it->second == t)
                target = g;
        }
        if (target < 0)
            continue;
        for (int g = 0; g < GroupCount(); ++g) {
            CRaz& group = *collection.GetRaz(g);
            for (int c = 0; c < group.paragraphs.GetSize(); ++c) {
                if (group.paragraphs[c].header.identity.Value() != identity)
                    continue;
                std::unique_ptr<CPar> clause = group.paragraphs.TakeAt(c);
                CRaz& into = *collection.GetRaz(target);
                int at = tc == 0 ? 0 : into.paragraphs.GetSize();
                for (int i = 0; i < into.paragraphs.GetSize(); ++i) {
                    const auto it = next.clauses.find(into.paragraphs[i].header.identity.Value());
                    if (it != next.clauses.end() && it->second == std::pair<int, int>{t, tc - 1})
                        at = i + 1;
                }
                into.paragraphs.InsertAt(at, std::move(clause));
                movedThere.insert(identity);
                g = GroupCount();
                break;
            }
        }
    }
    FollowTheirOrder(next, movedThere);
    m_origins = std::move(next);
}

void CClauseCollection::InsertTheirGroup(int at, const CRaz& theirs, int t, Origins& next, const Moves& moves)
{
    CRaz* copy = collection.sections.InsertAt(at);
    CopyRaz(*copy, theirs);
    m_open.insert(m_open.begin() + std::clamp(at, 0, int(m_open.size())), theirs.header.flag == 1);
    next.groups[copy->header.identity.Value()] = t;
    for (int tc = theirs.paragraphs.GetSize() - 1; tc >= 0; --tc) {
        if (moves.to.contains({t, tc}))
            copy->paragraphs.RemoveAt(tc); // this side's own clause comes in its place
    }
    for (int tc = 0, c = 0; tc < theirs.paragraphs.GetSize(); ++tc) {
        if (!moves.to.contains({t, tc}))
            next.clauses[copy->paragraphs[c++].header.identity.Value()] = {t, tc};
    }
}

void CClauseCollection::FollowTheirOrder(const Origins& next, const std::set<uint64_t>& movedThere)
{
    // This side reordered what it read when the places those items had in
    // the file as read no longer rise.
    auto rising = [](const std::vector<int>& places) { return std::is_sorted(places.begin(), places.end()); };
    std::vector<int> groupPlaces;
    for (int g = 0; g < GroupCount(); ++g) {
        const auto it = m_origins.groups.find(collection.GetRaz(g)->header.identity.Value());
        if (it != m_origins.groups.end())
            groupPlaces.push_back(it->second);
    }
    if (rising(groupPlaces)) {
        SortByKeys(
            collection.sections,
            [&](const CRaz& group) {
                const auto it = next.groups.find(group.header.identity.Value());
                return it != next.groups.end() ? it->second : -1;
            },
            &m_open);
    }
    for (int g = 0; g < GroupCount(); ++g) {
        CRaz& group = *collection.GetRaz(g);
        const auto there = next.groups.find(group.header.identity.Value());
        if (there == next.groups.end())
            continue;
        const auto read = m_origins.groups.find(group.header.identity.Value());
        std::vector<int> places;
        bool fromElsewhere = false;
        for (const auto& clause : group.paragraphs) {
            const uint64_t identity = clause->header.identity.Value();
            const auto it = m_origins.clauses.find(identity);
            if (it == m_origins.clauses.end() || movedThere.contains(identity))
                continue;
            if (read == m_origins.groups.end() || it->second.first != read->second)
                fromElsewhere = true; // moved here by this side
            places.push_back(it->second.second);
        }
        if (fromElsewhere || !rising(places))
            continue;
        SortByKeys(group.paragraphs, [&](const CPar& clause) {
            const auto it = next.clauses.find(clause.header.identity.Value());
            return it != next.clauses.end() && it->second.first == there->second ? it->second.second : -1;
        });
    }
}

void CClauseCollection::MergeGroup(const CRaz* base, int b, int m, const CRaz& theirs, int t, Origins& next,
                                   Moves& moves)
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
    // been renamed, or moved to another group, and the other side's moved
    // to another group.
    const int baseCount = base ? base->paragraphs.GetSize() : 0;
    const std::vector<int> there = ClausesThere(base, theirs);
    for (int bc = 0; bc < baseCount; ++bc) {
        const CPar& baseClause = base->paragraphs[bc];
        const QString& name = baseClause.header.text1;
        int tc = there[size_t(bc)];
        const ClauseNode own = OwnClauseOf(b, bc);
        CPar* ownClause = own.group >= 0 ? &collection.GetRaz(own.group)->paragraphs[own.clause] : nullptr;
        const auto moved = tc < 0 ? moves.from.find({b, bc}) : moves.from.end();
        if (tc < 0 && moved == moves.from.end()) {
            if (ownClause
                && (SameClause(*ownClause, baseClause) || !KeepOwnAfterOtherDeleted(m_wouldAsk, false, ownClause->header.text1)))
                collection.GetRaz(own.group)->paragraphs.RemoveAt(own.clause);
            continue;
        }
        if (moved != moves.from.end()) {
            // Moved there to another group (only a clause this side has):
            // this side's clause goes there, with each side's changes.
            const auto [t2, tc2] = moved->second;
            const CPar& theirClause = moves.theirs->GetRaz(t2)->paragraphs[tc2];
            next.clauses[ownClause->header.identity.Value()] = {t2, tc2};
            MergeClauseParts(*ownClause, baseClause, theirClause);
            if (own.group == m) // not moved here too
                moves.pending.emplace_back(ownClause->header.identity.Value(), t2, tc2);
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
        MergeClauseParts(*ownClause, baseClause, theirClause);
    }
    // Clauses the other side added: after the clause they follow there. One
    // that is this side's clause moved there is not added: that clause
    // comes (see Merge).
    for (int tc = 0; tc < theirs.paragraphs.GetSize(); ++tc) {
        const CPar& theirClause = theirs.paragraphs[tc];
        if (std::find(there.begin(), there.end(), tc) != there.end() || moves.to.contains({t, tc}))
            continue;
        // Added on both sides under one name with the same texts: one
        // clause, whichever of the namesakes added here it is. With other
        // texts they are two clauses, both kept.
        int own = -1;
        for (int c = 0; c < mine.paragraphs.GetSize() && own < 0; ++c) {
            const CPun& header = mine.paragraphs[c].header;
            if (!next.clauses.contains(header.identity.Value()) && !m_origins.clauses.contains(header.identity.Value())
                && SameClause(mine.paragraphs[c], theirClause))
                own = c;
        }
        if (own >= 0) {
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

void CClauseCollection::MergeClauseParts(CPar& own, const CPar& base, const CPar& theirs)
{
    // Each part of the clause (name, text, third text) follows the side that
    // changed it; where both changed one part, the user decides.
    QString* ownParts[] = {&own.header.text1, &own.header.text2, &own.header.text3};
    const QString* baseParts[] = {&base.header.text1, &base.header.text2, &base.header.text3};
    const QString* theirParts[] = {&theirs.header.text1, &theirs.header.text2, &theirs.header.text3};
    std::vector<int> bothChanged;
    for (int i = 0; i < 3; ++i) {
        if (*theirParts[i] == *baseParts[i] || *theirParts[i] == *ownParts[i])
            continue;
        if (*ownParts[i] == *baseParts[i])
            *ownParts[i] = *theirParts[i];
        else
            bothChanged.push_back(i);
    }
    if (!bothChanged.empty() && !KeepOwnChange(m_wouldAsk, false, own.header.text1)) {
        for (const int i : bothChanged)
            *ownParts[i] = *theirParts[i];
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
