/*
 * Edits a tree of question pages and variables: a page holds variables, and a variable may hold
 * pages of its own as a sub-dialog. The records in `dialogs` are the data; the DialogTreeNode tree
 * is a view of them that points at the records. Each edit works from the selected or dragged node,
 * does its checks first, changes the records and then calls RelinkItemData, which builds all nodes
 * anew and finds selection and expansion again by record address. Node pointers taken before that
 * call are dead after it. A refused edit returns false with the user's text in m_refusal, which
 * stays empty when the selection simply does not fit.
 */
#include "questions/dialogeditor.h"

#include <QList>
#include <algorithm>
#include <functional>

#include "model/dbutils.h"
#include "model/variablenames.h"
#include "model/wordtext.h"
#include "platform/database.h"
#include "platform/dbtypes.h"
#include "questions/dialogids.h"
#include "document/tervikdoc.h"
#include "document/treeclipboard.h"

// The text FillNodes gives a separator's node. DeleteQuestion recognises a separator by this same
// text, so the two must share the constant.
const QString kDialogSeparatorText = QStringLiteral("\u2022");

namespace dialogeditor_detail {

const QString kNewVariableName = QStringLiteral("новая переменная");
const QString kNewDialogCaption = QStringLiteral("Новый диалог");

// Decided by the pages the variable holds, not by its kind: a record variable without pages is
// drawn as a plain one.
bool IsSubDialog(const CPar& variable)
{
    return variable.shell.GetCount() > 0;
}

// Pages hold no variable record at all.
bool HoldsNoRecord(const CShell& shell)
{
    // Also true for a shell without pages. RefreshSubDialog asks this before it puts the default
    // page in, so that existing questions are not replaced by it.
    for (const auto& page : shell.sections)
        if (page->paragraphs.GetSize() > 0)
            return false;
    return true;
}

void InitPage(CRaz& page, const QString& caption, int labelWidth)
{
    page.header.text1 = caption;
    page.header.real1 = 500.0;
    page.header.val5 = uint16_t(labelWidth);
}

} // namespace dialogeditor_detail

using namespace dialogeditor_detail;

DialogTreeItemKind DialogItemKindOfImage(int image)
{
    switch (image) {
    case DialogImageDialog:
        return DialogTreeItemDialog;
    case DialogImageSeparator:
    case DialogImageVariable:
    case DialogImageDatabaseVariable:
        return DialogTreeItemVariable;
    default:
        return DialogTreeItemNone;
    }
}

int DialogTreeNode::Row() const
{
    if (!parent)
        return 0;
    // FillNodes adds one node per record in record order, so this row is also the record's index
    // in its page or shell. The insert, delete and drop methods rely on that when they pass it to
    // InsertAt and RemoveAt.
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return int(i);
    return 0;
}

// The form in which names are compared: "Номер дела" and "номер  ДЕЛА" both become "НОМЕРДЕЛА".
// Only plain blanks are dropped, not other white space.
QString NormalizedVariableName(const QString& name)
{
    QString text = name;
    text.remove(QLatin1Char(' '));
    return text.toUpper();
}

QSize DialogEditorOpeningSize(int savedWidth, int savedHeight, bool smallFonts)
{
    // A saved value of exactly 1 gives the default size, any other value below the minimum gives
    // the minimum: 1 by 1 opens as 534 by 440, and 300 by 390 as 355 by 400, or as 355 by 390 with
    // small fonts.
    int width = savedWidth;
    if (width < 355)
        width = width == 1 ? 534 : 355;
    int height = savedHeight;
    const int least = smallFonts ? 375 : 400;
    if (height < least)
        height = height == 1 ? 440 : least;
    return {width, height};
}

QSize DialogEditorMinimumSize(bool smallFonts)
{
    // The same bounds as in DialogEditorOpeningSize; they have to change together, or the editor
    // could open smaller than its minimum.
    return {355, smallFonts ? 375 : 400};
}

// ---------------------------------------------------------------- the model

DialogEditorModel::DialogEditorModel(CTervikDoc* document, const QString& selectName, const QString& tableName,
                                     const CShell* source, bool selectMarked)
    : selectName(selectName), tableName(tableName), m_document(document),
      m_root(std::make_unique<DialogTreeNode>())
{
    // Opened before the nodes are filled, because a variable's image depends on whether the
    // database has a matching table and field.
    ReopenDatabase();
    if (source)
        CopyDialogsIn(*source);
    // The selection by name is made only when no selection by mark is asked for, so the two do not
    // compete.
    FillNodes(dialogs, *m_root, true, !selectMarked);
    if (selectMarked) {
        // The first record marked selected, depth first in tree order.
        DialogTreeNode* found = nullptr;
        std::function<void(DialogTreeNode&)> walk = [&](DialogTreeNode& node) {
            for (auto& child : node.children) {
                if (found)
                    return;
                // Each node stands for either a page or a variable, so one of the two pointers is
                // set. Both kinds of record can carry the mark.
                const CPun* header = child->page ? &child->page->header : &child->variable->header;
                if (header->val4 == 1) {
                    found = child.get();
                    return;
                }
                walk(*child);
            }
        };
        walk(*m_root);
        if (found) {
            // Must come before the next rebuild but not before the selection: expansion is stored
            // by record and does not move nodes.
            ExpandAncestors(found);
            m_selected = found;
        }
    }
}

void CopyDialogShell(CShell& target, const CShell& source)
{
    // Copying a shell onto itself would empty it, since the target's pages are removed before the
    // source is read. For the same reason the source must not lie inside one of the target's own
    // pages.
    if (&target == &source)
        return;
    target.sections.RemoveAll();
    CopyPunFields(target.header, source.header);
    for (int i = 0; i < source.GetCount(); ++i) {
        CRaz* page = target.sections.InsertAt(i);
        CopyRaz(*page, *source.GetRaz(i));
    }
}

void DialogEditorModel::CopyDialogsIn(const CShell& source)
{
    CopyDialogShell(dialogs, source);
}

void DialogEditorModel::ReopenDatabase()
{
    if (!m_document)
        return;
    // A failure to open is not reported. The editor goes on, and Database() then returns null
    // unless an open database is there, which leaves variables without a table.
    try {
        m_document->OpenTemplateDatabase();
    } catch (...) {
        // Without the database no variable is bound.
    }
}

CDaoDatabase* DialogEditorModel::Database() const
{
    if (!m_document || !m_document->m_pTemplateDb || !m_document->m_pTemplateDb->IsOpen())
        return nullptr;
    return m_document->m_pTemplateDb.get();
}

bool DialogEditorModel::IsExpanded(const DialogTreeNode* node) const
{
    // Expansion is kept as a list of record addresses, not as a flag in the node, so that it
    // outlives the nodes that RelinkItemData replaces.
    return node && std::find(m_expanded.begin(), m_expanded.end(), node->Record()) != m_expanded.end();
}

void DialogEditorModel::SetExpanded(const DialogTreeNode* node, bool expanded)
{
    if (!node || !node->Record())
        return;
    auto it = std::find(m_expanded.begin(), m_expanded.end(), node->Record());
    if (expanded && it == m_expanded.end())
        m_expanded.push_back(node->Record());
    else if (!expanded && it != m_expanded.end())
        m_expanded.erase(it);
}

void DialogEditorModel::ExpandAncestors(const DialogTreeNode* node)
{
    // Starts at the parent, so the node itself is not expanded, and stops below the root, which
    // stands for no record.
    for (const DialogTreeNode* up = node ? node->parent : nullptr; up && up != m_root.get(); up = up->parent)
        SetExpanded(up, true);
}

DialogTreeNode* DialogEditorModel::FindNode(const void* record) const
{
    if (!record)
        return nullptr;
    // Depth-first search by address. The address is only compared, never followed, so it may
    // belong to a record that has been deleted; the result is then null.
    DialogTreeNode* found = nullptr;
    std::function<void(DialogTreeNode&)> walk = [&](DialogTreeNode& node) {
        for (auto& child : node.children) {
            if (found)
                return;
            if (child->Record() == record) {
                found = child.get();
                return;
            }
            walk(*child);
        }
    };
    walk(*m_root);
    return found;
}

// ---------------------------------------------------------------- filling

void DialogEditorModel::FillNodes(const CShell& shell, DialogTreeNode& parent, bool topLevel, bool initial)
{
    // Pages and variables alternate: each page becomes a node with its variables below it, and a
    // variable with pages calls this method again for its own shell.
    for (const auto& pageRecord : shell.sections) {
        auto pageNode = std::make_unique<DialogTreeNode>();
        pageNode->text = pageRecord->header.text1;
        pageNode->image = DialogImageDialog;
        pageNode->page = pageRecord.get();
        pageNode->parent = &parent;
        // Taken before the move, which leaves `pageNode` empty. The node stays at its address, so
        // the reference and the children's parent pointers remain good.
        DialogTreeNode& page = *pageNode;
        parent.children.push_back(std::move(pageNode));
        for (const auto& record : pageRecord->paragraphs) {
            auto node = std::make_unique<DialogTreeNode>();
            node->variable = record.get();
            node->parent = &page;
            DialogTreeNode& item = *node;
            page.children.push_back(std::move(node));
            // Tested before the kind, so any variable that holds pages shows them, whatever its
            // kind.
            if (IsSubDialog(*record)) {
                item.text = record->header.text1;
                item.image = DatabaseHasTable(Database(), record->header.text1) ? DialogImageDatabaseVariable
                                                                               : DialogImageVariable;
                FillNodes(record->shell, item, false, initial);
            } else if (record->header.kind == VarTypeSeparator) {
                item.text = kDialogSeparatorText;
                item.image = DialogImageSeparator;
            } else {
                item.text = record->header.text1;
                item.image = VariableImage(*record, page);
            }
            // Only variables of the top level are matched, by exact text. The loop does not stop
            // at a match, so with several of that name the last one is selected while the pages of
            // all of them are expanded.
            if (initial && topLevel && !selectName.isEmpty() && item.text == selectName) {
                SetExpanded(&page, true);
                m_selected = &item;
            }
        }
    }
}

void DialogEditorModel::RelinkItemData()
{
    // The record's address has to be read while the old nodes still exist; the assignment to
    // m_root below destroys them. On entry m_selected must therefore be null or a node of the
    // current tree.
    const void* selected = m_selected ? m_selected->Record() : nullptr;
    m_selected = nullptr;
    m_root = std::make_unique<DialogTreeNode>();
    FillNodes(dialogs, *m_root, true, false);
    m_selected = FindNode(selected);
    // Forget records that are gone.
    std::vector<const void*> kept;
    // Addresses of deleted records must not stay: a record created later could get the same
    // address and would appear expanded without anyone having opened it.
    for (const void* record : m_expanded)
        if (FindNode(record))
            kept.push_back(record);
    m_expanded = kept;
}

// ---------------------------------------------------------------- table binding

QString DialogEditorModel::GetVariableTable(const CPar& variable, const DialogTreeNode* pageNode) const
{
    CDaoDatabase* database = Database();
    if (!database || !pageNode)
        return {};
    QString table;
    // A page at the top level belongs to the table the editor was opened for; a page of a
    // sub-dialog belongs to the table named by the variable that owns the sub-dialog.
    if (!pageNode->parent || !pageNode->parent->variable)
        table = tableName;
    else
        table = pageNode->parent->variable->header.text1;
    if (table.isEmpty())
        return {};
    table = StripTrailingDigits(table);
    // Names reach the database only as look-ups in its schema.
    const QString stored = database->FindTable(table);
    if (stored.isEmpty())
        return {};
    if (database->FindField(stored, variable.header.text1).isEmpty())
        return {};
    // This is the name with its trailing digits stripped, not the spelling found in the schema. An
    // empty result, here and above, means that the variable is not bound to a field.
    return table;
}

int DialogEditorModel::VariableImage(const CPar& variable, const DialogTreeNode& pageNode) const
{
    if (variable.header.kind == VarTypeSeparator)
        return DialogImageSeparator;
    return GetVariableTable(variable, &pageNode).isEmpty() ? DialogImageVariable : DialogImageDatabaseVariable;
}

CShell* DialogEditorModel::ShellUnder(const DialogTreeNode* node)
{
    // Callers pass the parent of a page node. That is the root for a top-level page, which gives
    // `dialogs`, or the owning variable for a page of a sub-dialog, which gives that variable's
    // shell.
    if (!node || node == m_root.get() || !node->variable)
        return &dialogs;
    return &node->variable->shell;
}

// ---------------------------------------------------------------- options and sub-dialogs

void DialogEditorModel::BuildOptions(CPar& variable)
{
    // The marks are saved by position, as the options are about to be built anew. Changing an
    // option's text keeps its mark, while inserting an option before it moves the mark to another
    // text.
    std::vector<uint16_t> flags;
    for (const auto& option : variable.items)
        flags.push_back(option->flag);
    const QString variants = variable.header.text4;
    QStringList texts;
    // Without a semicolon the whole text is one option, taken untrimmed and even when empty, so a
    // check box without variants still gets one option to click.
    if (!variants.contains(QLatin1Char(';'))) {
        texts << variants;
    } else {
        // Each semicolon closes an option. "да; нет;" gives "да" and "нет", as the empty rest is
        // dropped, while "да;;нет" gives three options with an empty one in the middle.
        const QStringList pieces = variants.split(QLatin1Char(';'));
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
            texts << pieces[i].trimmed();
        const QString rest = pieces.last().trimmed();
        if (!rest.isEmpty())
            texts << rest;
    }
    variable.items.RemoveAll();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        CPun* option = variable.items.Add();
        option->text2 = texts[i];
        option->flag = size_t(i) < flags.size() ? flags[size_t(i)] : 0;
    }
    // The rule of exactly one mark applies only to a switch with a list of variants. Check boxes
    // may have any number of marks.
    if (!variants.contains(QLatin1Char(';')) || variable.header.kind != VarTypeSwitch)
        return;
    bool checked = false;
    // Keeps the first mark and clears the rest, since marks carried over from a former check box
    // may be several.
    for (const auto& option : variable.items) {
        if (option->flag && !checked)
            checked = true;
        else
            option->flag = 0;
    }
    // A switch cannot stand without a choice, so the first option is marked and the stored answer
    // is set to its text. When a mark survived, the stored answer is left alone.
    if (!checked && variable.items.GetSize() > 0) {
        variable.items[0].flag = 1;
        variable.header.text2 = variable.items[0].text2;
    }
}

bool DialogEditorModel::FillSubDialogFromTable(CPar& variable) const
{
    CDaoDatabase* database = Database();
    if (!database)
        return false;
    const QString table = database->FindTable(StripTrailingDigits(variable.header.text1));
    if (table.isEmpty())
        return false;
    QList<CDaoFieldInfo> fields;
    if (!database->GetFields(table, fields))
        return false;
    // The old pages go only after the table and its fields were found. On every return of false
    // above, the sub-dialog is still as it was, and the callers rely on this when they decide on
    // the default page.
    variable.shell.sections.RemoveAll();
    CRaz* page = variable.shell.sections.Add();
    InitPage(*page, kNewDialogCaption, 100);
    // The first column is the record id.
    for (qsizetype i = 1; i < fields.size(); ++i) {
        // For a table with the columns id, name and city this makes two variables: name as text
        // with val3 0, and city as a list with val3 1.
        CPar* column = page->paragraphs.Add();
        column->header.text1 = fields[i].name;
        column->header.text3 = CapitalizeFirstLetter(fields[i].name);
        column->header.val3 = uint16_t(i - 1);
        column->header.kind = i == 1 ? uint16_t(VarTypeText) : uint16_t(VarTypeList);
    }
    return true;
}

void DialogEditorModel::CreateDefaultSubDialog(CPar& variable)
{
    // Drops whatever pages the variable has, so callers use it for a new variable or after
    // HoldsNoRecord said that there is nothing to lose.
    variable.shell.sections.RemoveAll();
    CRaz* page = variable.shell.sections.Add();
    InitPage(*page, kNewDialogCaption, 150);
    CPar* record = page->paragraphs.Add();
    record->header.kind = VarTypeText;
    record->header.text1 = kNewVariableName;
    record->header.text3 = QStringLiteral("Новая переменная");
}

void DialogEditorModel::RefreshSubDialog(CPar& variable)
{
    CDaoDatabase* database = Database();
    // With no table of that name there is nothing to compare the questions with: existing ones
    // stay, and only an empty sub-dialog gets the default page.
    if (!DatabaseHasTable(database, variable.header.text1)) {
        if (HoldsNoRecord(variable.shell))
            CreateDefaultSubDialog(variable);
        return;
    }
    // Columns of the table among the nested variables.
    const QString table = database->FindTable(StripTrailingDigits(variable.header.text1));
    // Measures how well the nested variables fit the table the variable now names. Separators have
    // no column and are left out; variables in deeper sub-dialogs are not looked at.
    int bound = 0;
    int unbound = 0;
    for (const auto& page : variable.shell.sections) {
        for (const auto& record : page->paragraphs) {
            if (record->header.kind == VarTypeSeparator)
                continue;
            if (database->FindField(table, record->header.text1).isEmpty())
                ++unbound;
            else
                ++bound;
        }
    }
    // At least as many misfits as matches means the questions belong to another table, and they
    // are replaced: 2 bound and 2 unbound are rebuilt, 3 and 2 stay. An empty sub-dialog counts 0
    // and 0 and is filled too. The default page comes in only when filling failed and no question
    // is there.
    if (bound <= unbound && !FillSubDialogFromTable(variable) && HoldsNoRecord(variable.shell))
        CreateDefaultSubDialog(variable);
}

// ---------------------------------------------------------------- dialogs

QString DialogEditorModel::EmptyCaptionRefusal(const QString& caption)
{
    if (!caption.trimmed().isEmpty())
        return QString();
    return QStringLiteral("Заголовок окна диалога пуст. Введите заголовок: он называет страницу вопросов.");
}

bool DialogEditorModel::NewDialog(const QString& caption)
{
    m_refusal = EmptyCaptionRefusal(caption);
    if (!m_refusal.isEmpty())
        return false;
    QString text = caption;
    // Blanks at the start of the caption are dropped, those at its end stay. The check above
    // guarantees that some other character remains.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead].isSpace())
        ++lead;
    text = text.mid(lead);

    // With a variable selected, its page takes its place, so the new page goes right after that
    // page and on the same level. With nothing selected it becomes the first page of the top
    // level.
    DialogTreeNode* sel = m_selected;
    if (sel && sel->Kind() == DialogTreeItemVariable)
        sel = sel->parent;
    DialogTreeNode* parent = sel ? sel->parent : m_root.get();
    const int index = sel ? sel->Row() + 1 : 0;
    CShell* shell = ShellUnder(parent);

    CRaz* page = shell->sections.InsertAt(index);
    InitPage(*page, text, 150);
    page->header.text3 = QStringLiteral("Tahoma");
    page->header.val0 = 8;
    // A page is never left without a record, so the new one starts with a text variable;
    // DeleteSelected keeps the same rule with a separator.
    CPar* record = page->paragraphs.InsertAt(0);
    record->header.kind = VarTypeText;
    record->header.text1 = kNewVariableName;
    record->header.text3 = QStringLiteral("Новые данные");

    m_selected = nullptr;
    RelinkItemData();
    // Looked up only after the rebuild, since the node of the new page does not exist before it.
    m_selected = FindNode(page);
    return true;
}

bool DialogEditorModel::ChangeDialog(const QString& caption)
{
    m_refusal = EmptyCaptionRefusal(caption);
    if (!m_refusal.isEmpty())
        return false;
    // False with m_refusal empty: no page is selected, so there is nothing to tell the user.
    if (!m_selected || m_selected->Kind() != DialogTreeItemDialog || !m_selected->page)
        return false;
    m_selected->page->header.text1 = caption;
    RelinkItemData();
    return true;
}

// ---------------------------------------------------------------- variables

bool DialogEditorModel::NewVariableRequest(VariableDefinition& definition) const
{
    if (!m_selected)
        return false;
    definition = VariableDefinition();
    definition.type = VarTypeList;
    definition.lines = 1;
    definition.listOnly = 1;
    // A pointer to the live pages, not a copy, so the definition must not be used after this model
    // is gone or its pages are replaced. The const_cast is needed because the method is const.
    definition.pages = const_cast<CShell*>(&dialogs);
    if (m_selected->Kind() == DialogTreeItemVariable && m_selected->variable) {
        definition.recordTable = GetVariableTable(*m_selected->variable, m_selected->parent);
        definition.record = m_selected->variable;
    } else if (m_selected->Kind() != DialogTreeItemDialog) {
        return false;
    }
    // Only a selected variable fills recordTable. With a page selected it is still empty here, so
    // the value is 0 even on a page of a bound sub-dialog.
    definition.inRecordDialog = definition.recordTable.isEmpty() ? 0 : 10;
    return true;
}

QString DialogEditorModel::FullPageRefusal(const CRaz& page)
{
    // Meant to be asked before inserting: a page may reach kMaxFields, and the refusal begins when
    // it already has that many.
    if (page.GetParCount() < dlgid::kMaxFields)
        return QString();
    return QStringLiteral("На странице «%1» уже %2 вопросов, а страница диалога показывает не больше %3.\n\n"
                          "Добавьте вопрос на другую страницу (кнопка «Новый диалог»).")
        .arg(page.header.text1)
        .arg(page.GetParCount())
        .arg(dlgid::kMaxFields);
}

QString DialogEditorModel::NewVariableRefusal() const
{
    if (!m_selected)
        return QString();
    // A variable is added to the page of the selected variable or to the selected page itself, so
    // that page's count decides.
    const DialogTreeNode* pageNode =
        m_selected->Kind() == DialogTreeItemVariable ? m_selected->parent
                                                     : (m_selected->Kind() == DialogTreeItemDialog ? m_selected : nullptr);
    return pageNode && pageNode->page ? FullPageRefusal(*pageNode->page) : QString();
}

bool DialogEditorModel::AddVariable(const VariableDefinition& definition)
{
    // All refusals come before the record is inserted, so a false result leaves the pages
    // unchanged.
    m_refusal = NewVariableRefusal();
    if (!m_refusal.isEmpty())
        return false;
    if (!m_selected)
        return false;
    DialogTreeNode* pageNode = nullptr;
    int index = 0;
    if (m_selected->Kind() == DialogTreeItemVariable) {
        pageNode = m_selected->parent;
        // The new variable follows the selected one; when a page is selected, the index stays 0
        // and it becomes the page's first.
        index = m_selected->Row() + 1;
    } else if (m_selected->Kind() == DialogTreeItemDialog) {
        pageNode = m_selected;
    }
    if (!pageNode || !pageNode->page)
        return false;

    ReopenDatabase();
    // Separators have no name to compare, so a page may have several of them.
    if (definition.type != VarTypeSeparator) {
        m_refusal = ExistingNameRefusal(definition.name, pageNode, nullptr);
        if (!m_refusal.isEmpty())
            return false;
    }

    CPar* record = pageNode->page->paragraphs.InsertAt(index);
    record->header.text1 = definition.name;
    record->header.text3 = definition.prompt;
    record->header.kind = uint16_t(definition.type);
    record->header.val2 = uint16_t(definition.lines);
    record->header.text4 = definition.variants;
    record->header.text5 = definition.hideCondition;
    // Options and nested pages are derived from the definition, not part of it. They are made
    // before the rebuild below, so that FillNodes already sees the sub-dialog.
    if (definition.type == VarTypeCheckbox || definition.type == VarTypeSwitch)
        BuildOptions(*record);
    else if (definition.type == VarTypeRecord && !FillSubDialogFromTable(*record))
        CreateDefaultSubDialog(*record);

    RelinkItemData();
    m_selected = FindNode(record);
    return true;
}

bool DialogEditorModel::ChangeVariableRequest(VariableDefinition& definition) const
{
    if (!m_selected || m_selected->Kind() != DialogTreeItemVariable || !m_selected->variable)
        return false;
    const CPun& header = m_selected->variable->header;
    definition = VariableDefinition();
    // Here recordTable is the table the variable's own page is bound to, and inRecordDialog is
    // taken from it. Only then may the next lines replace it for a record variable, which names a
    // table itself; the other order would give a wrong inRecordDialog.
    definition.recordTable = GetVariableTable(*m_selected->variable, m_selected->parent);
    definition.inRecordDialog = definition.recordTable.isEmpty() ? 0 : 10;
    if (header.kind == VarTypeRecord)
        definition.recordTable = StripTrailingDigits(header.text1);
    definition.name = header.text1;
    definition.prompt = header.text3;
    definition.variants = header.text4;
    definition.hideCondition = header.text5;
    definition.type = header.kind;
    definition.lines = header.val2;
    definition.listOnly = 0;
    definition.pages = const_cast<CShell*>(&dialogs);
    definition.record = nullptr;
    return true;
}

bool DialogEditorModel::ChangeVariable(const VariableDefinition& definition)
{
    if (!m_selected || m_selected->Kind() != DialogTreeItemVariable || !m_selected->variable)
        return false;
    CPar& record = *m_selected->variable;
    ReopenDatabase();
    m_refusal.clear();
    if (definition.type != VarTypeSeparator) {
        // The record itself is left out of the comparison, otherwise a change that keeps the name,
        // or alters only its case or blanks, would be refused.
        m_refusal = ExistingNameRefusal(definition.name, m_selected->parent, &record);
        if (!m_refusal.isEmpty())
            return false;
    }

    // Read before the header is overwritten, because the clean-up below depends on what the
    // variable was.
    const int oldKind = record.header.kind;
    record.header.text1 = definition.name;
    record.header.text3 = definition.prompt;
    record.header.text4 = definition.variants;
    record.header.text5 = definition.hideCondition;
    // A variable hidden by its former condition is shown again here. ApplyHideConditions passes
    // over variables without a condition, so the hidden state would otherwise stay.
    if (definition.hideCondition.isEmpty())
        record.header.number = 0;
    record.header.kind = uint16_t(definition.type);
    record.header.val2 = uint16_t(definition.lines);

    // Nested pages must go when the variable is no longer a record: IsSubDialog looks at the pages
    // alone and would still draw it as a sub-dialog. In the other direction, the options of a
    // former check box or switch go.
    if (oldKind == VarTypeRecord && definition.type != VarTypeRecord) {
        record.items.RemoveAll();
        record.shell.sections.RemoveAll();
    } else if (definition.type == VarTypeRecord && (oldKind == VarTypeCheckbox || oldKind == VarTypeSwitch)) {
        record.items.RemoveAll();
    }
    if (definition.type == VarTypeCheckbox || definition.type == VarTypeSwitch)
        BuildOptions(record);
    else if (definition.type == VarTypeRecord)
        RefreshSubDialog(record);

    RelinkItemData();
    return true;
}

bool DialogEditorModel::VariableExists(const QString& name, const DialogTreeNode* pageNode)
{
    // More than a test: on a match the page is expanded and the found variable becomes the
    // selection. ExistingNameRefusal makes the same comparison without touching either.
    const QString wanted = NormalizedVariableName(name);
    if (wanted.isEmpty() || !pageNode || !pageNode->parent)
        return false;
    // The pages beside this one are searched along with it, but not the sub-dialogs below their
    // variables, so a nested variable may repeat a name from an outer level.
    for (const auto& page : pageNode->parent->children) {
        if (page->Kind() != DialogTreeItemDialog)
            continue;
        for (const auto& item : page->children) {
            if (item->Kind() == DialogTreeItemVariable && NormalizedVariableName(item->text) == wanted) {
                SetExpanded(page.get(), true);
                m_selected = item.get();
                return true;
            }
        }
    }
    return false;
}

QString DialogEditorModel::ExistingNameRefusal(const QString& name, const DialogTreeNode* pageNode,
                                               const CPar* except) const
{
    const QString wanted = NormalizedVariableName(name);
    if (wanted.isEmpty() || !pageNode || !pageNode->parent)
        return QString();
    for (const auto& page : pageNode->parent->children) {
        if (page->Kind() != DialogTreeItemDialog)
            continue;
        for (const auto& item : page->children) {
            // `except` is compared by address and is null when a new variable is to be checked,
            // which then excludes none.
            if (item->Kind() != DialogTreeItemVariable || item->variable == except ||
                NormalizedVariableName(item->text) != wanted)
                continue;
            return QStringLiteral("Переменная «%1» уже есть на странице «%2»: «%3». Имена переменных сравниваются "
                                  "без пробелов и без различия прописных и строчных букв, и у двух переменных "
                                  "одного имени был бы один ответ.\n\nДайте переменной другое имя.")
                .arg(name, page->text, item->text);
        }
    }
    return QString();
}

// ---------------------------------------------------------------- delete, copy, paste

QString DialogEditorModel::DeleteQuestion() const
{
    if (!m_selected)
        return {};
    if (m_selected->Kind() == DialogTreeItemDialog)
        return QStringLiteral("Удалить диалог?");
    if (m_selected->Kind() != DialogTreeItemVariable)
        return {};
    return m_selected->text == kDialogSeparatorText ? QStringLiteral("Удалить разделитель?")
                                                    : QStringLiteral("Удалить переменную?");
}

bool DialogEditorModel::DeleteSelected()
{
    if (!m_selected)
        return false;
    if (m_selected->Kind() == DialogTreeItemDialog && m_selected->page) {
        // Both the shell and the row come from the node, so they are taken before the record and
        // then the node disappear.
        CShell* shell = ShellUnder(m_selected->parent);
        dialogDeleted = true;
        shell->sections.RemoveAt(m_selected->Row());
        m_selected = nullptr;
        RelinkItemData();
        return true;
    }
    if (m_selected->Kind() != DialogTreeItemVariable || !m_selected->variable || !m_selected->parent ||
        !m_selected->parent->page)
        return false;
    // These references reach the records directly and do not depend on the tree, but `record` is
    // dead after RemoveAt below.
    CRaz& page = *m_selected->parent->page;
    CPar& record = *m_selected->variable;
    record.items.RemoveAll();
    record.shell.sections.RemoveAll();
    page.paragraphs.RemoveAt(m_selected->Row());
    if (page.paragraphs.IsEmpty()) {
        // A page always keeps at least one record.
        CPar* separator = page.paragraphs.InsertAt(0);
        separator->header.kind = VarTypeSeparator;
    }
    // Cleared before the rebuild because its record is gone; after a deletion nothing is selected.
    m_selected = nullptr;
    RelinkItemData();
    return true;
}

bool DialogEditorModel::CopySelected()
{
    if (!m_selected)
        return false;
    // The clipboard hands out a page and a variable separately. Which of them PasteAfterSelected
    // takes depends on what is selected then, not on what was copied last.
    if (m_selected->Kind() == DialogTreeItemDialog && m_selected->page)
        g_treeClipboard.SetDialog(*m_selected->page);
    else if (m_selected->Kind() == DialogTreeItemVariable && m_selected->variable)
        g_treeClipboard.SetVariable(*m_selected->variable);
    else
        return false;
    return true;
}

bool DialogEditorModel::PasteAfterSelected()
{
    m_refusal.clear();
    if (!m_selected)
        return false;
    if (m_selected->Kind() == DialogTreeItemDialog && m_selected->page) {
        // A page that was never copied (the clipboard's empty record) is no page.
        const CRaz& copied = *g_treeClipboard.GetDialog();
        // A copied page that has a caption or at least one record counts as a page; only one with
        // neither is taken for the empty clipboard.
        if (copied.paragraphs.IsEmpty() && copied.header.text1.trimmed().isEmpty()) {
            m_refusal = QStringLiteral("Нечего вставлять: диалог не скопирован. Выберите диалог и нажмите "
                                       "«Копировать».");
            return false;
        }
        // A page whose question exists at this level would put a second
        // variable of that name, whose answer would be lost: refused, named.
        for (const auto& variable : copied.paragraphs) {
            if (variable->header.kind == VarTypeSeparator)
                continue;
            // The selected page stands for its whole level here. The copied page's own variables
            // are checked one by one against it, and the first clash refuses the paste before
            // anything is inserted.
            m_refusal = ExistingNameRefusal(variable->header.text1, m_selected, nullptr);
            if (!m_refusal.isEmpty()) {
                m_refusal = QStringLiteral("Диалог «%1» не вставлен. ").arg(copied.header.text1) + m_refusal;
                return false;
            }
        }
        CShell* shell = ShellUnder(m_selected->parent);
        CRaz* page = shell->sections.InsertAt(m_selected->Row() + 1);
        CopyRaz(*page, copied);
    } else if (m_selected->Kind() == DialogTreeItemVariable && m_selected->variable && m_selected->parent &&
               m_selected->parent->page) {
        const CPar& copied = *g_treeClipboard.GetVariable();
        // The test is for a nameless text variable without options or pages. A copied separator
        // has no name either but passes, because its kind differs.
        if (copied.header.kind == VarTypeText && copied.header.text1.isEmpty() && copied.items.IsEmpty() &&
            copied.shell.sections.IsEmpty()) {
            m_refusal = QStringLiteral("Нечего вставлять: переменная не скопирована. Выберите переменную и нажмите "
                                       "«Копировать».");
            return false;
        }
        // As in AddVariable, the page's limit is checked before the name, and both before the
        // insertion.
        m_refusal = FullPageRefusal(*m_selected->parent->page);
        if (!m_refusal.isEmpty())
            return false;
        if (copied.header.kind != VarTypeSeparator) {
            m_refusal = ExistingNameRefusal(copied.header.text1, m_selected->parent, nullptr);
            if (!m_refusal.isEmpty()) {
                m_refusal = QStringLiteral("Вопрос «%1» не вставлен. ").arg(copied.header.text1) + m_refusal;
                return false;
            }
        }
        CPar* record = m_selected->parent->page->paragraphs.InsertAt(m_selected->Row() + 1);
        CopyPar(*record, *g_treeClipboard.GetVariable());
    } else {
        return false;
    }
    // The selection is carried over by record, so it stays on the item after which the copy was
    // pasted.
    RelinkItemData();
    return true;
}

// ---------------------------------------------------------------- drops

bool DialogEditorModel::CanDrop(const DialogTreeNode* source, const DialogTreeNode* target)
{
    if (!source || !target)
        return false;
    // For two variables this asks that their pages lie under the same parent, so a question cannot
    // be dragged from one sub-dialog into another or up to the outer level.
    if (source->GrandParent() != target->GrandParent())
        return false;
    if (source->Kind() == DialogTreeItemDialog && target->Kind() != DialogTreeItemDialog)
        return false;
    return true;
}

bool DialogEditorModel::Drop(const DialogTreeNode* source, const DialogTreeNode* target)
{
    m_refusal.clear();
    if (!CanDrop(source, target))
        return false;
    // Never into the dragged item's own subtree.
    for (const DialogTreeNode* up = target->parent; up; up = up->parent)
        if (up == source)
            return false;

    // Will hold the address of the copy, as the original is deleted and its address is of no use
    // for finding the node again.
    const void* moved = nullptr;
    if (source->Kind() == DialogTreeItemVariable && source->variable && source->parent && source->parent->page) {
        CRaz& from = *source->parent->page;
        int oldIndex = source->Row();
        CRaz* to = nullptr;
        int newIndex = 0;
        if (target->Kind() == DialogTreeItemVariable && target->parent && target->parent->page) {
            to = target->parent->page;
            // On a variable the dragged one lands right after it, on a page it becomes the first
            // record.
            newIndex = target->Row() + 1;
        } else if (target->Kind() == DialogTreeItemDialog && target->page) {
            to = target->page;
            newIndex = 0;
        } else {
            return false;
        }
        // A question moved onto another page counts there.
        if (to != &from) {
            m_refusal = FullPageRefusal(*to);
            if (!m_refusal.isEmpty())
                return false;
        }
        // The copy is made while the original still exists, and the original is removed
        // afterwards. CopyPar reads it, so the order cannot be turned round.
        CPar* record = to->paragraphs.InsertAt(newIndex);
        CopyPar(*record, *source->variable);
        // Within one page, an insertion at or before the original pushes it down by one. Row 3
        // dropped on row 0: the copy goes to 1, the original is now at 4 and is removed there. Row
        // 0 dropped on row 2: the copy goes to 3, the original stays at 0, and after its removal
        // the copy is at 2.
        if (to == &from && newIndex <= oldIndex)
            ++oldIndex;
        from.paragraphs.RemoveAt(oldIndex);
        moved = record;
    } else if (source->Kind() == DialogTreeItemDialog && source->page && target->Kind() == DialogTreeItemDialog &&
               target->page) {
        CShell* from = ShellUnder(source->parent);
        CShell* to = ShellUnder(target->parent);
        int oldIndex = source->Row();
        const int newIndex = target->Row() + 1;
        CRaz* page = to->sections.InsertAt(newIndex);
        CopyRaz(*page, *source->page);
        // The same correction as for variables, and needed only within one shell; in another shell
        // the insertion does not move the original.
        if (to == from && newIndex <= oldIndex)
            ++oldIndex;
        from->sections.RemoveAt(oldIndex);
        moved = page;
    } else {
        return false;
    }
    // The selection may be the original that was just removed, so it is dropped before the rebuild
    // and set to the copy after it.
    m_selected = nullptr;
    RelinkItemData();
    m_selected = FindNode(moved);
    // Opens the way down to the moved item. The item itself comes out collapsed, since its copy
    // has a new address that the list of expanded records does not hold.
    ExpandAncestors(m_selected);
    return true;
}
