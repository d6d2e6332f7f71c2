#include "dictionarywords.h"

#include <QByteArray>
#include <QFile>

#include "tervik_buildpaths.h"

namespace {

quint32 ReadU32(const uchar* at)
{
    return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24;
}

// The layout is written down in declension/data/make_word_forms.js: a header, the
// offsets of the reading sets and of the blocks, then blocks of keys that share
// their first letters with the key before.
QList<DictionaryWord> ReadAll()
{
    QList<DictionaryWord> out;
    QFile file(QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < 16 || bytes.left(4) != "TWF1")
        return out;
    const quint32 setCount = ReadU32(data + 4);
    const quint32 blockCount = ReadU32(data + 8);
    const quint32 keyArea = ReadU32(data + 12);
    const auto readingsOf = [&](quint32 set) {
        QList<WordReading> readings;
        const quint32 offset = ReadU32(data + 16 + 4 * qint64(set));
        const uchar* at = data + offset;
        const int count = *at++;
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
    };
    const uchar* blocks = data + 16 + 4 * qint64(setCount);
    for (quint32 b = 0; b < blockCount; ++b) {
        const uchar* at = data + keyArea + ReadU32(blocks + 4 * qint64(b));
        const uchar* end = b + 1 < blockCount ? data + keyArea + ReadU32(blocks + 4 * qint64(b + 1)) : data + size;
        QString letters;
        while (at < end) {
            const int shared = *at++;
            letters.truncate(shared);
            while (at < end && *at < 0x40) {
                const uchar c = *at++;
                letters.append(c == 33 ? QChar(u'-') : QChar(char16_t(u'а' + c - 1)));
            }
            if (at >= end)
                break;
            quint32 set = 0;
            if (*at >= 0x80) {
                set = *at++ - 0x80;
            } else {
                set = quint32(at[0] - 0x40) << 8 | at[1];
                at += 2;
            }
            out.append({letters, readingsOf(set)});
        }
    }
    return out;
}

} // namespace

const QList<DictionaryWord>& AllDictionaryWords()
{
    static const QList<DictionaryWord> words = ReadAll();
    return words;
}

int DictionaryCaseOf(int fieldCase)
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

bool ReadsAs(const QString& word, int partOfSpeech, int grammaticalCase, bool plural)
{
    for (const WordReading& r : GetWordReadings(word))
        if (r.partOfSpeech == partOfSpeech && r.grammaticalCase == grammaticalCase && r.plural == plural)
            return true;
    return false;
}
