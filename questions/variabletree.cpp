/*
 * Gathers a document's variables into a tree, keeps the tree's expanded, selected and visible
 * flags in the document, and turns a picked variable into field text with a preview of its value.
 * BuildTree returns items with the flags off, so RestoreTreeState has to follow it; SaveTreeState
 * writes the flags back. Items of dialog variables point at the document's own records, so a tree
 * must not outlive them. BuildField joins a path with the entries chosen in the two lists,
 * PreviewField expands such a field, and ValueKind sorts a value into the kind that selects the
 * modification list.
 */
#include "questions/variabletree.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <exception>

#include "fields/parser.h"
#include "model/datetext.h"
#include "model/dbutils.h"
#include "model/numbertext.h"
#include "model/shell.h"
#include "platform/database.h"
#include "questions/dialogids.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace vartree {

const QString kProgramGroup = QStringLiteral("Программные переменные");
const QString kDialogGroup = QStringLiteral("Диалоговые переменные");
const QString kTemporaryGroup = QStringLiteral("Временные переменные");

bool Item::IsVariable() const
{
    // A question matched to the database differs only in its picture and still counts as a
    // variable; the three group pictures fall through to false.
    switch (image) {
    case ItemImage::ProgramVariable:
    case ItemImage::DialogVariable:
    case ItemImage::TemporaryVariable:
    case ItemImage::DatabaseVariable: return true;
    default: return false;
    }
}

namespace {

// The name without its trailing digits ("юрлицо2" → "юрлицо"), never empty
// for a non-empty name.
QString VarTreeTableName(const QString& text)
{
    // Blanks at the end go first, or they would hide the digits: "юрлицо2 " also becomes "юрлицо".
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    // Stopping at 1 keeps the first character even when it is a digit, so "123" becomes "1" and
    // not an empty name.
    while (end > 1 && text[end - 1].isDigit())
        --end;
    return text.left(end);
}

// Whether the variable is a field of the table its parent names.
bool VarTreeIsTableField(CDaoDatabase* db, const QString& parentText, const QString& text)
{
    if (!db || !db->IsOpen())
        return false;
    // A database failure counts as "not a field", so one bad lookup costs a picture and not the
    // whole tree.
    try {
        // The parent's number is dropped before the lookup, so the fields under "юрлицо2" are
        // sought in the table "юрлицо".
        const QString table = db->FindTable(VarTreeTableName(parentText));
        return !table.isEmpty() && !db->FindField(table, text).isEmpty();
    } catch (...) {
        return false;
    }
}

// Adds the variables of all the pages to one parent, in page order, so the page borders do not
// show in the tree. A record or sub-dialog variable carries pages of its own, which are walked by
// recursion with its item as the new parent.
void VarTreeAddDialogVariables(CDaoDatabase* db, const CShell& pages, Item& parent)
{
    for (const auto& page : pages.sections) {
        for (const auto& var : page->paragraphs) {
            // Separators hold no answer, so no field can name them.
            if (var->header.kind == VarTypeSeparator)
                continue;
            Item item;
            item.text = var->header.text1;
            item.record = var.get();
            // The group itself is not a dialog variable, so a top-level path is the bare name; one
            // level down, "адрес" under "юрлицо" becomes "юрлицо.адрес".
            item.path = parent.IsDialogVariable() ? parent.path + QLatin1Char('.') + item.text : item.text;
            if (var->header.kind == VarTypeRecord || var->header.kind == VarTypeSubDialog) {
                bool bound = false;
                try {
                    bound = DatabaseHasTable(db, item.text);
                } catch (...) {
                    bound = false;
                }
                item.image = bound ? ItemImage::DatabaseVariable : ItemImage::DialogVariable;
                // The item's text and path must be set by now, since the children build their
                // paths from the one and look up their table by the other.
                VarTreeAddDialogVariables(db, var->shell, item);
            } else {
                item.image = VarTreeIsTableField(db, parent.text, item.text) ? ItemImage::DatabaseVariable
                                                                              : ItemImage::DialogVariable;
            }
            // The item is moved away here, so its children have to be filled in before.
            parent.children.push_back(std::move(item));
        }
    }
}

// Makes an item whose path is its text. That suits program and temporary variables; a group made
// this way must have its path cleared afterwards.
Item VarTreeLeaf(const QString& text, ItemImage image)
{
    Item item;
    item.text = text;
    item.image = image;
    item.path = text;
    return item;
}

// The common form for comparing names and list entries: no plain blanks, upper case. "Прописью
// ден.формат" becomes "ПРОПИСЬЮДЕН.ФОРМАТ".
QString VarTreeSqueezed(const QString& text)
{
    QString squeezed = text;
    squeezed.remove(QLatin1Char(' '));
    return squeezed.toUpper();
}

// Looks through one level of pages without entering sub-dialogs. The name must already have gone
// through VarTreeSqueezed, and of two variables with equal names the first in page order is
// returned.
const CPar* VarTreeFindVariable(const CShell& dialogs, const QString& squeezedName)
{
    for (const auto& page : dialogs.sections)
        for (const auto& var : page->paragraphs)
            if (VarTreeSqueezed(var->header.text1) == squeezedName)
                return var.get();
    return nullptr;
}

// Keeps the first character's case rules one character at a time, so that the
// text keeps its length and positions.
QString VarTreeLower(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

QString VarTreeUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

QString VarTreeSentence(const QString& text)
{
    QString out = VarTreeLower(text);
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

} // namespace

// The groups stand in a fixed order, program, dialog, temporary, and those that do not apply are
// left out. RestoreTreeState and SaveTreeState go by this order, so a new group must not be put
// between them without changing both.
std::vector<Item> BuildTree(CTervikDoc& doc)
{
    std::vector<Item> tree;
    const DocumentKind kind = doc.documentKind;
    if (kind == DocKindTemplate || kind == DocKindRegister) {
        Item group = VarTreeLeaf(kProgramGroup, ItemImage::ProgramGroup);
        // A group's title is no field name, so the path copied from it is emptied.
        group.path.clear();
        if (kind == DocKindTemplate) {
            group.children.push_back(VarTreeLeaf(QStringLiteral("дата документа"), ItemImage::ProgramVariable));
            group.children.push_back(VarTreeLeaf(QStringLiteral("номер документа"), ItemImage::ProgramVariable));
        } else {
            group.children.push_back(VarTreeLeaf(QStringLiteral("период архива"), ItemImage::ProgramVariable));
            group.children.push_back(VarTreeLeaf(QStringLiteral("количество записей"), ItemImage::ProgramVariable));
        }
        tree.push_back(std::move(group));
    }
    if (kind == DocKindTemplate) {
        Item group = VarTreeLeaf(kDialogGroup, ItemImage::DialogGroup);
        group.path.clear();
        VarTreeAddDialogVariables(doc.m_pTemplateDb.get(), doc.body.dialogTree, group);
        tree.push_back(std::move(group));
    }
    Item temporary = VarTreeLeaf(kTemporaryGroup, ItemImage::TemporaryGroup);
    temporary.path.clear();
    for (const QString& name : TemporaryVariableNames(doc))
        temporary.children.push_back(VarTreeLeaf(name, ItemImage::TemporaryVariable));
    tree.push_back(std::move(temporary));
    return tree;
}

QStringList TemporaryVariableNames(const CTervikDoc& doc)
{
    QStringList names;
    const CPar& calc = doc.body.calcVariables;
    for (const auto& item : calc.items) {
        QString name = item->text1;
        name.replace(QLatin1Char('|'), QLatin1Char(' '));
        names.append(VarTreeLower(name));
    }
    // Names are sorted by Russian collation, because plain code order would put "ё" (U+0451) after
    // "я" (U+044F). The sort is stable, so equal names keep the order of the calculation record;
    // duplicates are not removed.
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

// Resolves a path one component at a time: for "юрлицо.адрес" it finds "ЮРЛИЦО" on this level,
// then calls itself on that variable's own pages with "АДРЕС".
QString FindPrompt(const CShell& dialogs, const QString& path)
{
    const QString squeezed = VarTreeSqueezed(path);
    const qsizetype dot = squeezed.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const CPar* owner = VarTreeFindVariable(dialogs, squeezed.left(dot));
        // An unknown owner ends the search with an empty prompt. The rest of the path is already
        // squeezed, and squeezing it again changes nothing.
        return owner ? FindPrompt(owner->shell, squeezed.mid(dot + 1)) : QString();
    }
    const CPar* var = VarTreeFindVariable(dialogs, squeezed);
    return var ? var->header.text3 : QString();
}

QString PreviewField(CTervikDoc& doc, const QString& field)
{
    // Highlighting off while the field is expanded: the main window's switch
    // and the document's copy of it, which the expander reads.
    QString value;
    const int highlight = g_appState.highlightText;
    const int documentHighlight = doc.highlightFields;
    g_appState.highlightText = 0;
    doc.highlightFields = 0;
    // Everything thrown is caught here so that the two switches are put back on failure too;
    // otherwise the document would stay without highlighting.
    try {
        CParser parser(&doc);
        value = parser.Parse(field);
    } catch (...) {
        value = QStringLiteral("ERROR");
    }
    g_appState.highlightText = highlight;
    doc.highlightFields = documentHighlight;

    // These removals match exact spelling and case. A span written in another way stays in the
    // value and is left to the markup test at the end.
    value.remove(QStringLiteral("<SPAN STYLE='color:#0000BD'>"));
    value.remove(QStringLiteral("<SPAN STYLE='color:#00007D'>"));
    value.remove(QStringLiteral("</SPAN>"));
    value.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    value.remove(QStringLiteral("<br>"));
    value.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    value.replace(QStringLiteral("&#34;"), QStringLiteral("\""));
    // One pass turns four blanks into two, so it repeats until no pair is left. It has to follow
    // the "&nbsp;" replacement, which makes new blanks.
    while (value.contains(QStringLiteral("  ")))
        value.replace(QStringLiteral("  "), QStringLiteral(" "));
    value.remove(QStringLiteral("<B>"));
    value.remove(QStringLiteral("</B>"));

    // Leading blanks are skipped for the markup test alone; the returned value keeps them.
    qsizetype start = 0;
    while (start < value.size() && value[start].isSpace())
        ++start;
    const QString upper = value.mid(start).toUpper();
    if (upper.startsWith(QLatin1Char('<')) || upper.contains(QStringLiteral("STYLE=")))
        return QStringLiteral("[ форматированный текст ]");
    return value;
}

QString ShownValue(const QString& preview, bool strict)
{
    QString value = preview;
    value.remove(QStringLiteral("<FONT COLOR=red>"));
    value.remove(QStringLiteral("</FONT>"));
    const QString upper = value.toUpper();
    // The comparison uses upper case, so a closing "</span>" in lower case, which PreviewField
    // leaves in place, is still found when strict is set.
    if ((upper.contains(QStringLiteral("<SPAN")) && upper.contains(QStringLiteral("STYLE=")))
        || (strict && upper.contains(QStringLiteral("</SPAN"))))
        return QString();
    return value;
}

int ValueKind(const QString& value, const Item* item)
{
    // The date test comes before the number test because a date also opens with digits and could
    // be taken for a number.
    if (IsDateText(value))
        return 5;
    if (FindNumberEnd(value, 0) != -1)
        return 4;
    if (item && item->IsDialogVariable() && item->record)
        return int(item->record->header.real2);
    return 0;
}

// ApplyLetterCase compares these texts literally, so an entry reworded here must be reworded there
// as well.
QStringList CaseEntries()
{
    return {QStringLiteral("Как есть"), QStringLiteral("Верхний регистр"), QStringLiteral("Нижний регистр"),
            QStringLiteral("Как в предложении"), QStringLiteral("Чувствит. регистр")};
}

// Every entry but "Как есть" has its key in ModificationKeyword, found by its squeezed text. An
// entry without a key would build a field with no keyword and no error.
QStringList ModificationEntries(int valueKind)
{
    switch (valueKind) {
    case 4:
        return {QStringLiteral("Как есть"), QStringLiteral("Прописью"), QStringLiteral("В денежном формате"),
                QStringLiteral("Прописью ден.формат"), QStringLiteral("Целая часть"),
                QStringLiteral("Прописью целая часть"), QStringLiteral("Дробная часть"),
                QStringLiteral("Прописью дробн.часть")};
    case 5:
        return {QStringLiteral("Как есть"), QStringLiteral("Краткий формат"), QStringLiteral("Длинный формат"),
                QStringLiteral("Прописью"), QStringLiteral("День"), QStringLiteral("День недели"),
                QStringLiteral("Месяц"), QStringLiteral("Год")};
    default:
        return {QStringLiteral("Как есть"), QStringLiteral("Родительный падеж"), QStringLiteral("Дательный падеж"),
                QStringLiteral("Винительный падеж"), QStringLiteral("Творительный падеж"),
                QStringLiteral("Предложный падеж"), QStringLiteral("Инициалы"), QStringLiteral("Аббревиатура")};
    }
}

QString ApplyLetterCase(const QString& path, const QString& caseEntry)
{
    // Without a dot the index is -1, which makes the prefix empty and the last component the whole
    // path, so a simple name needs no case of its own.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString prefix = path.left(dot + 1);
    QString last = path.mid(dot + 1);
    // "Как есть" does change the name, writing it in lower case. Only a text that is none of the
    // five entries, such as an empty one, leaves the name as it came.
    if (caseEntry == QStringLiteral("Как есть")) {
        last = VarTreeLower(last);
    } else if (caseEntry == QStringLiteral("Как в предложении")) {
        last = VarTreeSentence(last);
    } else if (caseEntry == QStringLiteral("Верхний регистр")) {
        last = VarTreeUpper(last);
    } else if (caseEntry == QStringLiteral("Нижний регистр")) {
        last = VarTreeLower(last);
        // The capital second letter, as in "аДрес", tells this choice from "Как есть", which gives
        // "адрес".
        if (last.size() > 1)
            last[1] = last[1].toUpper();
    } else if (caseEntry == QStringLiteral("Чувствит. регистр")) {
        last = VarTreeSentence(last);
        if (!last.isEmpty()) {
            const qsizetype end = last.size() - 1;
            const QChar c = last[end];
            // A digit has no upper case, so a final 1 to 9 passes the capital to the character
            // before it: "адрес" becomes "АдреС", and "адрес1" becomes "АдреС1".
            if (c >= u'1' && c <= u'9') {
                if (end > 0)
                    last[end - 1] = last[end - 1].toUpper();
            } else {
                last[end] = c.toUpper();
            }
        }
    }
    return prefix + last;
}

QString ModificationKeyword(const QString& modificationEntry)
{
    struct Keyword {
        const char16_t* key;
        const char16_t* keyword;
    };
    // Tested in this order; the first equal key wins. The keys without a list
    // entry are the field language's other format words.
    static const Keyword kKeywords[] = {
        {u"ПРОПИСЬЮ", u"прописью: "},
        {u"АББРЕВИАТУРА", u"аббревиатура: "},
        {u"ИНИЦИАЛЫ", u"инициалы: "},
        {u"ЦЕЛАЯЧАСТЬ", u"целое: "},
        {u"ДРОБНАЯЧАСТЬ", u"дробь: "},
        {u"ПРОПИСЬЮЦЕЛАЯЧАСТЬ", u"прописью: целое: "},
        {u"ПРОПИСЬЮДРОБН.ЧАСТЬ", u"прописью: дробь: "},
        {u"ВДЕНЕЖНОМФОРМАТЕ", u"валюта: "},
        {u"ПРОПИСЬЮДЕН.ФОРМАТ", u"валюта прописью: "},
        {u"КРАТКИЙФОРМАТ", u"краткая: "},
        {u"ДЛИННЫЙФОРМАТ", u"длинная: "},
        {u"ДЕНЬ", u"день: "},
        {u"ДЕНЬНЕДЕЛИ", u"день недели: "},
        {u"РОДИТЕЛЬНЫЙПАДЕЖ", u"р: "},
        {u"ВИНИТЕЛЬНЫЙПАДЕЖ", u"в: "},
        {u"ДАТЕЛЬНЫЙПАДЕЖ", u"д: "},
        {u"ТВОРИТЕЛЬНЫЙПАДЕЖ", u"т: "},
        {u"ПРЕДЛОЖНЫЙПАДЕЖ", u"п: "},
        {u"DAYTH", u"day th: "},
        {u"DAYINWORDS", u"day in words: "},
        {u"МЕСЯЦ", u"месяц: "},
        {u"MONTHINWORDS", u"month in words: "},
        {u"ГОД", u"год: "},
        {u"YEARINWORDS", u"YEARINWORDS: "},
        {u"CUSTOMDATE", u"custom date: "},
        {u"FIRSTWORD", u"first: "},
        {u"LASTWORD", u"last: "},
        {u"MIDDLEWORDS", u"middle: "},
    };
    const QString key = VarTreeSqueezed(modificationEntry);
    // Whole keys are compared, so "ДЕНЬ" standing before "ДЕНЬНЕДЕЛИ" does not catch the longer
    // entry.
    for (const Keyword& entry : kKeywords)
        if (key == QString::fromUtf16(entry.key))
            return QString::fromUtf16(entry.keyword);
    return QString();
}

// For example, "юрлицо.адрес" with "Верхний регистр" and "Родительный падеж" gives "{р:
// юрлицо.АДРЕС}".
QString BuildField(const QString& path, const QString& caseEntry, const QString& modificationEntry)
{
    return QLatin1Char('{') + ModificationKeyword(modificationEntry) + ApplyLetterCase(path, caseEntry)
           + QLatin1Char('}');
}

std::optional<int> FindTemporaryVariableCode(const CTervikDoc& doc, const QString& name)
{
    QString needle = name;
    // The name "Мой итог" becomes "мойитог=", and the searched texts lose their blanks and
    // capitals too, so "Мой итог = 5" matches.
    needle.remove(QLatin1Char(' '));
    needle = VarTreeLower(needle) + QLatin1Char('=');
    const auto holds = [&needle](const QString& text) {
        QString squeezed = text;
        squeezed.remove(QLatin1Char(' '));
        return VarTreeLower(squeezed).contains(needle);
    };
    // This limits matches in groups and clauses only; a match in the text of any other part is
    // returned for every document.
    const bool editable = doc.documentKind == DocKindTemplate && doc.m_nArchivedId == 0;
    const CShell& body = doc.body.bodyTree;
    // Parts, groups and clauses are walked from last to first, so a later part or group wins when
    // several assign the variable. Within one group its own text is tried before its clauses.
    for (int part = body.GetCount() - 1; part >= 0; --part) {
        const CRaz& section = *body.GetRaz(part);
        // A part of kind 1 is searched through its groups and clauses, and its own text is not
        // looked at; the other parts have just their own text.
        if (section.header.kind == 1) {
            for (int g = section.paragraphs.GetSize() - 1; g >= 0; --g) {
                const CPar& group = section.paragraphs[g];
                // A group with flag 0 is passed over together with its clauses.
                if (group.header.flag == 0)
                    continue;
                if (holds(group.header.text2)) {
                    // The search ends here instead of going on to earlier texts, so the caller is
                    // not sent to a different assignment.
                    if (!editable)
                        return std::nullopt;
                    return (kNoStructureItem << 16) | (g & 0xFFFF);
                }
                for (int c = group.items.GetSize() - 1; c >= 0; --c) {
                    const CPun& clause = group.items[c];
                    if (clause.flag != 0 && holds(clause.text2)) {
                        if (!editable)
                            return std::nullopt;
                        // The clause goes into the high 16 bits and the group into the low ones:
                        // clause 2 of group 3 gives 2 * 65536 + 3 = 131075.
                        return ((c & 0xFFFF) << 16) | (g & 0xFFFF);
                    }
                }
            }
        } else if (section.header.flag != 0 && holds(section.header.text2)) {
            // Part 0's own code is the structure view's: its text opens by
            // the code the editor gives it.
            return part == 0 ? kTextOfPartZero : ((part & 0xFFFF) << 16) | kNoStructureItem;
        }
    }
    return std::nullopt;
}

// Adds just what is missing and leaves stored pages and records alone. Restoring and saving both
// call it first, because they take page 2 and its records by index without a check.
void EnsureTreeStatePage(CShell& settingsTree)
{
    while (settingsTree.GetCount() < 3)
        settingsTree.sections.Add();
    CRaz& page = *settingsTree.GetRaz(2);
    while (page.paragraphs.GetSize() < 3)
        page.paragraphs.Add();
}

namespace {

// Walks the dialog items at every depth and reads each one's flags from its own record. A stored
// value other than 1 counts as off.
void VarTreeRestoreRecords(Item& item)
{
    for (Item& child : item.children) {
        if (child.record) {
            const CPun& header = child.record->header;
            child.expanded = header.val5 == 1;
            child.selected = header.val4 == 1;
            child.visible = header.val0 == 1;
        }
        VarTreeRestoreRecords(child);
    }
}

// The items are const, but the writes go through their record pointers into the document, so this
// changes the document and not the tree.
void VarTreeSaveRecords(const Item& item)
{
    for (const Item& child : item.children) {
        if (child.record) {
            CPun& header = child.record->header;
            header.val5 = child.expanded ? 1 : 0;
            header.val4 = child.selected ? 1 : 0;
            header.val0 = child.visible ? 1 : 0;
        }
        VarTreeSaveRecords(child);
    }
}

} // namespace

void RestoreTreeState(CTervikDoc& doc, std::vector<Item>& tree)
{
    EnsureTreeStatePage(doc.body.settingsTree);
    const CRaz& page = *doc.body.settingsTree.GetRaz(2);
    for (size_t i = 0; i < tree.size() && i < 3; ++i) {
        Item& top = tree[i];
        const CPar& record = *page.GetPar(int(i));
        top.expanded = record.header.val5 == 1;
        top.selected = record.header.val4 == 1;
        // In a template's tree index 1 is the dialog group, whose variables keep their state in
        // their own records and so need no list of items here.
        if (i == 1) {
            top.visible = record.header.val0 == 1;
            VarTreeRestoreRecords(top);
        } else {
            for (size_t c = 0; c < top.children.size(); ++c) {
                // State is matched by position. A variable beyond the stored items gets a null
                // state and starts unselected and not visible.
                const CPun* state = c < size_t(record.items.GetSize()) ? record.items.GetAt(int(c)) : nullptr;
                top.children[c].selected = state && state->val4 == 1;
                top.children[c].visible = state && state->val0 == 1;
            }
        }
    }
}

void SaveTreeState(CTervikDoc& doc, const std::vector<Item>& tree)
{
    EnsureTreeStatePage(doc.body.settingsTree);
    CRaz& page = *doc.body.settingsTree.GetRaz(2);
    for (size_t i = 0; i < tree.size() && i < 3; ++i) {
        const Item& top = tree[i];
        CPar& record = *page.GetPar(int(i));
        record.header.val5 = top.expanded ? 1 : 0;
        record.header.val4 = top.selected ? 1 : 0;
        if (i == 1) {
            record.header.val0 = top.visible ? 1 : 0;
            VarTreeSaveRecords(top);
        } else {
            // The list is rebuilt so that item c again belongs to child c and nothing remains of
            // variables that are gone.
            record.items.RemoveAll();
            for (const Item& child : top.children) {
                CPun* state = record.items.Add();
                state->val4 = child.selected ? 1 : 0;
                state->val0 = child.visible ? 1 : 0;
            }
        }
    }
}

int PageParametersFor(const CTervikDoc& doc)
{
    // An extract answers 1 whatever its title; other documents must bear exactly this title.
    if (doc.documentKind == DocKindExtract)
        return 1;
    return doc.GetTitle() == QStringLiteral("Выписка из реестра") ? 1 : 0;
}

QSize DialogSize(uint32_t storedWidth, uint32_t storedHeight, bool smallFonts)
{
    // The cap is applied while the value is still unsigned, since a huge stored number could turn
    // negative as an int.
    int width = int(qMin<uint32_t>(storedWidth, 20000));
    int height = int(qMin<uint32_t>(storedHeight, 20000));
    // The value 1 means no stored size and gives the default, while other small values rise to the
    // least width: 1 gives 603, 2 gives 500 and 700 stays.
    if (width < 500)
        width = width == 1 ? 603 : 500;
    const int least = smallFonts ? 363 : 435;
    if (height < least)
        height = height == 1 ? (smallFonts ? 390 : 470) : least;
    return QSize(width, height);
}

// These limits repeat the ones in DialogSize and have to change together with them.
QSize MinimumDialogSize(bool smallFonts)
{
    return QSize(500, smallFonts ? 363 : 435);
}

} // namespace vartree
