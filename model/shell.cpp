/*
 * Stores, loads and copies the record tree. A call to CShell::Serialize passes the archive down
 * through CRaz::Serialize to CPar::Serialize, which ends by calling CShell::Serialize on the
 * paragraph's nested tree, so the recursion stops at trees without sections. The storing and
 * loading halves must name the same things in the same order, since the stored form has no field
 * names. SerializeFile wraps that walk in whole-file reading and writing, and CopyPar and CopyRaz
 * call each other down the tree in the same way.
 */
#include "model/shell.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <atomic>

#include "model/fileaccess.h"
#include "platform/archive.h"
#include "platform/notifier.h"
#include "platform/wholefile.h"

namespace {


} // namespace

// ---------------------------------------------------------------- CPun

uint64_t RecordIdentity::Next()
{
    // Atomic, so that records made on several threads at once still get different values; the
    // first one handed out is 1.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// The identity is left alone: a record that is reset is still the same record.
void CPun::Reset()
{
    kind = flag = number = 0;
    text1.clear();
    text2.clear();
    text3.clear();
    val0 = val1 = val2 = val3 = val4 = val5 = 0;
    real1 = real2 = 0.0;
    text4.clear();
    text5.clear();
}

void CPun::Serialize(CArchive& ar)
{
    // The order of the fields here is the stored form itself; a change in one branch needs the
    // same change in the other.
    if (ar.IsStoring()) {
        ar << kind << flag << number << text1 << text2 << text3 << val0 << val1 << val2 << val3 << val4
           << val5 << real1 << real2 << text4 << text5;
    } else {
        ar >> kind >> flag >> number >> text1 >> text2 >> text3 >> val0 >> val1 >> val2 >> val3 >> val4
            >> val5 >> real1 >> real2 >> text4 >> text5;
    }
}

void CopyPunFields(CPun& target, const CPun& source)
{
    if (&target == &source)
        return;
    target.kind = source.kind;
    target.flag = source.flag;
    target.number = source.number;
    target.text1 = source.text1;
    target.text2 = source.text2;
    target.text3 = source.text3;
    target.val0 = source.val0;
    target.val1 = source.val1;
    target.val2 = source.val2;
    target.val3 = source.val3;
    target.val4 = source.val4;
    target.val5 = source.val5;
    target.real1 = source.real1;
    target.real2 = source.real2;
    target.text4 = source.text4;
    target.text5 = source.text5;
}

// ---------------------------------------------------------------- CShell

CShell::CShell() = default;
// Defaulted here because CRaz is only declared where CShell is defined, and destroying the owned
// sections needs the complete type. The declared moves also leave the class without a copy
// constructor.
CShell::~CShell() = default;
CShell::CShell(CShell&&) noexcept = default;
CShell& CShell::operator=(CShell&&) noexcept = default;

CRaz* CShell::GetRaz(int index) const { return sections.GetAt(index); }

int CShell::GetCount() const { return sections.GetSize(); }

void CShell::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        header.Serialize(ar);
        ar << qint32(sections.GetSize());
        for (const auto& section : sections)
            section->Serialize(ar);
        return;
    }
    // Children are created one at a time as they are read, so that a damaged
    // count cannot make us create more records than the data holds.
    CArchive::NestingGuard guard(ar);
    sections.RemoveAll();
    header.Serialize(ar);
    // A negative count runs the loop no times and leaves the tree without sections.
    qint32 count = 0;
    ar >> count;
    for (qint32 i = 0; i < count; ++i)
        sections.Add()->Serialize(ar);
}

bool CShell::SerializeFile(const QString& path, int mode)
{
    if (mode == 1) {
        // Read whole: a write in place of another user's program is waited
        // for, and one a crash cut off is read as its kept copy holds it.
        if (!QFileInfo(path).isFile())
            return false;
        const FileRead read = ReadFileWhole(path);
        if (!read.IsRead())
            return false;
        QBuffer file;
        file.setData(read.bytes);
        file.open(QIODevice::ReadOnly);
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
        return true;
    }

    // isFile() is false for a folder too, so a path naming one is reported here as well.
    if (!QFileInfo(path).isFile()) {
        ReportWriteFailure(path);
        return false;
    }
    if (!WriteArchiveWhole(path, [this](CArchive& ar) { Serialize(ar); })) {
        ReportWriteFailure(path);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- CPar

CPar::CPar() = default;
CPar::~CPar() = default;
CPar::CPar(CPar&&) noexcept = default;
CPar& CPar::operator=(CPar&&) noexcept = default;

int CPar::GetCount() const { return items.GetSize(); }

CPun* CPar::GetPun(int index) const
{
    // −1 becomes 65,535, one past the last index of a full list of 65,535 items, so it gives null
    // there too.
    const uint16_t i = uint16_t(index);
    return i < items.GetSize() ? items.GetAt(i) : nullptr;
}

void CPar::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Checked before anything of the paragraph is written. Cut to 16 bits, 65,536 items would
        // be stored as a count of 0, and a load would take the first item for the nested tree.
        if (items.GetSize() > 0xFFFF)
            throw CArchiveException(CArchiveException::generic,
                                    QStringLiteral("в абзаце больше 65535 элементов"));
        header.Serialize(ar);
        ar << quint16(items.GetSize());
        for (const auto& item : items)
            item->Serialize(ar);
        shell.Serialize(ar);
        return;
    }
    // A tree, its section and its paragraph each hold a guard while their children load, so a tree
    // nested in a paragraph adds three.
    CArchive::NestingGuard guard(ar);
    items.RemoveAll();
    header.Serialize(ar);
    quint16 count = 0;
    ar >> count;
    for (int i = 0; i < count; ++i)
        items.Add()->Serialize(ar);
    shell.Serialize(ar);
}

void CopyPar(CPar& target, const CPar& source)
{
    // Copying a paragraph with sections onto itself would never end: the section loop below would
    // insert into the very list whose size it checks.
    if (&target == &source)
        return;
    CopyPunFields(target.header, source.header);
    for (int i = 0; i < source.items.GetSize(); ++i) {
        auto item = std::make_unique<CPun>();
        CopyPunFields(*item, source.items[i]);
        target.items.SetAtGrow(i, std::move(item));
    }
    for (int i = 0; i < source.shell.sections.GetSize(); ++i) {
        auto section = std::make_unique<CRaz>();
        CopyRaz(*section, source.shell.sections[i]);
        target.shell.sections.InsertAt(i, std::move(section));
    }
}

// ---------------------------------------------------------------- CRaz

CRaz::CRaz() = default;
CRaz::~CRaz() = default;
CRaz::CRaz(CRaz&&) noexcept = default;
CRaz& CRaz::operator=(CRaz&&) noexcept = default;

CPar* CRaz::GetPar(int index) const { return paragraphs.GetAt(index); }

// 65,540 paragraphs count as 4 here, while GetPar still reaches each of them and Serialize stores
// them all.
int CRaz::GetParCount() const { return int(uint16_t(paragraphs.GetSize())); }

void CRaz::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        header.Serialize(ar);
        ar << qint32(paragraphs.GetSize());
        for (const auto& paragraph : paragraphs)
            paragraph->Serialize(ar);
        return;
    }
    CArchive::NestingGuard guard(ar);
    paragraphs.RemoveAll();
    header.Serialize(ar);
    qint32 count = 0;
    ar >> count;
    for (qint32 i = 0; i < count; ++i)
        paragraphs.Add()->Serialize(ar);
}

// In a target that already held more paragraphs than the source, the surplus ones would stay
// behind the copies.
void CopyRaz(CRaz& target, const CRaz& source)
{
    if (&target == &source)
        return;
    CopyPunFields(target.header, source.header);
    for (int i = 0; i < source.paragraphs.GetSize(); ++i) {
        auto paragraph = std::make_unique<CPar>();
        CopyPar(*paragraph, source.paragraphs[i]);
        target.paragraphs.SetAtGrow(i, std::move(paragraph));
    }
}
