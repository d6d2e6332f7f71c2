// The dictionary of word forms on any text (UTF-8): every word of it, every
// prefix and suffix of a word, and the whole text are looked up in the
// installation's word_forms.dat, and every reading given back must be one the
// dictionary can hold.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "declension/wordforms.h"
#include "fuzz/fuzzenv.h"

namespace {

void Check(QStringView word)
{
    for (const WordReading& r : GetWordReadings(word)) {
        if (r.partOfSpeech < kWordNoun || r.partOfSpeech > kWordPronoun)
            std::abort();
        if (r.gender < kWordNoGender || r.gender > kWordNeuter)
            std::abort();
        if (r.grammaticalCase < 0 || r.grammaticalCase > kWordPrepositional)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Prepare(argc, argv);
    // A run without the dictionary would try nothing.
    if (!HasWordForms())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Check(text);
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Check(word);
        for (qsizetype n = 1; n < word.size() && n <= 24; ++n) {
            Check(QStringView(word).left(n));
            Check(QStringView(word).right(n));
        }
    }
    return 0;
}
