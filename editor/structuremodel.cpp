/*
 * Edits the structure of a document's body tree: its parts and, inside the clause section, the
 * groups with their clauses, each addressed by a StructureItemCode. The commands on an item first
 * turn its code into a record through ItemRecord, then change the owned arrays and answer with a
 * StructureCommandResult that says what to select next. Codes are positions, so after an insert,
 * delete or move the caller must go on with the returned selection; an old code may name another
 * item. Edits raise m_bodyChanged, and questions go through the prompter. The static helpers near
 * the end work on strings, sizes and profile rules without touching the document.
 */
#include "editor/structuremodel.h"

#include <QDir>

#include "fields/parser.h"
#include "model/shell.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "document/treeclipboard.h"
#include "document/tervikdoc.h"
#include "platform/programprofile.h"
#include "questions/variabletree.h"

// The variable tree opens the text of part 0 with the editor's own code.
static_assert(vartree::kTextOfPartZero == int(StructureCode::kTextOfPartZero));

using namespace StructureCode;

const QString CStructureModel::kAskDeletePart = QStringLiteral("Удалить эту часть документа?");
const QString CStructureModel::kAskDeleteGroup = QStringLiteral("Удалить раздел и связанные с ним пункты?");
const QString CStructureModel::kAskDeleteClause = QStringLiteral("Удалить пункт?");
// Used when DeleteItem, the delete that asks first, meets the clause section; the next notice
// serves EditDelete and Cut. Both appear only in profiles with tellsMainPartStays, otherwise the
// command ends silently.
const QString CStructureModel::kCannotDeleteMainPart =
    QStringLiteral("Нельзя удалить часть шаблона \"Основной текст\".");
const QString CStructureModel::kCannotDeleteMainPartEdit =
    QStringLiteral("Нелья удалить часть шаблона \"Основной текст\".");
// The limit follows from the 777 marker: indices 0 to 776 can be coded, which makes 777 items on
// one level.
const QString CStructureModel::kTooManyItems =
    QStringLiteral("Нельзя добавить элемент: на одном уровне структуры шаблона может быть не больше 777 элементов.");
const QString CStructureModel::kAskRefreshTitles =
    QStringLiteral("Обновить заголовки в соответствии с текущим содержанием основного текста?");
// The short form of the question, chosen by RefreshTitles when longRefreshQuestion is false.
// RefreshTitlesOnOpen makes no such choice and asks the long one.
const QString CStructureModel::kAskRefreshTitlesB = QStringLiteral("Обновить заголовки пунктов структуры текста?");
const QString CStructureModel::kPictureOutsideFolders = QStringLiteral("Рисунок должен находиться в папке рисунков: ");
// The bracketed names have a second use: IsDefaultName searches for them in profiles without
// ownPlaceholderNames. If the wording changes, names already stored in documents stop counting as
// defaults there.
const QString CStructureModel::kNewPartName = QStringLiteral("[часть]");
const QString CStructureModel::kNewGroupName = QStringLiteral("[заголовок группы пунктов]");
const QString CStructureModel::kNewClauseName = QStringLiteral("[пункт]");

namespace {

// What the structure editor does differently in each resource set of the
// profile (the program's own dialog).
struct StructureEditorRules {
    bool plainNamesOnDelete;   // "Удалить" leaves "Раздел" and "Пункт" in the place of what it takes
    bool tellsMainPartStays;   // deleting the clause part says why nothing happens
    bool refreshTitlesAtOpen;  // unnamed groups get their titles when the editor opens
    bool longRefreshQuestion;  // "Обновить заголовки в соответствии …" (else the short question)
    bool ownPlaceholderNames;  // the default names are "Новый пункт" …, not "[пункт]" …
    int defaultWidth, defaultHeight;
    bool closeStoresSize;      // "Закрыть" and the close box write the window size
};
// The row is picked by the profile's resourceSet, which therefore has to be 0 or 1. The
// initialisers are positional, so a new field must be added at the same place in both rows.
const StructureEditorRules kEditorRules[2] = {
    {true, true, true, true, true, 734, 602, true},
    {false, false, false, false, false, 648, 539, false},
};
const StructureEditorRules& RulesOf(ProgramId program) { return kEditorRules[ProfileOf(program).resourceSet]; }

} // namespace

namespace {

// The spaces belong to the mark, so EditLabelText can take the whole of it away and leave the bare
// name.
const QString kBullet = QStringLiteral(" \u2022 ");

QString Decorated(const QString& name) { return kBullet + name + kBullet; }

// The format fields that a new group header or clause takes from its source;
// the space before (val4) is taken only when it is set, else it becomes 1.
void CopyFormat(CPun& target, const CPun& source)
{
    const CPun from = source; // the source may be the target itself
    target.text3 = from.text3;
    target.val0 = from.val0;
    target.val1 = from.val1;
    target.val2 = from.val2;
    target.val3 = from.val3;
    target.val5 = from.val5;
    target.real2 = from.real2;
    target.real1 = from.real1;
    target.number = from.number;
    target.kind = from.kind;
    target.val4 = from.val4 != 0 ? from.val4 : 1;
    // Set whatever the source holds, so an item created after a switched-off one still starts
    // switched on.
    target.flag = 1;
}

// A group without clauses gives false, so it is shown unchecked whatever its header's flag says.
bool AnyClauseOn(const CPar& group)
{
    for (const auto& clause : group.items)
        if (clause->flag != 0)
            return true;
    return false;
}

// The group comes with one clause because callers count on it: InitNewGroupFormat formats clause 0
// right after the insertion, and NewItem selects that clause.
std::unique_ptr<CPar> NewGroup(const QString& groupName, const QString& clauseName)
{
    auto group = std::make_unique<CPar>();
    group->header.text1 = groupName;
    group->items.Add()->text1 = clauseName;
    return group;
}

} // namespace

bool CMessageBoxPrompter::Ask(const QString& question)
{
    // Any reply other than Yes counts as a refusal.
    return ShowMessage(question, MsgButtons::YesNo, MsgIcon::Question) == MsgReply::Yes;
}

void CMessageBoxPrompter::Notify(const QString& notice)
{
    ShowMessage(notice, MsgButtons::Ok, MsgIcon::Warning);
}

CStructureModel::CStructureModel(CTervikDoc& document, CTreeClipboard& clipboard, ProgramId program,
                                 IStructurePrompter* prompter)
    : m_doc(document), m_clipboard(clipboard), m_program(program), m_prompter(prompter)
{
    // The lambda captures this, so it works only while the model stays at its address. Each call
    // makes its own parser on the document, so a title is expanded against the document's state at
    // that moment.
    m_expander = [this](const QString& text) {
        CParser parser(&m_doc);
        return parser.Parse(text);
    };
}

// Returns a writable tree from a const method. Records reached through it can be changed from
// const code too, so whoever writes to them must raise m_bodyChanged.
CShell& CStructureModel::Body() const { return m_doc.body.bodyTree; }

bool CStructureModel::IsTemplateKind() const
{
    return m_doc.documentKind == DocKindTemplate || m_doc.documentKind == DocKindComposed;
}

// Wider than IsTemplateKind: registers and extracts also pass formats on to new groups and
// clauses, although their tree shows no groups.
bool CStructureModel::FormatsGroupsAndClauses() const
{
    return IsTemplateKind() || m_doc.documentKind == DocKindRegister || m_doc.documentKind == DocKindExtract;
}

// The first section of kind 1 wins. Without one the answer is 0, so part 0 is then the one that
// Delete and Cut refuse. An empty body gives 0 as well, which is why GroupAt checks the section
// pointer before using it.
int CStructureModel::FindClauseSection() const
{
    const CShell& body = Body();
    for (int i = 0; i < body.sections.GetSize(); ++i)
        if (body.sections[i].header.kind == 1)
            return i;
    return 0;
}

CRaz* CStructureModel::ClauseSection() const { return Body().sections.GetAt(FindClauseSection()); }

CPar* CStructureModel::GroupAt(int group) const
{
    CRaz* section = ClauseSection();
    return section ? section->paragraphs.GetAt(group) : nullptr;
}

// Only the clause section's part holds the groups in the tree (any later
// section of kind 1 is shown decorated but without children, since group
// codes always name the clause section's groups).
bool CStructureModel::SectionHasChildren(int section) const
{
    if (!IsTemplateKind() || section != FindClauseSection())
        return false;
    const CRaz* raz = Body().sections.GetAt(section);
    return raz && raz->header.kind == 1 && !raz->paragraphs.IsEmpty();
}

bool CStructureModel::HasChildren(StructureItemCode code) const
{
    return IsPart(code) && SectionHasChildren(High(code));
}

// The common gate of the commands: a null result means that the code names nothing in the current
// tree, and the callers then leave everything as it is. The pointer leads into the live tree, so
// it must not be used after its item has been removed.
CPun* CStructureModel::ItemRecord(StructureItemCode code) const
{
    if (IsPart(code)) {
        // A code with 777 in both halves passes IsPart but names no part, so -1 is looked up in
        // place of section 777.
        CRaz* section = Body().sections.GetAt(High(code) == kNoIndex ? -1 : High(code));
        return section ? &section->header : nullptr;
    }
    CPar* group = GroupAt(Low(code));
    if (!group)
        return nullptr;
    return IsGroup(code) ? &group->header : group->items.GetAt(High(code));
}

QString CStructureModel::ItemText(StructureItemCode code) const
{
    const CPun* record = ItemRecord(code);
    return record ? record->text2 : QString();
}

QString CStructureModel::ItemName(StructureItemCode code) const
{
    const CPun* record = ItemRecord(code);
    return record ? record->text1 : QString();
}

void CStructureModel::StoreItemText(StructureItemCode code, const QString& text)
{
    CPun* record = ItemRecord(code);
    // Storing the same text again does not mark the body as changed, so just leaving a text view
    // costs nothing.
    if (record && record->text2 != text) {
        record->text2 = text;
        m_bodyChanged = true;
    }
}

StructureItemCode CStructureModel::CurrentCodeForInit(StructureItemCode code)
{
    // Translates only the editor's opening code: 0x03090309 becomes Part(0), which is 777. Other
    // codes pass through unchanged.
    return code == kTextOfPartZero ? Part(0) : code;
}

// ---- the tree ------------------------------------------------------------------

std::vector<StructureRow> CStructureModel::Rows() const
{
    std::vector<StructureRow> rows;
    const CShell& body = Body();
    const bool isTemplate = IsTemplateKind();
    rows.reserve(size_t(body.sections.GetSize()));
    for (int i = 0; i < body.sections.GetSize(); ++i) {
        const CRaz& section = body.sections[i];
        StructureRow row;
        row.code = Part(i);
        const bool decorated = section.header.kind == 1;
        row.label = decorated ? Decorated(section.header.text1) : section.header.text1;
        // In a template the parts of kind 1 are shown checked regardless of their stored flag; the
        // other parts show their flag.
        row.checked = isTemplate && decorated ? true : section.header.flag != 0;
        if (isTemplate && decorated && i == FindClauseSection()) {
            row.expanded = true;
            row.children.reserve(size_t(section.paragraphs.GetSize()));
            for (int g = 0; g < section.paragraphs.GetSize(); ++g) {
                const CPar& group = section.paragraphs[g];
                StructureRow groupRow;
                groupRow.code = Group(g);
                groupRow.label = group.header.text1;
                // Worked out from the clauses and not read from the header's flag, so the box is
                // right even if the two disagree.
                groupRow.checked = AnyClauseOn(group);
                groupRow.children.reserve(size_t(group.items.GetSize()));
                for (int c = 0; c < group.items.GetSize(); ++c) {
                    const CPun& clause = group.items[c];
                    groupRow.children.push_back({Clause(g, c), clause.text1, clause.flag != 0, false, {}});
                }
                row.children.push_back(std::move(groupRow));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QString CStructureModel::ItemLabel(StructureItemCode code) const
{
    const CPun* record = ItemRecord(code);
    if (!record)
        return QString();
    return IsPart(code) && record->kind == 1 ? Decorated(record->text1) : record->text1;
}

// Gives the text to put into the label editor. The bullets have to go first, because Rename stores
// what it is given, and Rows would add a second pair around them.
QString CStructureModel::EditLabelText(StructureItemCode code) const
{
    QString label = ItemLabel(code);
    if (IsPart(code))
        label.remove(kBullet);
    return label;
}

// An empty name is refused and the old one stays. True means that the text was accepted, even when
// it equals the present name and nothing was marked as changed.
bool CStructureModel::Rename(StructureItemCode code, const QString& text)
{
    CPun* record = ItemRecord(code);
    if (!record || text.isEmpty())
        return false;
    if (record->text1 != text) {
        record->text1 = text;
        m_bodyChanged = true;
    }
    return true;
}

void CStructureModel::ApplyCheck(StructureItemCode code, bool checked)
{
    CPun* record = ItemRecord(code);
    if (!record)
        return;
    const uint16_t before = record->flag;
    if (IsPart(code)) {
        // The part that holds the groups cannot be switched off: its flag becomes 1 even when the
        // box was cleared.
        record->flag = HasChildren(code) ? 1 : uint16_t(checked);
        m_bodyChanged |= record->flag != before;
        return;
    }
    CPar* group = GroupAt(Low(code));
    if (IsGroup(code)) {
        group->header.flag = uint16_t(checked);
        m_bodyChanged |= group->header.flag != before;
        // A group's check goes down to its clauses. Each clause is compared before it is written,
        // so a check that alters nothing leaves m_bodyChanged alone.
        for (const auto& clause : group->items) {
            m_bodyChanged |= clause->flag != uint16_t(checked);
            clause->flag = uint16_t(checked);
        }
        return;
    }
    record->flag = uint16_t(checked);
    const uint16_t groupBefore = group->header.flag;
    // A clause's check goes up to its group: switching off the last active clause clears the
    // header's flag, and switching one on sets it. This must follow the write to the clause, since
    // AnyClauseOn reads the new flag.
    group->header.flag = AnyClauseOn(*group) ? 1 : 0;
    m_bodyChanged |= record->flag != before || group->header.flag != groupBefore;
}

// ---- messages ------------------------------------------------------------------

bool CStructureModel::Ask(const QString& text)
{
    // The local prompter stands in when the constructor was given a null one.
    CMessageBoxPrompter boxes;
    return (m_prompter ? m_prompter : &boxes)->Ask(text);
}

void CStructureModel::Notify(const QString& text)
{
    CMessageBoxPrompter boxes;
    (m_prompter ? m_prompter : &boxes)->Notify(text);
}

// A new item at `index` would carry an index that reads as the marker.
bool CStructureModel::Refuse777(int index)
{
    // Callers pass the highest index the level will have after the insertion, which is its present
    // size. With 776 items the new index 776 still fits; with 777 items the index 777 is refused
    // and the notice is shown.
    if (IndexFits(index))
        return false;
    Notify(kTooManyItems);
    return true;
}

// ---- formats of new records -------------------------------------------------------

void CStructureModel::InitNewPartFormat(int position)
{
    CShell& body = Body();
    CRaz* target = body.sections.GetAt(position);
    if (!target)
        return;
    if (IsTemplateKind()) {
        // A template part takes its format from the part before it. At position 0 there is none,
        // so the part is its own source, and only val4 (0 becomes 1) and the flag can change.
        const CRaz* source = position > 0 ? body.sections.GetAt(position - 1) : target;
        // Copied first because source and target may be the same section.
        const CPun from = source->header;
        CPun& to = target->header;
        to.text3 = from.text3;
        to.val0 = from.val0;
        to.val1 = from.val1;
        to.val2 = from.val2;
        to.val3 = from.val3;
        to.val5 = from.val5;
        to.real2 = from.real2;
        to.real1 = from.real1;
        to.number = from.number;
        to.kind = from.kind;
        to.val4 = from.val4 != 0 ? from.val4 : 1;
        to.flag = 1;
    } else if (m_doc.documentKind == DocKindRegister || m_doc.documentKind == DocKindExtract) {
        // In registers and extracts the clause section is the model, wherever the new part stands.
        // Unlike the template branch this one takes val4 as it is, even 0, and leaves number and
        // kind alone.
        const CPun from = ClauseSection()->header;
        CPun& to = target->header;
        to.text3 = from.text3;
        to.val0 = from.val0;
        to.val1 = from.val1;
        to.val2 = from.val2;
        to.val3 = from.val3;
        to.val4 = from.val4;
        to.val5 = from.val5;
        to.real2 = from.real2;
        to.real1 = from.real1;
        to.flag = 1;
    }
}

// Expects the group to be in place already with its clause 0. For group 0 the header is its own
// source; for a later group the header before it is.
void CStructureModel::InitNewGroupFormat(int group)
{
    if (!FormatsGroupsAndClauses())
        return;
    CPar* target = GroupAt(group);
    if (!target)
        return;
    const CPar* source = group > 0 ? GroupAt(group - 1) : target;
    CopyFormat(target->header, source->header);
    // Comes after the header, because the clause may take its format from that header when the
    // previous group is empty.
    InitNewClauseFormat(group, 0);
}

void CStructureModel::InitNewClauseFormat(int group, int clause)
{
    if (!FormatsGroupsAndClauses())
        return;
    CPar* owner = GroupAt(group);
    CPun* target = owner ? owner->items.GetAt(clause) : nullptr;
    if (!target)
        return;
    const CPun* source = target;
    // A clause that is not the first takes after the one before it. The very first clause of group
    // 0 has neither a predecessor nor a previous group and stays its own source.
    if (clause > 0) {
        source = owner->items.GetAt(clause - 1);
    } else if (group > 0) {
        // The last clause of the previous group; a group left empty by a drag
        // has none, and the new clause then takes its own group header's format.
        const CPar* previous = GroupAt(group - 1);
        source = previous->items.IsEmpty() ? &owner->header : previous->items.GetAt(previous->items.GetSize() - 1);
    }
    CopyFormat(*target, *source);
}

// ---- structure commands ---------------------------------------------------------

StructureCommandResult CStructureModel::NewItem(std::optional<StructureItemCode> selected)
{
    StructureCommandResult result;
    result.selection = selected;
    CShell& body = Body();
    if (!selected) {
        // The check precedes the insertion, so a refusal leaves the tree untouched and returns the
        // old selection with changed still false.
        if (Refuse777(body.sections.GetSize()))
            return result;
        CRaz* section = body.sections.InsertAt(0);
        section->header.text1 = kNewPartName;
        section->header.kind = 0;
        InitNewPartFormat(0);
        result.selection = Part(0);
    } else {
        const StructureItemCode code = *selected;
        if (!ItemRecord(code))
            return result;
        if (IsPart(code)) {
            if (Refuse777(body.sections.GetSize()))
                return result;
            const int position = High(code) + 1;
            body.sections.InsertAt(position)->header.text1 = kNewPartName;
            InitNewPartFormat(position);
            // Has to follow InitNewPartFormat, which in a template copies the kind of the part
            // before. A part added right after the clause section would otherwise keep kind 1 and
            // be shown as a second decorated part.
            body.sections[position].header.kind = 0;
            result.selection = Part(position);
        } else if (IsGroup(code)) {
            CRaz* section = ClauseSection();
            if (Refuse777(section->paragraphs.GetSize()))
                return result;
            const int position = Low(code) + 1;
            section->paragraphs.InsertAt(position, NewGroup(kNewGroupName, kNewClauseName));
            InitNewGroupFormat(position);
            // The selection goes to the new group's clause, not to its header, so label editing
            // begins on the clause.
            result.selection = Clause(position, 0);
        } else {
            CPar* group = GroupAt(Low(code));
            if (Refuse777(group->items.GetSize()))
                return result;
            const int position = High(code) + 1;
            group->items.InsertAt(position)->text1 = kNewClauseName;
            InitNewClauseFormat(Low(code), position);
            result.selection = Clause(Low(code), position);
        }
        result.reload = true;
    }
    result.changed = true;
    result.beginLabelEdit = true;
    m_bodyChanged = true;
    return result;
}

StructureCommandResult CStructureModel::DeleteItem(std::optional<StructureItemCode> selected)
{
    return Delete(selected, true);
}

StructureCommandResult CStructureModel::EditDelete(std::optional<StructureItemCode> selected)
{
    return Delete(selected, false);
}

StructureCommandResult CStructureModel::Delete(std::optional<StructureItemCode> selected, bool ask)
{
    // Shared by DeleteItem and EditDelete. Besides the question, ask decides two things: whether
    // the profile's plain names may be used for replacements, and whether the result requests a
    // reload.
    StructureCommandResult result;
    result.selection = selected;
    if (!selected || !ItemRecord(*selected))
        return result;
    const StructureItemCode code = *selected;
    const bool plainNames = ask && RulesOf(m_program).plainNamesOnDelete;
    const QString groupName = plainNames ? QStringLiteral("Раздел") : kNewGroupName;
    const QString clauseName = plainNames ? QStringLiteral("Пункт") : kNewClauseName;

    if (IsPart(code)) {
        const int index = High(code);
        // The clause section stays in every profile; the rule decides only whether the user is
        // told. Since FindClauseSection falls back to 0, part 0 is kept when no section has kind
        // 1.
        if (index == FindClauseSection()) {
            if (RulesOf(m_program).tellsMainPartStays)
                Notify(ask ? kCannotDeleteMainPart : kCannotDeleteMainPartEdit);
            return result;
        }
        // No changes nothing, not even the text typed in the text view.
        if (ask && !Ask(kAskDeletePart))
            return result;
        CShell& body = Body();
        body.sections.RemoveAt(index);
        const int count = body.sections.GetSize();
        // The part that moved into the gap is selected, or the new last one. Deleting part 3 of 4
        // leaves 3 parts, and min(3, 2) selects part 2.
        result.selection = count == 0 ? std::nullopt : std::optional(Part(std::min(index, count - 1)));
    } else if (IsGroup(code)) {
        if (ask && !Ask(kAskDeleteGroup))
            return result;
        CRaz* section = ClauseSection();
        const int index = Low(code);
        // The clause section is not left without groups: its only group is replaced by a fresh one
        // with one clause. That group is its own source in InitNewGroupFormat, so it does not
        // inherit the deleted group's format.
        if (section->paragraphs.GetSize() == 1) {
            section->paragraphs.RemoveAt(0);
            section->paragraphs.InsertAt(0, NewGroup(groupName, clauseName));
            InitNewGroupFormat(0);
            result.selection = Group(0);
        } else {
            section->paragraphs.RemoveAt(index);
            result.selection = Group(std::min(index, section->paragraphs.GetSize() - 1));
        }
    } else {
        if (ask && !Ask(kAskDeleteClause))
            return result;
        const int groupIndex = Low(code);
        const int index = High(code);
        CPar* group = GroupAt(groupIndex);
        // A group's only clause is likewise replaced, not just removed. In group 0 the replacement
        // starts from its own format; in a later group it takes the format of the previous group's
        // last clause.
        if (group->items.GetSize() == 1) {
            group->items.RemoveAt(0);
            group->items.InsertAt(0)->text1 = clauseName;
            InitNewClauseFormat(groupIndex, 0);
            result.selection = Clause(groupIndex, 0);
        } else {
            group->items.RemoveAt(index);
            result.selection = Clause(groupIndex, std::min(index, group->items.GetSize() - 1));
        }
    }
    result.changed = true;
    result.reload = ask;
    m_bodyChanged = true;
    return result;
}

StructureCommandResult CStructureModel::Cut(std::optional<StructureItemCode> selected)
{
    StructureCommandResult result;
    result.selection = selected;
    if (!selected || !ItemRecord(*selected))
        return result;
    // Tested before Copy, so a refused cut also leaves the clipboard as it was.
    if (IsPart(*selected) && High(*selected) == FindClauseSection()) {
        if (RulesOf(m_program).tellsMainPartStays)
            Notify(kCannotDeleteMainPartEdit);
        return result;
    }
    // The copy must be taken while the record still exists. The delete that follows asks nothing,
    // because the item can be pasted back.
    Copy(selected);
    return Delete(selected, false);
}

void CStructureModel::Copy(std::optional<StructureItemCode> selected)
{
    if (!selected)
        return;
    const StructureItemCode code = *selected;
    const CPun* record = ItemRecord(code);
    if (!record)
        return;
    if (IsPart(code)) {
        // Only the header record of a part is copied. Parts and clauses share this clipboard slot,
        // so a copied part can be pasted as a clause and a clause as a part.
        if (High(code) != FindClauseSection())
            m_clipboard.SetClause(*record);
    } else if (IsGroup(code)) {
        m_clipboard.SetClauseGroup(*GroupAt(Low(code)));
    } else {
        m_clipboard.SetClause(*record);
    }
}

StructureCommandResult CStructureModel::Paste(std::optional<StructureItemCode> selected)
{
    StructureCommandResult result;
    result.selection = selected;
    if (!selected || !ItemRecord(*selected))
        return result;
    const StructureItemCode code = *selected;
    if (IsGroup(code)) {
        const CPar* held = m_clipboard.GetClauseGroup();
        // A held group whose header has neither name nor text counts as an empty clipboard, even
        // if it has clauses. The test for a held clause below follows the same rule.
        if (held->header.text1.isEmpty() && held->header.text2.isEmpty())
            return result;
        CRaz* section = ClauseSection();
        // Two limits apply, since the pasted group brings its own clauses. With 778 held clauses
        // the last index would be 777 and the paste is refused. At most one notice appears, as the
        // second test is skipped when the first one refuses.
        if (Refuse777(section->paragraphs.GetSize())
            || (!held->items.IsEmpty() && Refuse777(held->items.GetSize() - 1)))
            return result;
        const int position = Low(code) + 1;
        CopyPar(*section->paragraphs.InsertAt(position), *held);
        result.selection = Group(position);
    } else {
        const CPun* held = m_clipboard.GetClause();
        if (held->text1.isEmpty() && held->text2.isEmpty())
            return result;
        if (IsPart(code)) {
            CShell& body = Body();
            if (Refuse777(body.sections.GetSize()))
                return result;
            const int position = High(code) + 1;
            CopyPunFields(body.sections.InsertAt(position)->header, *held);
            result.selection = Part(position);
        } else {
            CPar* group = GroupAt(Low(code));
            if (Refuse777(group->items.GetSize()))
                return result;
            const int position = High(code) + 1;
            CopyPunFields(*group->items.InsertAt(position), *held);
            result.selection = Clause(Low(code), position);
        }
    }
    result.changed = true;
    m_bodyChanged = true;
    return result;
}

// The group must exist: the pointer is not tested. A group without clauses is represented by its
// own header.
StructureItemCode CStructureModel::LastClauseOrGroup(int group) const
{
    const CPar* par = GroupAt(group);
    return par->items.IsEmpty() ? Group(group) : Clause(group, par->items.GetSize() - 1);
}

StructureCommandResult CStructureModel::NextItem(std::optional<StructureItemCode> selected) const
{
    StructureCommandResult result;
    result.selection = selected;
    // An empty body or a code that no longer names an item leaves the selection where it was and
    // requests no reload.
    const int count = Body().sections.GetSize();
    if (count == 0 || (selected && !ItemRecord(*selected)))
        return result;
    std::optional<StructureItemCode> reached;
    const int clauseSection = FindClauseSection();
    if (!selected) {
        reached = Part(0);
    } else if (IsPart(*selected)) {
        const int index = High(*selected);
        if (IsTemplateKind() && SectionHasChildren(index)) {
            reached = Group(0);
        } else if (IsTemplateKind() && index == clauseSection && Body().sections[index].header.kind == 1) {
            // The clause section without groups: nothing follows inside it.
        } else {
            // Wraps after the last part: with 3 parts, index 2 leads to 0. When the next part is
            // the one with groups, its own row is skipped and the first group is selected.
            const int next = (index + 1) % count;
            reached = SectionHasChildren(next) ? Group(0) : Part(next);
        }
    } else if (IsGroup(*selected)) {
        // An empty group leaves reached unset, so the selection stays on its header.
        if (!GroupAt(Low(*selected))->items.IsEmpty())
            reached = Clause(Low(*selected), 0);
    } else {
        const int group = Low(*selected);
        const int clause = High(*selected);
        const int groups = ClauseSection()->paragraphs.GetSize();
        if (clause + 1 < GroupAt(group)->items.GetSize()) {
            reached = Clause(group, clause + 1);
        } else {
            result.collapse = Group(group);
            // After the last clause of the last group comes the part behind the clause section, or
            // part 0 when there is none. With the clause section at 2, four parts lead to part 3
            // and three parts lead to part 0.
            reached = group + 1 < groups ? Group(group + 1) : Part(clauseSection + 1 < count ? clauseSection + 1 : 0);
        }
    }
    if (reached) {
        result.selection = reached;
        result.reload = true;
    }
    return result;
}

StructureCommandResult CStructureModel::PreviousItem(std::optional<StructureItemCode> selected) const
{
    StructureCommandResult result;
    result.selection = selected;
    const int count = Body().sections.GetSize();
    if (count == 0 || (selected && !ItemRecord(*selected)))
        return result;
    std::optional<StructureItemCode> reached;
    const int clauseSection = FindClauseSection();
    if (!selected) {
        reached = Part(count - 1);
    } else if (IsPart(*selected)) {
        const int index = High(*selected);
        const int previous = index > 0 ? index - 1 : count - 1;
        // Stepping back into the clause section skips its own row and lands on the last clause of
        // its last group. SectionHasChildren guarantees at least one group, so the index is not
        // -1.
        if (SectionHasChildren(previous))
            reached = LastClauseOrGroup(ClauseSection()->paragraphs.GetSize() - 1);
        else
            reached = Part(previous);
    } else if (IsGroup(*selected)) {
        const int group = Low(*selected);
        // Group 0 leads to the part before the clause section. If the clause section is part 0,
        // nothing is reached: here the step does not wrap to the end.
        if (group > 0)
            reached = LastClauseOrGroup(group - 1);
        else if (clauseSection > 0)
            reached = Part(clauseSection - 1);
    } else {
        const int group = Low(*selected);
        const int clause = High(*selected);
        if (clause > 0) {
            reached = Clause(group, clause - 1);
        } else {
            reached = Group(group);
            // Leaving the clauses upwards asks for the group to be folded, as NextItem does when
            // it leaves them downwards.
            result.collapse = Group(group);
        }
    }
    if (reached) {
        result.selection = reached;
        result.reload = true;
    }
    return result;
}

// ---- drops ---------------------------------------------------------------------

StructureCommandResult CStructureModel::Drop(StructureItemCode dragged, StructureItemCode target)
{
    StructureCommandResult result;
    result.selection = dragged;
    CPun* draggedRecord = ItemRecord(dragged);
    if (!draggedRecord || !ItemRecord(target))
        return result;
    CShell& body = Body();
    // Each successful move ends here, while the refused ones return with changed false and the
    // dragged item still selected.
    auto done = [&](StructureItemCode selection) {
        result.selection = selection;
        result.changed = true;
        m_bodyChanged = true;
        return result;
    };

    if (IsPart(dragged)) {
        const int from = High(dragged);
        // The clause section while it holds groups never moves. A section that
        // holds paragraphs the tree does not show (a second section of kind 1)
        // would lose them if its header alone were moved: it stays as well.
        if (HasChildren(dragged) || !body.sections[from].paragraphs.IsEmpty())
            return result;
        if (IsPart(target)) {
            const int to = High(target);
            // The item lands right after the target, counted once it has been taken out. Part 4
            // dropped on 1 goes to 2; part 1 dropped on 4 also goes to 4, since the target slides
            // to 3. If it already follows the target, position equals from and nothing moves.
            const int position = to < from ? to + 1 : to;
            if (position == from)
                return result;
            body.sections.InsertAt(position, body.sections.TakeAt(from));
            return done(Part(position));
        }
        const int group = Low(target);
        CPar* par = GroupAt(group);
        if (Refuse777(par->items.GetSize()))
            return result;
        const int position = IsGroup(target) ? 0 : High(target) + 1;
        // The part becomes a clause, first in the group when dropped on a header and otherwise
        // behind the target clause. The copy must precede the removal, because draggedRecord is
        // the header of the section about to go.
        CopyPunFields(*par->items.InsertAt(position), *draggedRecord);
        body.sections.RemoveAt(from);
        // Removing the part may shift the clause section, but group and clause codes carry no part
        // index, so this code still fits.
        return done(Clause(group, position));
    }

    if (IsGroup(dragged)) {
        if (IsClause(target))
            return result;
        COwnedArray<CPar>& groups = ClauseSection()->paragraphs;
        const int from = Low(dragged);
        int position;
        if (IsPart(target)) {
            int firstWithChildren = body.sections.GetSize() - 1;
            for (int i = 0; i < body.sections.GetSize(); ++i)
                if (SectionHasChildren(i)) {
                    firstWithChildren = i;
                    break;
                }
            // Dropped on a part, a group goes to one end of the list. With the clause section at
            // 2, parts 0 to 2 make it the first group and part 3 makes it the last.
            position = High(target) <= firstWithChildren ? 0 : groups.GetSize() - 1;
        } else {
            const int to = Low(target);
            // The same arithmetic as for parts: the index is the one valid after TakeAt has closed
            // the gap.
            position = to < from ? to + 1 : to;
        }
        if (position == from)
            return result;
        groups.InsertAt(position, groups.TakeAt(from));
        return done(Group(position));
    }

    // A clause.
    const int fromGroup = Low(dragged);
    const int from = High(dragged);
    CPar* source = GroupAt(fromGroup);
    if (IsPart(target)) {
        if (Refuse777(body.sections.GetSize()))
            return result;
        const int position = High(target) + 1;
        CRaz* section = body.sections.InsertAt(position);
        CopyPunFields(section->header, *draggedRecord);
        // The copied record may bring a kind of its own. Set to 0, the new part cannot be taken
        // for the clause section, which matters most when it stands before the real one.
        section->header.kind = 0;
        // Comes after the copy, since draggedRecord belongs to this clause. The source group was
        // looked up before the part was inserted, and its last clause may leave, so groups can
        // become empty here.
        source->items.RemoveAt(from);
        return done(Part(position));
    }
    const int toGroup = Low(target);
    CPar* destination = GroupAt(toGroup);
    int position = IsGroup(target) ? 0 : High(target) + 1;
    if (toGroup == fromGroup) {
        // Inside one group, taking the clause out moves those behind it down. Clause 1 dropped on
        // 3 starts with position 4 and ends at 3; clause 3 dropped on 1 goes to 2. The group does
        // not grow, so the limit is tested only for another group.
        if (position > from)
            --position;
        if (position == from)
            return result;
    } else if (Refuse777(destination->items.GetSize())) {
        return result;
    }
    destination->items.InsertAt(position, source->items.TakeAt(from));
    return done(Clause(toGroup, position));
}

// ---- titles and names ------------------------------------------------------------

QString CStructureModel::MakeTitle(const QString& text, bool isClause, const TitleExpander& expander)
{
    // Makes a one-line title from an item's text: layout marks are removed, the fields are
    // expanded, then tags and entities are cleaned out of the result.
    QString title = text;
    title.remove(QLatin1Char('\t'));
    title.remove(QLatin1Char('\r'));
    title.remove(QLatin1Char('\n'));
    title.remove(QStringLiteral("{\\}"));
    title.remove(QStringLiteral("{/}"));
    title.replace(QStringLiteral("{}"), QStringLiteral(" "));
    qsizetype start = 0;
    while (start < title.size() && title[start] == QLatin1Char(' '))
        ++start;
    title.remove(0, start);
    // Nothing but marks and spaces gives the placeholder name, and the expander is not called.
    if (title.isEmpty())
        return isClause ? kNewClauseName : kNewGroupName;

    const QString expanded = expander ? expander(title) : title;
    title.clear();
    title.reserve(expanded.size());
    for (qsizetype i = 0; i < expanded.size(); ++i) {
        if (expanded[i] == QLatin1Char('<')) {
            // Text from "<" to the next ">" is dropped, so "<b>Срок</b>" becomes "Срок". A "<"
            // without a closing ">" is kept as an ordinary character.
            const qsizetype close = expanded.indexOf(QLatin1Char('>'), i + 1);
            if (close >= 0) {
                i = close;
                continue;
            }
        }
        title.append(expanded[i]);
    }
    title.remove(QLatin1Char('\r'));
    title.remove(QLatin1Char('\n'));
    // Follows the tag removal and precedes the trimming, so non-breaking spaces at the ends are
    // trimmed too and those inside count for the collapsing below.
    title.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    title.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    qsizetype first = 0;
    qsizetype last = title.size();
    while (first < last && title[first] == QLatin1Char(' '))
        ++first;
    while (last > first && title[last - 1] == QLatin1Char(' '))
        --last;
    title = title.mid(first, last - first);
    // One pass only halves a run of spaces: four become two, then one. Hence the loop.
    while (title.contains(QStringLiteral("  ")))
        title.replace(QStringLiteral("  "), QStringLiteral(" "));
    // There was text, but its expansion left nothing to show. This title differs from the
    // placeholder for an item without text, so IsDefaultName does not take it for a default.
    return title.isEmpty() ? QStringLiteral("[условно отключенный пункт]") : title;
}

QString CStructureModel::Title(const QString& text, bool isClause) { return MakeTitle(text, isClause, m_expander); }

// Rewrites the names of the groups and of their clauses from their texts, including names the user
// typed by hand.
void CStructureModel::RefreshSectionTitles(CRaz& section)
{
    for (const auto& group : section.paragraphs) {
        const QString groupTitle = Title(group->header.text2, false);
        m_bodyChanged |= groupTitle != group->header.text1;
        group->header.text1 = groupTitle;
        for (const auto& clause : group->items) {
            const QString clauseTitle = Title(clause->text2, true);
            m_bodyChanged |= clauseTitle != clause->text1;
            clause->text1 = clauseTitle;
        }
    }
}

bool CStructureModel::RefreshTitles()
{
    // The question comes before the test of the document kind. False therefore means either a
    // refusal or a document whose titles are not refreshed.
    if (!Ask(RulesOf(m_program).longRefreshQuestion ? kAskRefreshTitles : kAskRefreshTitlesB))
        return false;
    if (!IsTemplateKind())
        return false;
    for (const auto& section : Body().sections)
        if (section->header.kind == 1)
            RefreshSectionTitles(*section);
    return true;
}

bool CStructureModel::RefreshTitlesOnOpen()
{
    if (!RulesOf(m_program).refreshTitlesAtOpen)
        return false;
    bool ran = false;
    for (const auto& section : Body().sections) {
        if (section->header.kind != 1)
            continue;
        // Only unnamed groups lead to the question, not unnamed clauses. Once it is accepted, all
        // titles of the section are made anew, and each such section is asked about separately.
        bool unnamed = false;
        for (const auto& group : section->paragraphs)
            unnamed |= group->header.text1.isEmpty();
        if (unnamed && Ask(kAskRefreshTitles) && IsTemplateKind()) {
            RefreshSectionTitles(*section);
            ran = true;
        }
    }
    return ran;
}

bool CStructureModel::TakeInsertedClauseName(StructureItemCode code, const QString& clauseName)
{
    CPun* record = ItemRecord(code);
    // Only a default name is replaced, so a name chosen by the user survives the insertion of a
    // clause.
    if (!record || clauseName.isEmpty() || !IsDefaultName(record->text1, m_program))
        return false;
    record->text1 = clauseName;
    m_bodyChanged = true;
    return true;
}

bool CStructureModel::IsDefaultName(const QString& name, ProgramId program)
{
    if (name.trimmed().isEmpty())
        return true;
    const QStringList marks = RulesOf(program).ownPlaceholderNames
                                  ? QStringList{QStringLiteral("Новый пункт"), QStringLiteral("Новый раздел"),
                                                QStringLiteral("Новая часть")}
                                  : QStringList{kNewClauseName, kNewGroupName, kNewPartName};
    // A mark anywhere in the name is enough, so "[пункт] 2" still counts as a default name.
    for (const QString& mark : marks)
        if (name.contains(mark))
            return true;
    return false;
}

// ---- smaller rules ----------------------------------------------------------------

std::optional<QString> CStructureModel::PictureFieldPath(const QString& path, const QString& picturesFolder,
                                                         const QString& libraryFolder,
                                                         const QString& myPicturesFolder)
{
    QString file = path;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Path and folders are brought to the same form, with forward slashes and ".." resolved,
    // before they are compared as text.
    file = QDir::cleanPath(file);
    // The folders are tried in this order and the first that contains the file decides; empty ones
    // are skipped.
    for (const QString& folder : {picturesFolder, libraryFolder, myPicturesFolder}) {
        if (folder.isEmpty())
            continue;
        QString prefix = folder;
        prefix.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The closing slash keeps a folder from matching a longer name: "C:/Pics/" accepts
        // "C:/Pics/sub/a.png" and yields "sub/a.png", but not "C:/Pics2/a.png".
        prefix = QDir::cleanPath(prefix) + QLatin1Char('/');
        if (!file.startsWith(prefix))
            continue;
        QString relative = file.mid(prefix.size());
        while (relative.startsWith(QLatin1Char('/')))
            relative.remove(0, 1);
        if (!relative.isEmpty())
            return relative;
    }
    return std::nullopt;
}

namespace {

bool IsWhite(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString TrimLeft(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && IsWhite(text[i]))
        ++i;
    return text.mid(i);
}

QString TrimRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && IsWhite(text[n - 1]))
        --n;
    return text.left(n);
}

} // namespace

QString CStructureModel::WrapInBraces(const QString& selection)
{
    if (selection.isEmpty())
        return QStringLiteral("{}");
    // Spaces at the ends of the selection stay outside the braces, reduced to one on each side: "
    // abc " becomes " {abc} ". A selection of spaces alone becomes " {}".
    QString text = selection.startsWith(QLatin1Char(' ')) ? QStringLiteral(" {") + TrimLeft(selection)
                                                          : QStringLiteral("{") + selection;
    if (text.endsWith(QLatin1Char(' ')))
        text = TrimRight(text) + QStringLiteral("} ");
    else
        text += QLatin1Char('}');
    return text;
}

QString CStructureModel::WrapInGuillemets(const QString& selection)
{
    if (selection.isEmpty())
        return QStringLiteral("«»");
    QString text = selection.startsWith(QLatin1Char(' ')) ? QStringLiteral(" «") + TrimLeft(selection)
                                                          : QStringLiteral("«") + selection;
    if (text.endsWith(QLatin1Char(' '))) {
        text = TrimRight(text) + QStringLiteral("» ");
    } else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) {
        // Line ends move behind the closing quote and shrink to a single "\n", so "abc\r\n"
        // becomes "«abc»\n". Without this the quote would open the next line.
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        text += QStringLiteral("»\n");
    } else {
        text += QStringLiteral("»");
    }
    return text;
}

QString CStructureModel::VariableTextToInsert(const QString& chosen, const QString& textBeforeSelection)
{
    QString text = chosen;
    // The numbered marks have to go before the bare "#"; the other way round their digits would
    // stay in the text.
    text.remove(QStringLiteral("#1"));
    text.remove(QStringLiteral("#2"));
    text.remove(QStringLiteral("#3"));
    text.remove(QLatin1Char('#'));
    // Unequal counts are taken to mean that the insertion point lies inside an open brace. After
    // "Согласно {" the choice "{Имя#1}" then goes in as "Имя", which avoids nested braces.
    if (textBeforeSelection.count(QLatin1Char('{')) != textBeforeSelection.count(QLatin1Char('}'))) {
        while (text.startsWith(QLatin1Char('{')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char('}')))
            text.chop(1);
    }
    return text;
}

QSize CStructureModel::ReadWindowSize(ProgramId program)
{
    CSettingsStore store;
    const int width = int(store.GetNumber(QStringLiteral("edcx")));
    const int height = int(store.GetNumber(QStringLiteral("edcy")));
    return WindowSize(width, height, program);
}

// Uses the same two keys that ReadWindowSize reads. The size is stored as given, and the limits
// are applied on reading.
void CStructureModel::StoreWindowSize(const QSize& size)
{
    CSettingsStore store;
    store.SetNumber(QStringLiteral("edcx"), uint32_t(size.width()));
    store.SetNumber(QStringLiteral("edcy"), uint32_t(size.height()));
}

QSize CStructureModel::WindowSize(int storedWidth, int storedHeight, ProgramId program)
{
    const StructureEditorRules& rules = RulesOf(program);
    int width = storedWidth;
    int height = storedHeight;
    // Each dimension is settled on its own. A stored 1 selects the profile's default, for instance
    // 734 or 648 for the width; another value below 374 is raised to 374, and larger ones are kept
    // without an upper limit.
    if (width < 374)
        width = width == 1 ? rules.defaultWidth : 374;
    if (height < 145)
        height = height == 1 ? rules.defaultHeight : 145;
    return QSize(width, height);
}

StructureEditorEndingRule CStructureModel::EndingRule(StructureEditorEnding ending, ProgramId program)
{
    const bool a = RulesOf(program).closeStoresSize;
    switch (ending) {
    case StructureEditorEnding::CloseAndSave:
        return {true, true, true};
    case StructureEditorEnding::Close:
        // The second value is the storing of the window size, taken from closeStoresSize. The
        // third is its opposite here, so one profile gets {false, true, false} and the other
        // {false, false, true}.
        return {false, a, !a};
    case StructureEditorEnding::CloseBox:
        return {false, a, false};
    case StructureEditorEnding::Escape:
        // Escape shares the last return, where all three values are false in every profile.
        break;
    }
    return {false, false, false};
}

uint32_t CStructureModel::BackgroundRgb(ProgramId program, int look)
{
    // Only profiles with ribbon looks choose by look. Other profiles, and looks not listed here,
    // end at the common colour below.
    if (ProfileOf(program).ribbonLooks) {
        switch (look) {
        case Cmd(CommandId::LookBlack):
            return 0x535353;
        case Cmd(CommandId::LookSilver):
            return 0xD7D7E5;
        case Cmd(CommandId::LookAqua):
            return 0xD2D2D2;
        default:
            break;
        }
    }
    return 0xBFDBFF;
}
