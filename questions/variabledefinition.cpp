/*
 * Computes the plain values behind the variable definition and options dialogs: which controls are
 * enabled, the final variable name, and the text and geometry of the options window. Control
 * states come from two tables, one consulted when a dialog opens and one when a radio is clicked,
 * and both return a VardefControls for the caller to apply. Names are numbered against the level
 * of the nested page tree that holds the edited record. Nothing here keeps state between calls or
 * changes the tree it is given.
 */
#include "questions/variabledefinition.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include "fields/numberwords.h"
#include "model/shell.h"
#include "model/variablenames.h"
#include "platform/database.h"

namespace {

using E = VardefEnable;

// One row of the radio click table.
struct VardefClickRow {
    int radioId;
    int type;
    E nameEdit;
    E variantsEdit;
    E variantsMore;
    // The name's "..." enabled: always, never, or only inside a record sub-dialog.
    enum { Always, Never, InRecord } nameMore;
};

// VardefRadioControls starts from row 0 when no radio matches, so the text row has to stay first.
// The image row alone leaves the variants "..." as it was, through E::Unchanged.
const VardefClickRow kVardefClicks[] = {
    {vardef::kRadioText, 0, E::Enabled, E::Disabled, E::Disabled, VardefClickRow::InRecord},
    {vardef::kRadioDate, 1, E::Enabled, E::Disabled, E::Disabled, VardefClickRow::InRecord},
    {vardef::kRadioNumber, 3, E::Enabled, E::Disabled, E::Disabled, VardefClickRow::InRecord},
    {vardef::kRadioList, 2, E::Enabled, E::Disabled, E::Disabled, VardefClickRow::Always},
    {vardef::kRadioCheckbox, 6, E::Enabled, E::Enabled, E::Enabled, VardefClickRow::InRecord},
    {vardef::kRadioSwitch, 7, E::Enabled, E::Enabled, E::Enabled, VardefClickRow::InRecord},
    {vardef::kRadioSubDialog, 5, E::Enabled, E::Disabled, E::Disabled, VardefClickRow::Always},
    {vardef::kRadioImage, 9, E::Enabled, E::Disabled, E::Unchanged, VardefClickRow::Never},
    {vardef::kRadioSeparator, 10, E::Disabled, E::Disabled, E::Disabled, VardefClickRow::Never},
};

// One row of the opening table: the radio of a stored type and what it sets.
struct VardefInitRow {
    int type;
    int radioId;
    E nameEdit;
    E variants; // the edit and its "..."
};

// Unlike the click table, these rows may leave the name edit or the variants pair Unchanged, so
// the state the dialog already has shows through. Types without a row, 0 among them, use
// kVardefInitOther.
const VardefInitRow kVardefInits[] = {
    {1, vardef::kRadioDate, E::Unchanged, E::Disabled},
    {2, vardef::kRadioList, E::Unchanged, E::Disabled},
    {3, vardef::kRadioNumber, E::Unchanged, E::Disabled},
    {5, vardef::kRadioSubDialog, E::Enabled, E::Disabled},
    {6, vardef::kRadioCheckbox, E::Unchanged, E::Unchanged},
    {7, vardef::kRadioSwitch, E::Unchanged, E::Unchanged},
    {9, vardef::kRadioImage, E::Unchanged, E::Unchanged},
    {10, vardef::kRadioSeparator, E::Disabled, E::Disabled},
};
const VardefInitRow kVardefInitOther = {0, vardef::kRadioText, E::Enabled, E::Disabled};

E VardefOnOff(bool enabled) { return enabled ? E::Enabled : E::Disabled; }

// Compares addresses, not contents: the record must be the very object owned by the tree, and a
// copy with equal fields is not found.
bool VardefHolds(const CShell* level, const CPar* record)
{
    for (const auto& page : level->sections)
        for (const auto& variable : page->paragraphs)
            if (variable.get() == record)
                return true;
    return false;
}

// Depth-first search that tests a level before descending into the shells of its variables. The
// result points into the caller's tree and is valid only as long as that tree is.
const CShell* VardefFindLevel(const CShell* level, const CPar* record, int depth)
{
    if (VardefHolds(level, record))
        return level;
    // Sub-dialogs nest without a stored limit; a tree deeper than this was not
    // made by the editor and is not searched further.
    if (depth > 1000)
        return nullptr;
    for (const auto& page : level->sections)
        for (const auto& variable : page->paragraphs)
            if (const CShell* found = VardefFindLevel(&variable->shell, record, depth + 1))
                return found;
    return nullptr;
}

} // namespace

VardefControls VardefInitialControls(int type, bool listOnly, bool inRecordDialog)
{
    VardefControls c;
    // The stored type is kept even with listOnly, which forces the list radio and overrides the
    // row's edit states but not this number.
    c.type = type;
    const VardefInitRow* row = &kVardefInitOther;
    for (const VardefInitRow& r : kVardefInits)
        if (r.type == type)
            row = &r;
    if (listOnly) {
        c.radioId = vardef::kRadioList;
        c.nameEdit = E::Unchanged;
        c.variantsEdit = c.variantsMore = E::Disabled;
    } else {
        c.radioId = row->radioId;
        c.nameEdit = row->nameEdit;
        c.variantsEdit = c.variantsMore = row->variants;
    }
    // Outside a record dialog only types 2 and 5 get the name's "...", the same two that are
    // marked Always in the click table; inside one, every type but the separator's 10 does.
    c.nameMore = inRecordDialog ? VardefOnOff(type != 10) : VardefOnOff(type == 2 || type == 5);
    return c;
}

VardefControls VardefRadioControls(int radioId, bool inRecordDialog)
{
    const VardefClickRow* row = &kVardefClicks[0];
    for (const VardefClickRow& r : kVardefClicks)
        if (r.radioId == radioId)
            row = &r;
    VardefControls c;
    c.radioId = row->radioId;
    c.type = row->type;
    c.nameEdit = row->nameEdit;
    c.variantsEdit = row->variantsEdit;
    c.variantsMore = row->variantsMore;
    switch (row->nameMore) {
    case VardefClickRow::Always: c.nameMore = E::Enabled; break;
    case VardefClickRow::Never: c.nameMore = E::Disabled; break;
    case VardefClickRow::InRecord: c.nameMore = VardefOnOff(inRecordDialog); break;
    }
    return c;
}

// Type 0 gives the text radio; a number without a row, such as 4, gives -1, so the result needs
// checking before use as a control id.
int VardefRadioOfType(int type)
{
    for (const VardefClickRow& r : kVardefClicks)
        if (r.type == type)
            return r.radioId;
    return -1;
}

QString CleanVariableName(const QString& name)
{
    QString cleaned = name.trimmed();
    const QString twoBlanks(2, QLatin1Char(' '));
    // One replace pass does not rescan its own output, so the loop repeats: four blanks become
    // two, then one. Only blanks are collapsed; a tab inside the name stays.
    while (cleaned.contains(twoBlanks))
        cleaned.replace(twoBlanks, QStringLiteral(" "));
    return cleaned;
}

std::optional<int> ReadLinesCount(const QString& text, QString* reason)
{
    const std::optional<qint64> count = CParserNumbers::ReadFieldInteger(
        QStringLiteral("Число строк"), text, kLinesCountLeast, kLinesCountMost, reason);
    if (!count)
        return std::nullopt;
    // Narrowing to int relies on both limits passed above fitting into an int.
    return int(*count);
}

// Falls back to the top level when the record is null or not in the tree, and returns null only
// for null pages.
const CShell* VardefScannedLevel(const CShell* pages, const CPar* record)
{
    if (!pages || !record)
        return pages;
    const CShell* level = VardefFindLevel(pages, record, 0);
    return level ? level : pages;
}

// Appends one more than the highest number found among names with the same base on the record's
// level. With "Сумма" chosen and "Сумма2" present, next is 3 and the result is "Сумма3". When no
// name matches, largest stays 0 and the chosen name is returned unchanged.
QString NumberedVariableName(const QString& chosen, const QString& openedName, const CShell* pages,
                             const CPar* record)
{
    const CShell* level = VardefScannedLevel(pages, record);
    if (!level)
        return chosen;
    const QString base = StripTrailingDigits(chosen);
    int largest = 0;
    for (const auto& page : level->sections) {
        for (const auto& variable : page->paragraphs) {
            const QString& name = variable->header.text1;
            // The name the dialog was opened with does not count, otherwise confirming an
            // unchanged name would number it against itself. This comparison is case-sensitive,
            // while the base comparison below is not.
            if (name == openedName)
                continue;
            if (StripTrailingDigits(name).compare(base, Qt::CaseInsensitive) != 0)
                continue;
            const int next = GetTrailingNumber(name) + 1;
            if (next > largest)
                largest = next;
        }
    }
    return largest > 0 ? chosen + QString::asprintf("%d", largest) : chosen;
}

QString CheckedRecordTable(CDaoDatabase* database, const QString& table)
{
    if (!database || !database->IsOpen() || table.isEmpty())
        return {};
    return database->FindTable(table);
}

QString CheckedRecordColumn(CDaoDatabase* database, const QString& table, const QString& column)
{
    // A non-empty table name also proves the database is non-null and open, which is why it is
    // used below without a check of its own.
    const QString stored = CheckedRecordTable(database, table);
    if (stored.isEmpty() || column.isEmpty())
        return {};
    return database->FindField(stored, column);
}

QString OptionsFrameText(int mode)
{
    switch (mode) {
    case OptionsVariants: return QStringLiteral(" Введите построчно варианты значений переменной ");
    case OptionsCondition: return QStringLiteral(" Введите условие скрытия текущего элемента в диалоге ");
    default: return QStringLiteral(" Введите поясняющий текст в диалоге для текущего элемента ");
    }
}

QString OptionsTitle(int mode)
{
    switch (mode) {
    case OptionsVariants: return QStringLiteral("Переключатель");
    case OptionsCondition: return QStringLiteral("Условие");
    default: return QStringLiteral("Текст подсказки");
    }
}

QString OptionsTextToLines(const QString& text, int mode)
{
    if (mode != OptionsVariants)
        return text;
    QString lines = text;
    // The separator with a blank goes first: "a; b;c" becomes three lines "a", "b", "c". Replacing
    // the bare semicolon first would leave a leading blank on "b".
    lines.replace(QStringLiteral("; "), QStringLiteral("\n"));
    lines.replace(QLatin1Char(';'), QLatin1Char('\n'));
    return lines;
}

QString OptionsLinesToText(const QString& lines, int mode)
{
    if (mode != OptionsVariants)
        return lines;
    QString text = lines;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    text.replace(QLatin1Char('\n'), QLatin1Char(';'));
    text.replace(QLatin1Char('\r'), QLatin1Char(';'));
    // Empty lines vanish here: "a\r\n\r\nb\n" is "a;;b;" at this point, then "a;b;", and the
    // trimming below leaves "a;b". A semicolon typed inside a line therefore becomes a separator
    // as well.
    while (text.contains(QStringLiteral(";;")))
        text.replace(QStringLiteral(";;"), QStringLiteral(";"));
    while (text.startsWith(QLatin1Char(';')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

// A stored 1 selects the default size, except for the programB width, which is simply raised to
// 300. The test for 1 has to precede the lower limit, or 1 would end as 390 or 440 instead of 450.
// A stored 0 by 0 with the large font gives 440 by 150.
QSize OptionsInitialSize(int storedWidth, int storedHeight, bool smallFont, bool programB)
{
    int width = storedWidth;
    if (programB) {
        if (width < 300)
            width = 300;
    } else if (width == 1) {
        width = 450;
    } else {
        const int least = smallFont ? 390 : 440;
        if (width < least)
            width = least;
    }
    int height = storedHeight;
    if (height == 1)
        height = 300;
    else if (height < 150)
        height = 150;
    return {width, height};
}

// Repeats the lower limits of OptionsInitialSize; change both together, or the dialog could open
// smaller than its own minimum.
QSize OptionsMinimumSize(bool smallFont, bool programB)
{
    if (programB)
        return {300, 150};
    return {smallFont ? 390 : 440, 150};
}

// Places everything from the right and bottom extents r and b, so it can be run again after a
// resize. The buttons keep a gap of 5 in both sizes: with r = 440 and the large font, OK spans 252
// to 337 and Cancel starts at 342.
OptionsGeometry OptionsLayout(int r, int b, bool smallFont, bool programB)
{
    // programB has one layout and ignores the font size, as in the two size functions above.
    const bool small = smallFont && !programB;
    OptionsGeometry g;
    const QSize button = small ? QSize(80, 30) : QSize(85, 33);
    g.cancel = QRect(QPoint(r - 98, b - 41), button);
    g.ok = QRect(QPoint(small ? r - 183 : r - 188, b - 41), button);
    g.frame = QRect(9, 2, r - 23, b - 56);
    // The edit lies inside the frame: it ends at r - 16 against the frame's r - 14, and at b - 56
    // (b - 55 for programB) against b - 54. A change to the frame has to be carried over here.
    g.edit = QRect(10, 22, r - 26, programB ? b - 77 : b - 78);
    return g;
}
