/*
 * Checks how the CShell tree of sections, paragraphs and items is stored to bytes, loaded,
 * indexed, copied and turned into JSON. The samples come from FillPun and BuildSample; StoredBytes
 * and LoadBytes run a record's own Serialize through an in-memory CArchive, so most checks compare
 * exact bytes or the JSON of two trees. The file tests go through SerializeFile, where 1 loads and
 * 0 stores: a store that fails returns false and leaves a message, a load that finds no file
 * returns false silently, and a load of damaged content raises CArchiveException. Tests that count
 * messages make their MessageRecorder before the calls they watch.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <limits>
#include <new>
#include <unistd.h>

#include "common/cutoffwrite.h"
#include "common/testenv.h"
#include "model/body.h"
#include "model/shell.h"
#include "model/shelljson.h"
#include "platform/archive.h"
#include "platform/notifier.h"

using testenv::Hex;

namespace {

// The stored form of a default CPun, 54 bytes: three 16-bit numbers (6), three empty texts of 4
// bytes (12), six 16-bit numbers (12), two 8-byte doubles (16) and two more empty texts (8). An
// empty text is the mark FFFEFF and a zero length byte.
const char* kEmptyPun = "0000 0000 0000 FFFEFF00 FFFEFF00 FFFEFF00 0000 0000 0000 0000 0000 0000"
                        "0000000000000000 0000000000000000 FFFEFF00 FFFEFF00";

// The archive's constructor sets the direction: a pointer to a byte array stores, a byte array by
// value loads. Serialize serves both ways, so the record is taken by non-const reference even
// though it is only stored here.
template <typename T> QByteArray StoredBytes(T& record)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    record.Serialize(ar);
    // Closed before the bytes are returned, so that whatever the archive finishes on closing is
    // already in the result.
    ar.Close();
    return bytes;
}

// An exception from Serialize passes to the caller, and the record keeps what was read up to then;
// the truncation test relies on both. Bytes left over behind the record are not reported.
template <typename T> void LoadBytes(T& record, const QByteArray& bytes)
{
    CArchive ar(bytes);
    record.Serialize(ar);
}

// Gives two trees one comparable text, so that a failed check prints the difference. It takes a
// whole CShell; a lone section has to be put into a tree first.
QByteArray Json(const CShell& shell) { return QJsonDocument(ShellToJson(shell)).toJson(QJsonDocument::Compact); }

// Makes records that differ by seed, so that a swapped or misplaced one shows up in a comparison.
// val1 to val4 and text4 keep their defaults.
void FillPun(CPun& p, int seed)
{
    p.kind = uint16_t(seed);
    p.flag = uint16_t(seed + 1);
    // Counts down from the top of the 16-bit range, so a number read as signed or cut to 8 bits
    // would not survive: seed 1 gives 65534.
    p.number = uint16_t(65535 - seed);
    p.text1 = QStringLiteral("Пункт %1").arg(seed);
    p.text2 = QStringLiteral("{сумма} руб.");
    // More than 255 characters, so the length does not fit in one byte and the longer length form
    // of a stored text is used as well.
    p.text3 = QString(300 + seed, QChar(u'ы'));
    p.val0 = 1;
    p.val5 = uint16_t(seed * 7);
    p.real1 = 45292.25 + seed;
    p.real2 = -1;
    p.text5 = QStringLiteral("условие");
}

// Two sections; the first has a paragraph with items and a nested tree whose
// paragraph has a nested tree again.
void BuildSample(CShell& shell)
{
    // The seeds 1 to 9 name the records: 1 is the tree's header, 4 and 5 are the first paragraph's
    // items, 7 is the nested section and 8 is the single item at the deepest level. Tests find a
    // record again by its text, such as "Пункт 8", so renumbering breaks them.
    FillPun(shell.header, 1);
    CRaz& s0 = *shell.sections.Add();
    FillPun(s0.header, 2);
    CPar& p0 = *s0.paragraphs.Add();
    FillPun(p0.header, 3);
    FillPun(*p0.items.Add(), 4);
    FillPun(*p0.items.Add(), 5);
    FillPun(p0.shell.header, 6);
    CRaz& inner = *p0.shell.sections.Add();
    FillPun(inner.header, 7);
    CPar& innerPar = *inner.paragraphs.Add();
    FillPun(*innerPar.shell.sections.Add()->paragraphs.Add()->items.Add(), 8);
    // A second paragraph left at its defaults, so the sample also holds an empty record between
    // filled ones.
    s0.paragraphs.Add();
    FillPun(shell.sections.Add()->header, 9);
}

QString TempFile(const QByteArray& content)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("shell")) + QStringLiteral("list.lst");
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and so cannot stand in
    // a function that returns one.
    EXPECT_TRUE(testenv::WriteFileBytes(path, content));
    return path;
}

} // namespace

// Pins the layout byte by byte, so that a reordered field or a changed width fails here even when
// storing and loading still agree with each other.
TEST(ShellStoredForm, RecordsHaveTheirByteForms)
{
    CPun empty;
    EXPECT_EQ(StoredBytes(empty), Hex(kEmptyPun));
    EXPECT_EQ(StoredBytes(empty).size(), 54);

    CPun p;
    p.kind = 1;
    p.flag = 2;
    p.number = 0xFFFF;
    p.text1 = QStringLiteral("ab");
    p.val0 = 4;
    p.val1 = 5;
    p.val2 = 6;
    p.val3 = 7;
    p.val4 = 8;
    p.val5 = 9;
    p.real1 = 1.0;
    p.real2 = -2.5;
    p.text5 = QStringLiteral("Я");
    // Numbers are little-endian and texts are UTF-16 behind a length in characters: "Я" is U+042F,
    // stored as length 01 and then 2F 04. The double 1.0 ends in F03F and -2.5 in 04C0. text4 is
    // left empty and stands just before text5, behind the doubles.
    EXPECT_EQ(StoredBytes(p), Hex("0100 0200 FFFF FFFEFF02 61006200 FFFEFF00 FFFEFF00"
                                  "0400 0500 0600 0700 0800 0900 000000000000F03F 00000000000004C0"
                                  "FFFEFF00 FFFEFF01 2F04"));

    CShell shell;
    // A tree is its header and a 32-bit section count, 54 + 4 = 58 bytes when empty.
    EXPECT_EQ(StoredBytes(shell), Hex(kEmptyPun) + Hex("00000000"));

    CPar par;
    // A paragraph is its header, a 16-bit item count and then its nested tree, which is written
    // even when empty: 54 + 2 + 58 = 114 bytes.
    EXPECT_EQ(StoredBytes(par), Hex(kEmptyPun) + Hex("0000") + Hex(kEmptyPun) + Hex("00000000"));

    // A section's nested tree is never stored.
    CRaz raz;
    raz.paragraphs.Add();
    const QByteArray plain = StoredBytes(raz);
    raz.shell.sections.Add()->paragraphs.Add();
    EXPECT_EQ(StoredBytes(raz), plain);
    // The paragraph count of a section is 32 bits wide, unlike the item count of a paragraph. The
    // untouched par stands for the default paragraph added above.
    EXPECT_EQ(plain, Hex(kEmptyPun) + Hex("01000000") + StoredBytes(par));
}

TEST(ShellStoredForm, TreeRoundTripsExactly)
{
    CShell original;
    BuildSample(original);
    const QByteArray bytes = StoredBytes(original);

    CShell loaded;
    LoadBytes(loaded, bytes);
    EXPECT_EQ(Json(loaded), Json(original));
    // Storing the loaded tree again also catches a difference that the JSON would not show.
    EXPECT_EQ(StoredBytes(loaded), bytes);
    ASSERT_NE(loaded.GetRaz(0), nullptr);
    // Follows the sample's deepest path: first section, first paragraph, its nested tree, and the
    // same twice more down to the item with seed 8.
    EXPECT_EQ(loaded.GetRaz(0)->GetPar(0)->shell.GetRaz(0)->GetPar(0)->shell.GetRaz(0)->GetPar(0)->GetPun(0)->text1,
              QStringLiteral("Пункт 8"));
}

TEST(ShellStoredForm, EightBitTextsLoadAndAreStoredWide)
{
    // A record whose text1 is the 8-bit Windows-1251 text "Дата", text4 "ё".
    const QByteArray eightBit = Hex("0300 0000 0000 04 C4E0F2E0 00 00 0000 0000 0000 0000 0000 0000"
                                    "0000000000000000 0000000000000000 01 B8 00");
    CPun p;
    LoadBytes(p, eightBit);
    EXPECT_EQ(p.kind, 3);
    EXPECT_EQ(p.text1, QStringLiteral("Дата"));
    EXPECT_EQ(p.text4, QStringLiteral("ё"));
    // The old form has a plain length byte and one byte per character. After loading nothing
    // remembers that form: C4 became U+0414 and is stored as 14 04, so the record grows when it is
    // saved.
    EXPECT_EQ(StoredBytes(p), Hex("0300 0000 0000 FFFEFF04 1404 3004 4204 3004 FFFEFF00 FFFEFF00"
                                  "0000 0000 0000 0000 0000 0000 0000000000000000 0000000000000000"
                                  "FFFEFF01 5104 FFFEFF00"));
}

TEST(ShellStoredForm, NegativeCountReadsAsNoChildren)
{
    CShell shell;
    shell.sections.Add(); // loading replaces what the tree held
    // FEFFFFFF is -2 as a 32-bit count. The 2A00 behind it is a marker, 42, which must still be
    // unread after the tree is loaded.
    CArchive ar(Hex(kEmptyPun) + Hex("FEFFFFFF") + Hex("2A00"));
    shell.Serialize(ar);
    EXPECT_EQ(shell.GetCount(), 0);
    quint16 next;
    ar >> next;
    EXPECT_EQ(next, 42) << "nothing behind the count was read";
}

TEST(ShellAccessors, IndexRules)
{
    CPar par;
    par.items.Add()->text1 = QStringLiteral("0");
    par.items.Add()->text1 = QStringLiteral("1");
    struct Case {
        int index;
        const char* expected; // null: no item
    };
    // The item index is cut to 16 bits before the range check. 65537 becomes 1 and -65536 becomes
    // 0, which exist; -1 becomes 65535, which is beyond the two items and gives null.
    const Case cases[] = {{0, "0"}, {1, "1"}, {2, nullptr}, {65536, "0"}, {65537, "1"}, {-1, nullptr},
                          {65535, nullptr}, {-65536, "0"}};
    for (const Case& c : cases) {
        const CPun* item = par.GetPun(c.index);
        if (c.expected) {
            EXPECT_TRUE(item && item->text1 == QLatin1String(c.expected)) << "index " << c.index;
        } else {
            EXPECT_EQ(item, nullptr) << "index " << c.index;
        }
    }
    // The index wraps to 0 here too, but an empty list has no item 0.
    EXPECT_EQ(CPar().GetPun(65536), nullptr);

    CShell shell;
    CRaz& raz = *shell.sections.Add();
    raz.paragraphs.Add();
    for (int index : {-1, 1, 1000})
        EXPECT_EQ(shell.GetRaz(index), nullptr) << index;
    for (int index : {-1, 1})
        EXPECT_EQ(raz.GetPar(index), nullptr) << index;
    EXPECT_EQ(shell.GetRaz(0), &raz);
    EXPECT_EQ(shell.GetCount(), 1);
    EXPECT_EQ(par.GetCount(), 2);
}

// GetParCount returns the low 16 bits of the size: 65537 - 65536 = 1. Code that needs the true
// number must ask the list itself with GetSize.
TEST(ShellAccessors, ParagraphCountIsSixteenBits)
{
    CRaz raz;
    for (int i = 0; i < 65537; ++i)
        raz.paragraphs.Add();
    EXPECT_EQ(raz.GetParCount(), 1);
    EXPECT_EQ(raz.paragraphs.GetSize(), 65537);
}

TEST(ShellAccessors, ListsInsertAndRemoveAtAnIndex)
{
    CRaz raz;
    raz.paragraphs.Add()->header.text1 = QStringLiteral("b");
    raz.paragraphs.InsertAt(0)->header.text1 = QStringLiteral("a");
    // An index beyond the end appends: 99 in a list of two puts "c" at index 2.
    raz.paragraphs.InsertAt(99)->header.text1 = QStringLiteral("c");
    ASSERT_EQ(raz.paragraphs.GetSize(), 3);
    EXPECT_EQ(raz.GetPar(0)->header.text1, QStringLiteral("a"));
    EXPECT_EQ(raz.GetPar(2)->header.text1, QStringLiteral("c"));
    // TakeAt hands the record over to the caller and closes the gap, so "c" moves from index 2 to
    // 1, and to 0 after the next removal.
    std::unique_ptr<CPar> taken = raz.paragraphs.TakeAt(1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->header.text1, QStringLiteral("b"));
    raz.paragraphs.RemoveAt(0);
    raz.paragraphs.RemoveAt(5); // outside: nothing
    ASSERT_EQ(raz.paragraphs.GetSize(), 1);
    EXPECT_EQ(raz.GetPar(0)->header.text1, QStringLiteral("c"));
    // The list grows from one record to four: index 3 is the one asked for, and 1 and 2 are filled
    // with new records on the way.
    EXPECT_NE(raz.paragraphs.SetAtGrow(3), nullptr);
    EXPECT_EQ(raz.paragraphs.GetSize(), 4);
    for (const auto& p : raz.paragraphs)
        EXPECT_TRUE(p) << "lists never hold null";
}

TEST(ShellCopies, CopyIsDeepAndIndependent)
{
    CShell sample;
    BuildSample(sample);
    const CRaz& source = *sample.GetRaz(0);

    CRaz copy;
    CopyRaz(copy, source);
    CShell wrapSource, wrapCopy;
    // Both sides go through CopyRaz, one copy against a copy of a copy. The sample itself would
    // not serve as the measure, since a copy leaves out the header of a nested tree, which
    // BuildSample fills with seed 6.
    CopyRaz(*wrapSource.sections.Add(), source);
    wrapCopy.sections.Add(std::make_unique<CRaz>());
    CopyRaz(*wrapCopy.GetRaz(0), copy);
    EXPECT_EQ(Json(wrapCopy), Json(wrapSource));

    // Changing the source afterwards leaves the copy as it was.
    CPar& sourcePar = *sample.GetRaz(0)->GetPar(0);
    sourcePar.items[0].text1 = QStringLiteral("changed");
    sourcePar.shell.GetRaz(0)->header.text1 = QStringLiteral("changed");
    sourcePar.items.RemoveAll();
    EXPECT_EQ(copy.GetPar(0)->GetCount(), 2);
    EXPECT_EQ(copy.GetPar(0)->GetPun(0)->text1, QStringLiteral("Пункт 4"));
    EXPECT_EQ(copy.GetPar(0)->shell.GetRaz(0)->header.text1, QStringLiteral("Пункт 7"));
}

TEST(ShellCopies, EveryRecordHasAnIdentityOfItsOwn)
{
    // A record made where another one was destroyed is another record.
    alignas(CPun) unsigned char place[sizeof(CPun)];
    // Placement new puts both records at one address in turn, so an identity taken from the
    // address would repeat and fail the check. The destructors are called by hand because the
    // buffer does not run them.
    CPun* first = new (place) CPun;
    const uint64_t firstIdentity = first->identity.Value();
    first->~CPun();
    CPun* second = new (place) CPun;
    EXPECT_NE(second->identity.Value(), firstIdentity);
    second->~CPun();

    // A copy is a record of its own; assigning fields keeps the target's identity.
    CPun a;
    a.text1 = QStringLiteral("Предмет");
    // Construction and assignment differ on purpose: a copy-constructed record gets a new
    // identity, while an assigned one stays the record it was and takes over only the fields.
    CPun b(a);
    EXPECT_EQ(b.text1, a.text1);
    EXPECT_NE(b.identity.Value(), a.identity.Value());
    const uint64_t kept = b.identity.Value();
    b = a;
    EXPECT_EQ(b.identity.Value(), kept);
    CopyPunFields(b, a);
    EXPECT_EQ(b.identity.Value(), kept);
}

// Shows what CopyPar leaves out: the nested tree's sections are copied with their headers, but not
// the header of that tree, nor the tree a section holds itself.
TEST(ShellCopies, NestedTreeHeadersAndSectionTreesAreNotCopied)
{
    CPar source;
    FillPun(source.header, 1);
    FillPun(source.shell.header, 2);
    CRaz& nested = *source.shell.sections.Add();
    FillPun(nested.header, 3);
    nested.shell.sections.Add(); // a section's own nested tree

    CPar copy;
    CopyPar(copy, source);
    EXPECT_EQ(copy.header.text1, QStringLiteral("Пункт 1"));
    ASSERT_EQ(copy.shell.GetCount(), 1);
    EXPECT_EQ(copy.shell.GetRaz(0)->header.text1, QStringLiteral("Пункт 3"));
    EXPECT_EQ(copy.shell.header.text1, QString()) << "the nested tree's header is not copied";
    EXPECT_EQ(copy.shell.header.kind, 0);
    EXPECT_EQ(copy.shell.GetRaz(0)->shell.GetCount(), 0) << "a section's nested tree is not copied";

    CPun pun;
    FillPun(pun, 5);
    CPun punCopy;
    CopyPunFields(punCopy, pun);
    CPar a, b;
    a.items.Add(std::make_unique<CPun>());
    CopyPunFields(a.items[0], pun);
    b.items.Add(std::make_unique<CPun>());
    CopyPunFields(b.items[0], punCopy);
    EXPECT_EQ(StoredBytes(a), StoredBytes(b)) << "all sixteen fields are copied";
}

TEST(ShellLimits, TooManyItemsAreNotStoredCut)
{
    CPar par;
    // One more than a 16-bit count can hold; 65,536 would be written as 0 and the items behind it
    // would be read as something else. Storing must raise instead.
    for (int i = 0; i < 65536; ++i)
        par.items.Add();
    QByteArray bytes;
    CArchive ar(&bytes);
    try {
        par.Serialize(ar);
        FAIL() << "storing 65,536 items must fail";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
    // With one item fewer the count is 65535, the largest that fits, and everything comes back.
    par.items.RemoveAt(0);
    QByteArray ok;
    CArchive ar2(&ok);
    par.Serialize(ar2);
    ar2.Close();
    CPar loaded;
    LoadBytes(loaded, ok);
    EXPECT_EQ(loaded.GetCount(), 65535);
}

TEST(ShellLimits, DamagedStreamsRaiseInsteadOfExhaustingMemoryOrStack)
{
    // A section count of two billion with nothing behind it.
    {
        CShell shell;
        // FFFFFF7F is 2,147,483,647. The loader must reach the end of the data and raise, and not
        // set aside memory for that many sections first.
        EXPECT_THROW(LoadBytes(shell, Hex(kEmptyPun) + Hex("FFFFFF7F")), CArchiveException);
    }
    // Paragraphs whose nested trees go 2,000 levels deep.
    QByteArray deep;
    {
        CArchive ar(&deep);
        CPun header;
        // Each round writes one level by hand: tree header, one section, its header, one
        // paragraph, its header, no items. The paragraph's nested tree is then the next round's
        // tree, so no real tree of this depth has to be built.
        for (int i = 0; i < 2000; ++i) {
            header.Serialize(ar); // tree
            ar << qint32(1);
            header.Serialize(ar); // section
            ar << qint32(1);
            header.Serialize(ar); // paragraph
            ar << quint16(0);
        }
        // The innermost tree is closed with a count of zero. The stream is therefore complete, and
        // its depth is the only reason left to refuse it, hence the cause generic and not
        // endOfFile.
        header.Serialize(ar);
        ar << qint32(0);
        ar.Close();
    }
    CShell shell;
    try {
        LoadBytes(shell, deep);
        FAIL() << "a runaway depth must be refused";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
}

TEST(ShellFile, TruncatedFileRaisesAndKeepsWhatWasRead)
{
    CShell sample;
    BuildSample(sample);
    const QByteArray whole = StoredBytes(sample);

    // The second section starts behind the header, the count and the first section.
    const QByteArray firstSection = StoredBytes(*sample.GetRaz(0));
    // Header 54 bytes, count 4 bytes, then the whole first section.
    const int secondStart = int(StoredBytes(sample.header).size()) + 4 + int(firstSection.size());

    // Tries each length short of the whole, from 0 up, so every field is cut at its start and in
    // its middle.
    for (int cut = 0; cut < whole.size(); ++cut) {
        CShell shell;
        try {
            LoadBytes(shell, whole.left(cut));
            ADD_FAILURE() << "cut at " << cut << " loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "cut at " << cut;
        }
        if (cut >= secondStart) {
            // A section joins the tree before its own fields are read: even at cut == secondStart,
            // with no byte of the second section present, there are two. The first one must be
            // complete by then.
            ASSERT_EQ(shell.GetCount(), 2) << "cut at " << cut;
            EXPECT_EQ(StoredBytes(*shell.GetRaz(0)), firstSection) << "cut at " << cut;
        }
    }

    // Through the file, the exception reaches the caller of SerializeFile.
    const QString path = TempFile(whole.left(whole.size() - 1));
    CShell shell;
    EXPECT_THROW(shell.SerializeFile(path, 1), CArchiveException);
    EXPECT_EQ(shell.GetCount(), 2);

    // Another program's write in place of the file, cut off halfway: the
    // file is read as it held it whole, never half written.
    const QString cutOff = TempFile(whole);
    // The half-written content ends exactly where the second section should start. Loading that
    // would raise, so a true result with two sections shows that the whole content was read.
    ASSERT_TRUE(cutoffwrite::CutOffWriteInPlace(cutOff, whole.left(secondStart)));
    CShell read;
    EXPECT_TRUE(read.SerializeFile(cutOff, 1));
    EXPECT_EQ(read.GetCount(), 2);
}

TEST(ShellFile, LoadOfMissingOrUnreadableFileDoesNothing)
{
    MessageRecorder recorder;
    const QString folder = testenv::MakeTempFolder(QStringLiteral("missing"));
    CShell shell;
    shell.sections.Add();
    EXPECT_FALSE(shell.SerializeFile(folder + QStringLiteral("none.lst"), 1));
    EXPECT_FALSE(shell.SerializeFile(folder, 1)) << "a folder is no file";
    // The section added beforehand is still there, so the tree is not emptied before the file is
    // known to be readable.
    EXPECT_EQ(shell.GetCount(), 1) << "nothing was read";
    EXPECT_TRUE(recorder.Messages().empty()) << recorder.Texts().join(QLatin1Char('|')).toStdString();
}

TEST(ShellFile, StoreReplacesTheWholeFile)
{
    MessageRecorder recorder;
    CShell big;
    BuildSample(big);
    const QString path = TempFile(StoredBytes(big));

    CShell small;
    small.header.text1 = QStringLiteral("короткий");
    ASSERT_TRUE(small.SerializeFile(path, 0));
    // The new content is shorter than the old, so bytes of the old tree would remain behind it if
    // the file were only overwritten from the start.
    EXPECT_EQ(testenv::ReadFileBytes(path), StoredBytes(small)) << "no stale tail";

    CShell loaded;
    ASSERT_TRUE(loaded.SerializeFile(path, 1));
    EXPECT_EQ(Json(loaded), Json(small));
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST(ShellFile, FailedStoreIsReportedAndKeepsTheFile)
{
    MessageRecorder recorder;
    const QString folder = testenv::MakeTempFolder(QStringLiteral("store"));
    CShell shell;
    // A store writes only to a file that already exists; a caller that wants a new file must
    // create it first, as TempFile does.
    EXPECT_FALSE(shell.SerializeFile(folder + QStringLiteral("none.lst"), 0)) << "the file is not created";
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("none.lst")));
    ASSERT_EQ(recorder.Messages().size(), 1u);
    // The message says why: here the file is not there.
    EXPECT_EQ(recorder.Texts().first(),
              QStringLiteral("Не удалось сохранить файл \"%1\".\nПричина: файла нет (он удален или перемещен).")
                  .arg(QDir::toNativeSeparators(folder + QStringLiteral("none.lst"))));
    EXPECT_FALSE(shell.SerializeFile(folder, 0));
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_TRUE(recorder.Texts().last().endsWith(QStringLiteral("\nПричина: это папка, а не файл.")))
        << recorder.Texts().last().toStdString();
    // Forgets the two messages above, so that the count further down is for the third failure
    // alone.
    recorder.Clear();

    // A tree that cannot be stored leaves the old content.
    const QByteArray oldContent = StoredBytes(shell);
    const QString path = TempFile(oldContent);
    CPar& par = *shell.sections.Add()->paragraphs.Add();
    for (int i = 0; i < 65536; ++i)
        par.items.Add();
    // The item limit raises CArchiveException inside the store, but here it ends as false and a
    // message, unlike a load, where the exception reaches the caller. The file keeps its old
    // bytes.
    EXPECT_FALSE(shell.SerializeFile(path, 0));
    EXPECT_EQ(testenv::ReadFileBytes(path), oldContent);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    // The writer's own reason.
    EXPECT_TRUE(recorder.Texts().first().contains(QStringLiteral("\nПричина: "))) << recorder.Texts().first().toStdString();
}

TEST(ShellFile, ReadOnlyFileLoadsButIsNotWritten)
{
    CShell sample;
    BuildSample(sample);
    const QByteArray content = StoredBytes(sample);
    const QString path = TempFile(content);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    CShell loaded;
    EXPECT_TRUE(loaded.SerializeFile(path, 1));
    EXPECT_EQ(Json(loaded), Json(sample));

    // The skip stands after the loading half, so that part is checked for root as well.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    MessageRecorder recorder;
    CShell other;
    EXPECT_FALSE(other.SerializeFile(path, 0));
    EXPECT_EQ(testenv::ReadFileBytes(path), content);
    EXPECT_EQ(recorder.Messages().size(), 1u);
}

// A file that exists but is empty raises, while a missing one only returns false: callers must be
// ready for both.
TEST(ShellFile, EmptyFileRaisesEndOfFile)
{
    const QString path = TempFile(QByteArray());
    CShell shell;
    try {
        shell.SerializeFile(path, 1);
        FAIL() << "an empty file holds no tree";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

// The JSON written as the tree is walked is the text QJsonDocument makes of
// the tree's JSON values, byte for byte.
TEST(ShellJson, WrittenAsTheTreeIsWalkedLikeTheJsonDocument)
{
    // Runs a writer with a sink that joins the pieces, so the result does not depend on where the
    // writer splits its text.
    auto written = [](auto write) {
        QByteArray text;
        write([&text](const QByteArray& piece) { text += piece; });
        return text;
    };

    CShell empty;
    CShell sample;
    BuildSample(sample);
    // JSON has no NaN or infinity, and QJsonDocument writes null for them. The text below adds a
    // quote, a backslash, a newline, a tab and a control character, each of which needs its own
    // escape.
    sample.sections[0].paragraphs[0].header.real1 = std::numeric_limits<double>::quiet_NaN();
    sample.sections[0].paragraphs[0].header.real2 = -std::numeric_limits<double>::infinity();
    sample.header.text4 = QStringLiteral("строка\nс \"кавычками\", \\ и \t\x01");
    for (const CShell* shell : {&empty, &sample}) {
        EXPECT_EQ(written([shell](const JsonSink& sink) { WriteShellJson(*shell, sink); }),
                  QJsonDocument(ShellToJson(*shell)).toJson(QJsonDocument::Indented));
    }

    CBody body;
    EXPECT_EQ(written([&body](const JsonSink& sink) { WriteBodyJson(body, sink); }),
              QJsonDocument(BodyToJson(body)).toJson(QJsonDocument::Indented));
    body.versionTag = QStringLiteral("ADF\"4.0\"\n");
    BuildSample(body.bodyTree);
    // Puts the sample under a paragraph of another tree, so the indentation has to go on from a
    // deeper level.
    BuildSample(body.dialogTree.sections.Add()->paragraphs.Add()->shell);
    // Enough records that the text is handed over in several pieces.
    for (int i = 0; i < 2000; ++i)
        FillPun(*body.settingsTree.sections.Add()->paragraphs.Add()->items.Add(), i);
    int pieces = 0;
    const QByteArray text = written([&body, &pieces](const JsonSink& sink) {
        // Counts each piece and passes it on unchanged. More than one piece shows that the text is
        // not gathered whole before it is handed over.
        WriteBodyJson(body, [&sink, &pieces](const QByteArray& piece) {
            ++pieces;
            sink(piece);
        });
    });
    EXPECT_EQ(text, QJsonDocument(BodyToJson(body)).toJson(QJsonDocument::Indented));
    EXPECT_GT(pieces, 1);
}
