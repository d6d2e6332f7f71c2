#include "declension/wordforms.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <sys/stat.h>
#include <algorithm>
#include <utility>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include "declension/wordformschecksum.h"
#include "platform/specialfolders.h"
#include "platform/wholefile.h"

namespace {

constexpr int kBlockKeys = 32;
constexpr int kMaxKey = 64;
// A key's letters: а…я 1…32, «-» 33.
constexpr int kLetters = 34;
constexpr int kPairs = kLetters * kLetters;
constexpr qint64 kHeader = qint64(kWordFormsHead);

// The mapped file: its layout is written down in declension/data/index_word_forms.cpp,
// which the build runs over the dictionary kept in the sources. Mapping it reads
// its head and its pair table; a look-up reads the pages it searches and decodes
// the reading set it finds, once for the life of the program.
struct WordFormsFile {
    QFile file;
    const uchar* data = nullptr;
    qint64 size = 0;
    quint32 setCount = 0;
    quint32 blockCount = 0;
    const uchar* blockTable = nullptr;
    const uchar* keys = nullptr;
    qint64 keysSize = 0;
    // Each block's lemmas (make_word_forms.js): B offsets, then the keys' lemmas.
    const uchar* lemmas = nullptr;
    qint64 lemmasSize = 0;
    // For each pair of first letters (a key of one letter pairs it with 0): the
    // number of blocks whose first key begins with a smaller pair; one more entry
    // closes the table. The search for a word starts between two of them.
    const uchar* blocksBeforePair = nullptr;
    // Each block's first key packed as PackKey packs it: the search compares
    // these and reads a block's letters only when the packed keys are equal.
    const uchar* firstKeys = nullptr;
    // Each reading set once decoded, null before: a set is decoded by the first
    // look-up that finds it, and the list stays for the life of the program.
    std::unique_ptr<std::atomic<const QList<WordReading>*>[]> sets;
};

std::once_flag g_wordFormsOnce;
QString g_wordFormsPath;
WordFormsFile* g_wordForms = nullptr; // null when the file is missing or damaged
QString g_wordFormsDamage;            // why the file was not opened, set once by MapWordForms
// The lemma area's check, made once by the first look-up of lemmas.
std::once_flag g_lemmasCheckedOnce;
std::atomic<bool> g_lemmasChecked{false};
QString g_lemmasDamage;
const QList<WordReading> g_noReadings;

quint32 ReadU32(const uchar* at)
{
    return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24;
}

quint64 ReadU64(const uchar* at)
{
    return quint64(ReadU32(at)) | quint64(ReadU32(at + 4)) << 32;
}

// The readings of one reading set; empty when the set lies outside the file.
QList<WordReading> DecodeReadingSet(const WordFormsFile& forms, quint32 set)
{
    const quint32 setOffset = ReadU32(forms.data + kHeader + 4 * qint64(set));
    if (setOffset >= forms.size)
        return {};
    const uchar* at = forms.data + setOffset;
    const int count = *at++;
    if (at + 2 * count > forms.data + forms.size)
        return {};
    QList<WordReading> readings;
    readings.reserve(count);
    for (int r = 0; r < count; ++r, at += 2) {
        const quint32 bits = quint32(at[0]) | quint32(at[1]) << 8;
        WordReading reading;
        reading.partOfSpeech = int(bits & 7);
        reading.gender = int(bits >> 3 & 3);
        reading.plural = bits >> 5 & 1;
        reading.grammaticalCase = int(bits >> 6 & 7);
        reading.animate = bits >> 9 & 1;
        reading.inanimate = bits >> 10 & 1;
        reading.indeclinable = bits >> 11 & 1;
        reading.properName = bits >> 12 & 1;
        readings.append(reading);
    }
    return readings;
}

// The first ten letters of a key in one number, six bits a letter from the top,
// missing letters 0: packed keys are in the order of their keys, and keys whose
// packed forms are equal begin with the same ten letters.
constexpr int kPackedLetters = 10;

quint64 PackKey(const uchar* letters, int length)
{
    quint64 packed = 0;
    for (int i = 0; i < kPackedLetters; ++i)
        packed = packed << 6 | (i < length ? letters[i] : 0);
    return packed;
}

int PairOf(const uchar* letters, int length)
{
    return length == 0 ? 0 : int(letters[0]) * kLetters + (length > 1 ? int(letters[1]) : 0);
}

// The head's parts in their order and within the file, the file's size the one
// it names, and the pair table rising to the block count; the reason the file
// is damaged, empty when its layout holds. The blocks themselves are checked by
// the build that writes the file (and the checksum covers them); a look-up stays
// within the key area whatever it reads there.
QString ReadHead(WordFormsFile& forms)
{
    const uchar* head = forms.data;
    if (forms.size < kHeader || std::memcmp(head, "TWF", 3) != 0)
        return QStringLiteral("it is no dictionary of word forms");
    if (head[3] != '4')
        return QStringLiteral("its version «%1» is not the one this program reads (TWF4)")
            .arg(QString::fromLatin1(reinterpret_cast<const char*>(head), 4));
    forms.setCount = ReadU32(head + 4);
    forms.blockCount = ReadU32(head + 8);
    const qint64 keyArea = ReadU32(head + 12);
    forms.keysSize = ReadU32(head + 16);
    const qint64 pairTable = ReadU32(head + 20);
    const qint64 firstKeys = ReadU32(head + 24);
    const qint64 lemmaArea = ReadU32(head + 32);
    if (ReadU32(head + 28) != forms.size)
        return QStringLiteral("it is %1 bytes long instead of the %2 its head names")
            .arg(forms.size)
            .arg(ReadU32(head + 28));
    const qint64 tables = kHeader + 4 * (qint64(forms.setCount) + forms.blockCount);
    if (tables > pairTable || pairTable + 4 * (kPairs + 1) > firstKeys
        || firstKeys + 8 * qint64(forms.blockCount) > keyArea || keyArea + forms.keysSize != lemmaArea
        || lemmaArea + 4 * qint64(forms.blockCount) > forms.size)
        return QStringLiteral("the parts its head names do not fit in it");
    forms.blockTable = head + kHeader + 4 * qint64(forms.setCount);
    forms.blocksBeforePair = head + pairTable;
    forms.firstKeys = head + firstKeys;
    forms.keys = head + keyArea;
    forms.lemmas = head + lemmaArea;
    forms.lemmasSize = forms.size - lemmaArea;
    quint32 previous = 0;
    for (int p = 0; p <= kPairs; ++p) {
        const quint32 before = ReadU32(forms.blocksBeforePair + 4 * p);
        if (before < previous || before > forms.blockCount)
            return QStringLiteral("its table of first letters is out of order");
        previous = before;
    }
    if (previous != forms.blockCount)
        return QStringLiteral("its table of first letters is out of order");
    return {};
}

// Whether the file's bytes from `from` to `to` give the checksum its head holds
// at `checksumAt` (the checksums themselves taken as zeros). Read through the
// file, not the mapping, in pieces of 64 KiB: the pages read stay in the
// system's cache and out of the process's resident set, which the mapping keeps
// to the pages a look-up reads.
bool ChecksumHolds(QFile& file, const uchar* head, qint64 from, qint64 to, size_t checksumAt)
{
    constexpr qint64 kPiece = 64 * 1024;
    static_assert(kPiece % 32 == 0 && kPiece >= kHeader);
    std::unique_ptr<uchar[]> piece(new uchar[kPiece]);
    WordFormsChecksum checksum;
    if (!file.seek(from))
        return false;
    for (qint64 at = from; at < to; at += kPiece) {
        const qint64 n = std::min(kPiece, to - at);
        if (file.read(reinterpret_cast<char*>(piece.get()), n) != n)
            return false;
        if (at == 0)
            std::memset(piece.get() + kWordFormsChecksumAt, 0, kHeader - kWordFormsChecksumAt);
        checksum.Add(piece.get(), size_t(n));
    }
    return checksum.Value() == ReadU64(head + checksumAt);
}

// The stamp of a file whose checksum held: the user's cache keeps one line
// naming the file as the system knows it (device, inode, size, the times of
// its last change of contents and of its last change at all, to the
// nanosecond) with its head's two checksums, and when it was checked. A
// process that maps the same file again finds the line and checks only the
// head; any write to the file (a copy over it, an edit, a truncation, even
// one that sets its time back) changes its change time, and a file replaced
// by another is another inode, so the line no longer names it and the whole
// file is checked again. A stamp older than a week is checked again too, so
// that damage no write made (the disk's own) is found within a week. Only
// damage is guarded against, as by the checksum itself: a line written by
// hand to match is believed.
constexpr qint64 kStampLifeSeconds = 7 * 24 * 3600;
// A file changed within the last seconds is not stamped: its change time
// comes from a clock of a few milliseconds' grain, and a write in the same
// tick after the check would leave the time as stamped.
constexpr qint64 kSettledSeconds = 2;

// The user's cache folder by the XDG rule: $XDG_CACHE_HOME when it is an
// absolute path (a relative one is ignored, as is an empty one), else
// $HOME/.cache when the home is an absolute path; else none, and no stamp
// (a relative path would put the stamp in whatever folder the program was
// started from).
QString StampPath()
{
    QString cache = QFile::decodeName(qgetenv("XDG_CACHE_HOME"));
    if (!QDir::isAbsolutePath(cache)) {
        const QString home = QFile::decodeName(qgetenv("HOME"));
        if (!QDir::isAbsolutePath(home) || QDir::cleanPath(home) == QStringLiteral("/"))
            return QString();
        cache = home + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(cache) + QStringLiteral("/tervik/word-forms-checked");
}

// The line naming the file, without the time of the check; empty when the
// system does not say.
QByteArray FileIdentity(const WordFormsFile& forms)
{
    struct stat st {};
    if (::fstat(forms.file.handle(), &st) != 0)
        return {};
    return QByteArray("TWF4 ") + QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino))
        + ' ' + QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.'
        + QByteArray::number(qint64(st.st_ctim.tv_nsec)) + ' '
        + QByteArray(reinterpret_cast<const char*>(forms.data + kWordFormsChecksumAt), 16).toHex();
}

qint64 ChangeTime(const WordFormsFile& forms)
{
    struct stat st {};
    return ::fstat(forms.file.handle(), &st) == 0 ? qint64(st.st_ctim.tv_sec) : -1;
}

// Whether the cache's stamp names this file, checked less than a week ago.
bool StampHolds(const QByteArray& identity, qint64 now)
{
    const QString path = StampPath();
    if (identity.isEmpty() || path.isEmpty())
        return false;
    // Only a plain file is read: a pipe put in its place would never end.
    QFile stamp(path);
    if (!QFileInfo(path).isFile() || !stamp.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stamp.read(512).trimmed();
    const qsizetype space = line.lastIndexOf(' ');
    if (space < 0 || line.left(space) != identity)
        return false;
    bool ok = false;
    const qint64 checked = line.mid(space + 1).toLongLong(&ok);
    return ok && checked <= now && now - checked < kStampLifeSeconds;
}

// Notes that the file's checksum held; a stamp that cannot be written only
// means the next process checks the file again.
void WriteStamp(const QByteArray& identity, qint64 now)
{
    const QString path = StampPath();
    if (identity.isEmpty() || path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    // Only a plain file (or none yet) is a stamp: a pipe or a device in its
    // place is left alone.
    const QFileInfo existing(path);
    if ((existing.exists() || existing.isSymLink()) && !existing.isFile())
        return;
    WriteFileWhole(path, identity + ' ' + QByteArray::number(now) + '\n');
}

// Whether the bytes up to the lemma area give their checksum: believed from
// the cache's stamp when it names the file, else read whole and, when they
// do and the file has settled, stamped.
bool ContentsHold(WordFormsFile& forms)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray identity = FileIdentity(forms);
    if (StampHolds(identity, now))
        return true;
    if (!ChecksumHolds(forms.file, forms.data, 0, forms.lemmas - forms.data, kWordFormsChecksumAt))
        return false;
    const qint64 changed = ChangeTime(forms);
    if (changed >= 0 && changed <= now - kSettledSeconds)
        WriteStamp(identity, now);
    return true;
}

void MapWordForms()
{
    const QString path = g_wordFormsPath.isEmpty()
        ? GetSpecialFolder(SpecialFolder::Program) + QStringLiteral("word_forms.dat")
        : g_wordFormsPath;
    auto forms = std::make_unique<WordFormsFile>();
    forms->file.setFileName(path);
    // A missing dictionary is a build without one: every word is unknown.
    if (!forms->file.exists())
        return;
    QString damage;
    if (!forms->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        damage = forms->file.errorString();
    } else {
        forms->size = forms->file.size();
        forms->data = forms->size >= kHeader ? forms->file.map(0, forms->size) : nullptr;
        if (forms->size < kHeader)
            damage = QStringLiteral("it is cut short (%1 bytes)").arg(forms->size);
        else if (!forms->data)
            damage = forms->file.errorString();
        else
            damage = ReadHead(*forms);
        if (damage.isEmpty() && !ContentsHold(*forms))
            damage = QStringLiteral("its checksum does not match its contents");
    }
    if (!damage.isEmpty()) {
        g_wordFormsDamage = QStringLiteral("The dictionary of word forms %1 is damaged and is not used: %2.")
                                .arg(path, damage);
        qWarning("%s", qUtf8Printable(g_wordFormsDamage));
        return;
    }
    forms->sets = std::make_unique<std::atomic<const QList<WordReading>*>[]>(forms->setCount);
    g_wordForms = forms.release();
}

// Set once MapWordForms has run: a look-up then reads g_wordForms without the
// call_once machinery.
std::atomic<bool> g_wordFormsMapped{false};

const WordFormsFile* WordForms()
{
    if (g_wordFormsMapped.load(std::memory_order_acquire))
        return g_wordForms;
    std::call_once(g_wordFormsOnce, [] {
        MapWordForms();
        g_wordFormsMapped.store(true, std::memory_order_release);
    });
    return g_wordForms;
}

// A set's readings, decoded by the first look-up that asks for it; two threads
// that ask at once may both decode it, and the first list stored is kept.
const QList<WordReading>& ReadingSet(const WordFormsFile& forms, quint32 set)
{
    if (set >= forms.setCount)
        return g_noReadings;
    std::atomic<const QList<WordReading>*>& slot = forms.sets[set];
    const QList<WordReading>* stored = slot.load(std::memory_order_acquire);
    if (stored)
        return *stored;
    auto decoded = std::make_unique<const QList<WordReading>>(DecodeReadingSet(forms, set));
    if (slot.compare_exchange_strong(stored, decoded.get(), std::memory_order_acq_rel))
        return *decoded.release();
    return *stored;
}

// The word as the file's letters into `key`; its length, 0 when the word holds
// another character or is longer than any key.
int KeyOf(QStringView word, uchar* key)
{
    if (word.size() > kMaxKey)
        return 0;
    const char16_t* const letters = word.utf16();
    const int length = int(word.size());
    for (int i = 0; i < length; ++i) {
        const char16_t c = letters[i];
        // Small letters first, the usual case.
        if (c >= u'а' && c <= u'я')
            key[i] = uchar(c - u'а' + 1);
        else if (c >= u'А' && c <= u'Я')
            key[i] = uchar(c - u'А' + 1);
        else if (c == u'ё' || c == u'Ё')
            key[i] = uchar(u'е' - u'а' + 1);
        else if (c == u'-')
            key[i] = 33;
        else
            return 0;
    }
    return length;
}

// One key of a block: its letters after the shared ones, then its set.
struct KeyCursor {
    const uchar* at;
    const uchar* end;
    uchar letters[256];
    int length = 0;
    quint32 set = 0;

    KeyCursor(const uchar* block, const uchar* keysEnd) : at(block), end(keysEnd) {}

    bool Next()
    {
        if (at >= end)
            return false;
        const int shared = *at++;
        if (shared > length)
            return false;
        length = shared;
        while (at < end && *at < 0x40 && length < 255)
            letters[length++] = *at++;
        if (at >= end)
            return false;
        if (*at >= 0x80) {
            set = *at++ - 0x80;
        } else {
            if (at + 1 >= end)
                return false;
            set = quint32(at[0] - 0x40) << 8 | at[1];
            at += 2;
        }
        return true;
    }
};

int CompareKey(const uchar* a, int aLength, const uchar* b, int bLength)
{
    const int n = std::min(aLength, bLength);
    const int c = std::memcmp(a, b, size_t(n));
    if (c != 0)
        return c;
    return aLength - bLength;
}

// Where a block's keys begin; the end of the key area for a block the table puts
// outside it, which then holds no key.
const uchar* BlockAt(const WordFormsFile& forms, quint32 block)
{
    const quint32 offset = ReadU32(forms.blockTable + 4 * qint64(block));
    return forms.keys + std::min(qint64(offset), forms.keysSize);
}

// The block that holds the key if the file does: the last block whose first key
// is not after the key.
quint32 FindBlock(const WordFormsFile& forms, const uchar* key, int length)
{
    const auto blockAt = [&](quint32 block) { return BlockAt(forms, block); };
    // The blocks of smaller first pairs lie before the word, those of greater ones
    // after it; the block sought is the last of the former or one of the pair's own.
    const int pair = PairOf(key, length);
    const quint32 before = ReadU32(forms.blocksBeforePair + 4 * pair);
    quint32 low = before > 0 ? before - 1 : 0;
    quint32 high = ReadU32(forms.blocksBeforePair + 4 * (pair + 1));
    if (high <= low)
        high = low + 1;
    const uchar* const end = forms.keys + forms.keysSize;
    const quint64 packed = PackKey(key, length);
    while (high - low > 1) {
        const quint32 middle = low + (high - low) / 2;
        const quint64 first = ReadU64(forms.firstKeys + 8 * qint64(middle));
        bool notAfter = first < packed;
        if (first == packed) {
            // A block's first key shares no letters: its letters stand as they
            // are, up to the byte that names its set.
            const uchar* letters = std::min(blockAt(middle) + 1, end);
            const uchar* last = letters;
            while (last < end && *last < 0x40)
                ++last;
            notAfter = CompareKey(letters, int(last - letters), key, length) <= 0;
        }
        if (notAfter)
            low = middle;
        else
            high = middle;
    }
    return low;
}

// The set of a key in the file plus one: the keys of its block in turn. 0 when
// the file does not hold the key.
quint32 FindKey(const WordFormsFile& forms, const uchar* key, int length)
{
    KeyCursor cursor(BlockAt(forms, FindBlock(forms, key, length)), forms.keys + forms.keysSize);
    for (int i = 0; i < kBlockKeys && cursor.Next(); ++i) {
        const int c = CompareKey(cursor.letters, cursor.length, key, length);
        if (c > 0)
            break;
        if (c == 0)
            return cursor.set + 1;
    }
    return 0;
}

// The readings of a set as stored, without decoding them: their count.
int ReadingCount(const WordFormsFile& forms, quint32 set)
{
    const quint32 setOffset = ReadU32(forms.data + kHeader + 4 * qint64(set));
    return setOffset < forms.size ? forms.data[setOffset] : 0;
}

// The key's readings, each with each lemma that reads it (make_word_forms.js
// writes down the lemma area): the lemmas of the keys before it in its block are
// read past. Empty when the file does not hold the key.
QList<WordLemmaReading> FindLemmaReadings(const WordFormsFile& forms, const uchar* key, int length)
{
    const quint32 block = FindBlock(forms, key, length);
    KeyCursor cursor(BlockAt(forms, block), forms.keys + forms.keysSize);
    const uchar* const end = forms.lemmas + forms.lemmasSize;
    const uchar* at = forms.lemmas + std::min<qint64>(ReadU32(forms.lemmas + 4 * qint64(block)), forms.lemmasSize);
    quint32 lemmas[8] = {};
    int lemmaCount = 0;
    for (int i = 0; i < kBlockKeys && cursor.Next(); ++i) {
        const int c = CompareKey(cursor.letters, cursor.length, key, length);
        if (c > 0 || at >= end)
            break;
        const int m = *at++;
        if (m > 8 || at + 3 * m > end)
            break;
        if (m > 0)
            lemmaCount = m;
        for (int k = 0; k < m; ++k, at += 3)
            lemmas[k] = quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16;
        const int readingCount = lemmaCount > 1 ? ReadingCount(forms, cursor.set) : 0;
        if (at + readingCount > end)
            break;
        if (c < 0) {
            at += readingCount;
            continue;
        }
        const QList<WordReading>& readings = ReadingSet(forms, cursor.set);
        QList<WordLemmaReading> found;
        for (qsizetype r = 0; r < readings.size(); ++r) {
            const unsigned mask = lemmaCount > 1 ? (r < readingCount ? at[r] : 0u) : 1u;
            for (int k = 0; k < lemmaCount; ++k)
                if (mask >> k & 1)
                    found.append({readings.at(r), lemmas[k]});
        }
        return found;
    }
    return {};
}

const QList<WordReading>& ReadingsOfFound(const WordFormsFile& forms, quint32 found)
{
    return found == 0 ? g_noReadings : ReadingSet(forms, found - 1);
}

// The words this thread asked last, each with its set: a phrase asks the same
// word several times (is it a modifier, a noun, of which animacy…), and a
// document declines the same few words again and again. A hash of the key
// picks a pair of entries, one line of the processor's cache; the word asked
// last of the two stands first, and a new word takes the place of the other. An
// entry of length 0 is empty, the bytes after an entry's letters are 0 (an entry
// is compared with a word as one block), and keys longer than an entry holds are
// searched each time. The dictionary never changes once mapped, so an entry stays right
// for the life of the thread. The table is half a megabyte: the ten thousand
// words a hundred thousand varied phrases ask fit, and the pages of it no word
// has reached are never touched (it comes zeroed from the system). Made on the thread's first
// look-up: threads that never ask keep no memory for it.
constexpr int kRecentKey = 27;
struct RecentWord {
    uchar length;
    uchar key[kRecentKey];
    quint32 set; // the set + 1, 0 for a word the dictionary does not hold
};
struct alignas(64) RecentPair {
    RecentWord words[2];
};
static_assert(sizeof(RecentPair) == 64);
constexpr int kRecentPairs = 8192;
struct RecentTable {
    void* allocated = nullptr;
    RecentPair* pairs = nullptr;
    ~RecentTable() { std::free(allocated); }
};
thread_local RecentTable t_recentWords;

static_assert(offsetof(RecentWord, key) == 1 && offsetof(RecentWord, set) == kRecentKey + 1);

// A word's length and its letters as an entry holds them, zeros after the last
// letter: compared with an entry's and hashed as whole words of memory, of a size
// known to the compiler. Room for the longest key after the length.
struct RecentProbe {
    uchar bytes[1 + kMaxKey];
};

quint32 HashProbe(const RecentProbe& probe)
{
    quint64 a = 0;
    quint64 b = 0;
    quint64 c = 0;
    quint32 d = 0;
    std::memcpy(&a, probe.bytes, 8);
    std::memcpy(&b, probe.bytes + 8, 8);
    std::memcpy(&c, probe.bytes + 16, 8);
    std::memcpy(&d, probe.bytes + 24, 4);
    quint64 h = (a ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ h >> 31 ^ b) * 0x94D049BB133111EBull;
    h = (h ^ h >> 29 ^ c) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ h >> 32 ^ d) * 0x94D049BB133111EBull;
    return quint32(h >> 32);
}

bool Holds(const RecentWord& recent, const RecentProbe& probe)
{
    return std::memcmp(&recent, probe.bytes, kRecentKey + 1) == 0;
}

} // namespace

void SetWordFormsFile(const QString& path)
{
    g_wordFormsPath = path;
}

bool HasWordForms()
{
    return WordForms() != nullptr;
}

QString WordFormsDamage()
{
    if (!g_wordFormsMapped.load(std::memory_order_acquire))
        return {};
    if (!g_wordFormsDamage.isEmpty())
        return g_wordFormsDamage;
    return g_lemmasChecked.load(std::memory_order_acquire) ? g_lemmasDamage : QString();
}

QList<WordLemmaReading> GetWordLemmaReadings(QStringView word)
{
    const WordFormsFile* forms = WordForms();
    uchar key[kMaxKey];
    const int length = KeyOf(word, key);
    if (!forms || length == 0 || forms->blockCount == 0)
        return {};
    // The lemma area is checked on the first look-up that asks for it: the
    // engine never does, and a process that declines pays nothing for it.
    std::call_once(g_lemmasCheckedOnce, [forms] {
        QFile file(forms->file.fileName());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
            || !ChecksumHolds(file, forms->data, forms->lemmas - forms->data, forms->size, kWordFormsLemmaChecksumAt)) {
            g_lemmasDamage = QStringLiteral("The dictionary of word forms %1 is damaged: its lemmas do not match "
                                            "their checksum, and no lemma is known.")
                                 .arg(forms->file.fileName());
            qWarning("%s", qUtf8Printable(g_lemmasDamage));
        }
        g_lemmasChecked.store(true, std::memory_order_release);
    });
    if (!g_lemmasDamage.isEmpty())
        return {};
    return FindLemmaReadings(*forms, key, length);
}

const QList<WordReading>& GetWordReadings(QStringView word)
{
    const WordFormsFile* forms = WordForms();
    // The probe of the table of recent words: the length, then the key's letters.
    RecentProbe probe{};
    uchar* const key = probe.bytes + 1;
    const int length = KeyOf(word, key);
    if (!forms || length == 0 || forms->blockCount == 0)
        return g_noReadings;
    if (length > kRecentKey)
        return ReadingsOfFound(*forms, FindKey(*forms, key, length));
    RecentTable& table = t_recentWords;
    if (!table.pairs) {
        // Zeroed by calloc, one pair more to start the pairs on a line.
        table.allocated = std::calloc(kRecentPairs + 1, sizeof(RecentPair));
        if (!table.allocated)
            return ReadingsOfFound(*forms, FindKey(*forms, key, length));
        const auto at = reinterpret_cast<quintptr>(table.allocated);
        table.pairs = reinterpret_cast<RecentPair*>((at + alignof(RecentPair) - 1) / alignof(RecentPair)
                                                    * alignof(RecentPair));
    }
    probe.bytes[0] = uchar(length);
    RecentWord* pair = table.pairs[HashProbe(probe) % kRecentPairs].words;
    if (Holds(pair[0], probe))
        return ReadingsOfFound(*forms, pair[0].set);
    if (!Holds(pair[1], probe)) {
        std::memcpy(&pair[1], probe.bytes, kRecentKey + 1);
        pair[1].set = FindKey(*forms, key, length);
    }
    std::swap(pair[0], pair[1]);
    return ReadingsOfFound(*forms, pair[0].set);
}

void ForEachDictionaryWord(const std::function<void(const QString&, const QList<WordReading>&)>& visit)
{
    const WordFormsFile* forms = WordForms();
    if (!forms)
        return;
    QString word;
    for (quint32 block = 0; block < forms->blockCount; ++block) {
        KeyCursor cursor(BlockAt(*forms, block), forms->keys + forms->keysSize);
        for (int i = 0; i < kBlockKeys && cursor.Next(); ++i) {
            word.resize(cursor.length);
            for (int k = 0; k < cursor.length; ++k) {
                const int letter = cursor.letters[k];
                word[k] = letter == 33 ? QChar(u'-') : QChar(char16_t(u'а' + letter - 1));
            }
            visit(word, ReadingSet(*forms, cursor.set));
        }
    }
}
