/*
 * Keeps two tables of paragraph styles in memory, reads and writes them as one file, and applies a
 * style's format to a document's body tree. Load fills the tables and sets the state that Store
 * consults, so a set is loaded before it is edited and stored. A new style starts as a temporary
 * record from MakeNewStyleRecord, and CreateStyle copies its name and format into a table.
 * ApplyStyleToBody works on the tree alone: it first settles a reference size and then rewrites
 * the records, keeping size differences. The remaining functions work out selections and window
 * sizes.
 */
#include "editor/styletable.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

#include "model/body.h"
#include "model/fileaccess.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "platform/notifier.h"
#include "platform/wholefile.h"
#include "document/tervikdoc.h"

namespace {

// The style's own record, made when a style holds fewer items.
CPun& FormatOf(StyleRecord& style)
{
    // Grows the list until index 1 exists. Items already there keep their place and content.
    while (style.items.GetSize() <= kStyleFormatItem)
        style.items.Add();
    return style.items[kStyleFormatItem];
}

// Only adds: a style that already holds more than seven items keeps them all.
void PadItems(StyleRecord& style)
{
    while (style.items.GetSize() < kStyleItemCount)
        style.items.Add();
}

// The first clause of the first group of the clause section, if the body has one.
CPun* FirstClause(const CBody& body)
{
    // A missing section or group ends in nullptr, so callers have one pointer to test for the
    // whole chain.
    const CRaz* section = body.bodyTree.GetRaz(body.FindClauseSection());
    const CPar* group = section ? section->GetPar(0) : nullptr;
    return group ? group->items.GetAt(0) : nullptr;
}

// S's size + (size − reference), kept within 1 to 65,535.
uint16_t ShiftedSize(int styleSize, int size, int reference)
{
    // The sum is clamped as an int before it is narrowed; otherwise a negative one would wrap to a
    // huge size. Style 12, size 14, reference 10 gives 16; style 2, size 1, reference 10 gives −7,
    // hence 1.
    return uint16_t(std::clamp(styleSize + (size - reference), 1, 0xFFFF));
}

// The space before under a style: a paragraph with none keeps none; others take
// the style's value, or 1 when the style has none.
uint16_t SpaceBefore(uint16_t styleSpace, uint16_t space)
{
    // Zero is tested first, so the fallback of 1 never gives space to a paragraph that had none.
    if (space == 0)
        return 0;
    return styleSpace == 0 ? 1 : styleSpace;
}

bool CentredOrRight(uint16_t alignment) { return alignment == 1 || alignment == 2; }

} // namespace

int StyleTableOf(const CBody& body) { return StoredKind(body) == DocKindTemplate ? 0 : 1; }

// ---- the file --------------------------------------------------------------------------------

StyleFileState StyleTableSet::Load(const QString& path, bool reportMissing)
{
    // Emptied before anything can fail, so each early return below leaves no styles of an earlier
    // load behind.
    for (int t = 0; t < 2; ++t) {
        tables[t].RemoveAll();
        counts[t] = 0;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        // Missing does not block Store, which may then create the file; Damaged does.
        m_state = StyleFileState::Missing;
        if (reportMissing)
            ShowMessage(QStringLiteral("Файл «%1» не найден.").arg(info.fileName()), MsgButtons::Ok, MsgIcon::None);
        return m_state;
    }
    // Read whole: a write in place of another user's program is waited for,
    // and one a crash cut off is read as its kept copy holds it.
    const FileRead read = info.isFile() ? ReadFileWhole(path) : FileRead();
    if (!read.IsRead()) {
        m_state = StyleFileState::Damaged;
        ReportDamagedFile(path);
        return m_state;
    }
    QBuffer file;
    file.setData(read.bytes);
    file.open(QIODevice::ReadOnly);
    try {
        // The archive reads from the copy in memory, so the file itself is no longer in use while
        // the styles are parsed. Table 0 comes first, in the order Store writes.
        CArchive ar(&file, CArchive::load, 4096);
        for (int t = 0; t < 2; ++t) {
            ReadStyleTable(ar, tables[t]);
            // A style stored with fewer items keeps empty ones behind its own.
            for (const auto& style : tables[t])
                PadItems(*style);
            counts[t] = tables[t].GetSize();
        }
        ar.Close();
    } catch (const CArchiveException&) {
        // A failure in table 1 also throws away table 0, already read: a half-read set must not
        // look like a complete one.
        for (int t = 0; t < 2; ++t) {
            tables[t].RemoveAll();
            counts[t] = 0;
        }
        m_state = StyleFileState::Damaged;
        ReportDamagedFile(path);
        return m_state;
    }
    m_state = StyleFileState::Loaded;
    return m_state;
}

bool StyleTableSet::Store(const QString& path)
{
    // Writing now would replace a file whose content could not be read with empty tables. Only
    // Damaged is refused; an unread set passes, so Load has to come first to keep the styles of an
    // existing file.
    if (m_state == StyleFileState::Damaged)
        return false;
    const bool written = WriteArchiveWhole(path, [this](CArchive& ar) {
        WriteStyleTable(ar, tables[0]);
        WriteStyleTable(ar, tables[1]);
    });
    if (!written) {
        ReportWriteFailure(path);
        return false;
    }
    // Updated only after a successful write, so after a failure the counts still describe the file
    // as last read or written. The state becomes Loaded here too, which turns a missing file into
    // an existing one.
    counts[0] = tables[0].GetSize();
    counts[1] = tables[1].GetSize();
    m_state = StyleFileState::Loaded;
    return true;
}

// ---- list operations -------------------------------------------------------------------------

StyleRecord& StyleTableSet::GetStyle(int table, int position) const
{
    // The low bit of the table number picks the table, so the index stays 0 or 1. The position
    // passes through 16 bits: −1 is looked up as 65,535, and a null answer becomes the exception.
    StyleRecord* style = tables[table & 1].GetAt(int(uint16_t(position)));
    if (!style)
        throw std::invalid_argument("style position outside the table");
    return *style;
}

StyleRecord& StyleTableSet::InsertStyle(int table, int position)
{
    auto style = std::make_unique<StyleRecord>();
    // Padded before the table takes ownership, so a style inserted here already has its format
    // item when FormatOf asks for it.
    PadItems(*style);
    return *tables[table & 1].InsertAt(position, std::move(style));
}

int StyleTableSet::CreateStyle(int table, int selection, const StyleRecord& filled)
{
    // Taken from the count before the insertion. With five styles, selection −1 gives 0, selection
    // 2 gives 3, and selection 4 gives 5, the end of the table.
    const int position = std::clamp(selection < 0 ? 0 : selection + 1, 0, Count(table));
    StyleRecord& style = InsertStyle(table, position);
    style.header.text1 = filled.header.text1;
    // The name is already copied at this point, so a record without item 1 still yields a named
    // style with an empty format.
    const CPun* source = filled.items.GetAt(kStyleFormatItem);
    if (!source)
        return position;
    CPun& target = FormatOf(style);
    target.text3 = source->text3;
    target.val0 = source->val0;
    target.real1 = source->real1;
    target.val5 = source->val5;
    target.val4 = source->val4;
    target.real2 = source->real2;
    target.val3 = source->val3;
    target.number = source->number;
    return position;
}

int StyleTableSet::DeleteStyle(int table, int position)
{
    // The removal comes first because SelectionAfterDelete expects the count that is left.
    tables[table & 1].RemoveAt(position);
    return SelectionAfterDelete(position, Count(table));
}

int SelectionAfterDelete(int removed, int count)
{
    if (count <= 0)
        return -1;
    // Removing position 2 of three leaves two, so 2 is cut to 1; removing position 0 leaves 0, now
    // the style that followed.
    return std::clamp(removed, 0, count - 1);
}

void MakeNewStyleRecord(StyleRecord& record, const CBody& body, int table)
{
    record.header.Reset();
    record.items.RemoveAll();
    // An empty item 0 goes in first so that the next one lands at index 1, where CreateStyle looks
    // for the format.
    record.items.Add();
    CPun& format = *record.items.Add();
    const CPun* clause = table == 0 ? FirstClause(body) : nullptr;
    if (clause) {
        format.text3 = clause->text3;
        format.val0 = clause->val0;
        format.real1 = clause->real1;
        format.val5 = clause->val5;
        format.real2 = clause->real2;
        format.val3 = clause->val3;
    } else {
        format.text3 = QStringLiteral("Times New Roman");
        format.val0 = 10;
        format.real1 = 640.0;
        format.val5 = 0;
        format.real2 = 0.0;
        format.val3 = 0;
    }
    // Set for both branches: the first clause's own space before and line height are not taken
    // over.
    format.val4 = 5;
    format.number = 0;
}

// ---- applying --------------------------------------------------------------------------------

bool HoldsBlockOrTable(const QString& text, bool section, bool programB)
{
    // Compared without blanks and case, so "{ таблица 1 }" becomes "{ТАБЛИЦА1}" and matches.
    QString packed;
    packed.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            packed.append(c.toUpper());
    if (packed.contains(QStringLiteral("{ТАБЛИЦА")))
        return true;
    if (section)
        return packed.contains(QStringLiteral("{БЛОК")) || packed.contains(QStringLiteral("{BLOCK"));
    // Program B looks for the word with its colon and needs no brace: "блок : 1" matches there,
    // "{блок 1}" does not. Sections never get here, so the program makes no difference to them.
    return packed.contains(programB ? QStringLiteral("БЛОК:") : QStringLiteral("{БЛОК"));
}

void InitClauseSectionSizes(CBody& body, int size)
{
    const uint16_t value = uint16_t(size);
    // Only the first clause is given the size here; ApplyStyleToBody, which calls this, sets the
    // size of every clause in the section afterwards.
    if (CPun* clause = FirstClause(body))
        clause->val0 = value;
    for (const auto& section : body.bodyTree.sections) {
        section->header.flag = 1;
        section->header.val0 = value;
    }
    if (CRaz* clauses = body.bodyTree.GetRaz(body.FindClauseSection())) {
        for (const auto& group : clauses->paragraphs) {
            group->header.val0 = value;
            group->header.val3 = 1;
            group->header.val2 = 1;
        }
    }
}

void ApplyStyleToBody(CBody& body, const CPun& s, int table, bool programB)
{
    const bool isTemplate = table == 0;
    CRaz* clauseSection = body.bodyTree.GetRaz(body.FindClauseSection());

    // The reference size: the first clause's in a template, else the clause
    // section's own; without either nothing is shifted.
    int reference = s.val0;
    // If no branch below applies, the reference stays the style's own size and the shift cancels
    // out: style 10, section 14 gives 10 + (14 − 10) = 14.
    if (isTemplate) {
        if (CPun* first = FirstClause(body)) {
            // Must run before the reference is read. With style 10, the clause, sections and
            // groups all become 10 and so does the reference, giving 10 again; a reference of 0
            // would turn them into 20.
            if (first->val0 == 0)
                InitClauseSectionSizes(body, s.val0);
            reference = first->val0;
        } else if (clauseSection) {
            reference = clauseSection->header.val0;
        }
    } else if (clauseSection) {
        reference = clauseSection->header.val0;
    }

    // The reference is a copy because this loop also rewrites the clause section's header, from
    // which it may have come. Example: style 10, reference 12, section 14 gives 12, still two
    // above the text.
    for (const auto& section : body.bodyTree.sections) {
        CPun& r = section->header;
        r.number = s.number;
        r.text3 = s.text3;
        r.real1 = s.real1;
        // The section's own alignment is kept, and it decides the indent: centred or right-aligned
        // headings and those with a block or table field get none.
        r.real2 = HoldsBlockOrTable(r.text2, true, programB) || CentredOrRight(r.val3) ? 0.0 : s.real2;
        r.val0 = ShiftedSize(s.val0, r.val0, reference);
    }

    if (!isTemplate || !clauseSection)
        return;
    for (const auto& group : clauseSection->paragraphs) {
        CPun& g = group->header;
        g.val4 = SpaceBefore(s.val4, g.val4);
        g.number = s.number;
        g.text3 = s.text3;
        g.val0 = ShiftedSize(s.val0, g.val0, reference);
        g.real1 = s.real1;
        g.real2 = HoldsBlockOrTable(g.text2, false, programB) || CentredOrRight(g.val3) ? 0.0 : s.real2;
        for (const auto& clause : group->items) {
            CPun& c = *clause;
            c.val4 = SpaceBefore(s.val4, c.val4);
            c.number = s.number;
            c.text3 = s.text3;
            // Clauses take the style's size as it is, unlike sections and groups, which keep their
            // distance from the reference.
            c.val0 = s.val0;
            c.real1 = s.real1;
            // Without program B's rules, a centred or right-aligned clause keeps its alignment;
            // with them, the style's alignment replaces it.
            if (programB || !CentredOrRight(c.val3))
                c.val3 = s.val3;
            // Tested after the alignment is settled: under program B a left-aligned clause given a
            // centred style loses its first-line indent here.
            c.real2 = HoldsBlockOrTable(c.text2, false, programB) || CentredOrRight(c.val3) ? 0.0 : s.real2;
        }
    }
}

// ---- the window ------------------------------------------------------------------------------

QSize StyleListMinimumSize(bool smallFont) { return QSize(355, smallFont ? 228 : 251); }

// Width and height are judged separately. A width of 1 opens at 440, 300 is raised to 355, and 500
// stays; with the small font a height of 1 gives 380 and 100 gives 228.
QSize StyleListOpeningSize(int storedWidth, int storedHeight, bool smallFont)
{
    const QSize least = StyleListMinimumSize(smallFont);
    int width = storedWidth;
    if (width < least.width())
        width = width == 1 ? 440 : least.width();
    int height = storedHeight;
    if (height < least.height())
        height = height == 1 ? (smallFont ? 380 : 440) : least.height();
    return QSize(width, height);
}
