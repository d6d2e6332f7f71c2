#include "declension/wordforms.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include "platform/specialfolders.h"

namespace {

// The mapped file: its layout is written down in declension/data/make_word_forms.js.
struct WordFormsFile {
    QFile file;
    const uchar* data = nullptr;
    qint64 size = 0;
    quint32 setCount = 0;
    quint32 blockCount = 0;
    quint32 keyArea = 0;
};

std::once_flag g_wordFormsOnce;
QString g_wordFormsPath;
WordFormsFile* g_wordForms = nullptr; // null when the file is missing or damaged

constexpr int kBlockKeys = 32;
constexpr int kMaxKey = 64;

quint32 ReadU32(const uchar* at)
{
    return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24;
}

void MapWordForms()
{
    const QString path = g_wordFormsPath.isEmpty()
        ? GetSpecialFolder(SpecialFolder::Program) + QStringLiteral("word_forms.dat")
        : g_wordFormsPath;
    auto forms = std::make_unique<WordFormsFile>();
    forms->file.setFileName(path);
    if (!forms->file.open(QIODevice::ReadOnly))
        return;
    forms->size = forms->file.size();
    if (forms->size < 16)
        return;
    forms->data = forms->file.map(0, forms->size);
    if (!forms->data || std::memcmp(forms->data, "TWF1", 4) != 0)
        return;
    forms->setCount = ReadU32(forms->data + 4);
    forms->blockCount = ReadU32(forms->data + 8);
    forms->keyArea = ReadU32(forms->data + 12);
    const qint64 tables = 16 + 4 * (qint64(forms->setCount) + forms->blockCount);
    if (tables > forms->keyArea || forms->keyArea > forms->size)
        return;
    g_wordForms = forms.release();
}

const WordFormsFile* WordForms()
{
    std::call_once(g_wordFormsOnce, MapWordForms);
    return g_wordForms;
}

// The word as the file's letters (а…я 1…32, «-» 33); empty when it holds another
// character or is too long.
QByteArray KeyOf(QStringView word)
{
    QByteArray key;
    if (word.size() > kMaxKey)
        return key;
    key.reserve(word.size());
    for (const QChar ch : word) {
        char16_t c = ch.unicode();
        if (c >= u'А' && c <= u'Я')
            c = char16_t(c + 0x20);
        if (c == u'ё' || c == u'Ё')
            c = u'е';
        if (c >= u'а' && c <= u'я')
            key.append(char(c - u'а' + 1));
        else if (c == u'-')
            key.append(char(33));
        else
            return {};
    }
    return key;
}

// One key of a block: its letters after the shared ones, then its set.
struct KeyCursor {
    const uchar* at;
    const uchar* end;
    uchar letters[256];
    int length = 0;
    quint32 set = 0;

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

int CompareKey(const uchar* a, int aLength, const QByteArray& b)
{
    const int n = std::min(aLength, int(b.size()));
    const int c = std::memcmp(a, b.constData(), size_t(n));
    if (c != 0)
        return c;
    return aLength - int(b.size());
}

// The readings of one reading set; empty when the set lies outside the file.
QList<WordReading> ReadingSet(const WordFormsFile* forms, quint32 set)
{
    if (set >= forms->setCount)
        return {};
    const quint32 setOffset = ReadU32(forms->data + 16 + 4 * qint64(set));
    if (setOffset >= forms->size)
        return {};
    const uchar* at = forms->data + setOffset;
    const int count = *at++;
    if (at + 2 * count > forms->data + forms->size)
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

} // namespace

void SetWordFormsFile(const QString& path)
{
    g_wordFormsPath = path;
}

bool HasWordForms()
{
    return WordForms() != nullptr;
}

QList<WordReading> GetWordReadings(QStringView word)
{
    const WordFormsFile* forms = WordForms();
    const QByteArray key = KeyOf(word);
    if (!forms || key.isEmpty() || forms->blockCount == 0)
        return {};
    const uchar* blockTable = forms->data + 16 + 4 * qint64(forms->setCount);
    const uchar* keys = forms->data + forms->keyArea;
    const qint64 keysSize = forms->size - forms->keyArea;
    const auto blockAt = [&](quint32 block) -> const uchar* {
        const quint32 offset = ReadU32(blockTable + 4 * qint64(block));
        return offset < keysSize ? keys + offset : nullptr;
    };
    // The last block whose first key is not after the word.
    quint32 low = 0;
    quint32 high = forms->blockCount;
    while (high - low > 1) {
        const quint32 middle = low + (high - low) / 2;
        // A block's first key shares no letters: its letters stand as they are,
        // up to the byte that names its set.
        const uchar* first = blockAt(middle);
        if (!first || *first != 0)
            return {};
        const uchar* letters = first + 1;
        const uchar* end = letters;
        while (end < keys + keysSize && *end < 0x40)
            ++end;
        if (CompareKey(letters, int(end - letters), key) <= 0)
            low = middle;
        else
            high = middle;
    }
    KeyCursor cursor{blockAt(low), keys + keysSize};
    if (!cursor.at)
        return {};
    for (int i = 0; i < kBlockKeys && cursor.Next(); ++i) {
        const int c = CompareKey(cursor.letters, cursor.length, key);
        if (c > 0)
            break;
        if (c < 0)
            continue;
        return ReadingSet(forms, cursor.set);
    }
    return {};
}

void ForEachDictionaryWord(const std::function<void(const QString&, const QList<WordReading>&)>& visit)
{
    const WordFormsFile* forms = WordForms();
    if (!forms)
        return;
    const uchar* blockTable = forms->data + 16 + 4 * qint64(forms->setCount);
    const uchar* keys = forms->data + forms->keyArea;
    const qint64 keysSize = forms->size - forms->keyArea;
    QString word;
    for (quint32 block = 0; block < forms->blockCount; ++block) {
        const quint32 offset = ReadU32(blockTable + 4 * qint64(block));
        if (offset >= keysSize)
            return;
        KeyCursor cursor{keys + offset, keys + keysSize};
        for (int i = 0; i < kBlockKeys && cursor.Next(); ++i) {
            word.resize(cursor.length);
            for (int k = 0; k < cursor.length; ++k) {
                const int letter = cursor.letters[k];
                word[k] = letter == 33 ? QChar(u'-') : QChar(char16_t(u'а' + letter - 1));
            }
            visit(word, ReadingSet(forms, cursor.set));
        }
    }
}

int DictionaryCaseOfField(int fieldCase)
{
    switch (fieldCase) {
    case 1: return kWordNominative;
    case 2: return kWordGenitive;
    case 3: return kWordDative;
    case 4:
    case 5: return kWordAccusative;
    case 6: return kWordInstrumental;
    case 7: return kWordPrepositional;
    default: return 0;
    }
}
