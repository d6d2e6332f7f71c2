// The phrase layer of the declension engine on any text (UTF-8): every kind of
// phrase in every case, the gender of its head word and where its head ends,
// and the text as a single word.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "declension/declension.h"
#include "fuzz/fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    int animate = 0;
    const int gender = GetPhraseGender(text, &animate);
    const int headEnd = FindHeadWordEnd(text);
    if (headEnd != -1 && (headEnd < 2 || headEnd > text.size() + 1))
        std::abort();
    for (const int kind : {kPhraseGeneral, kPhraseSurname, kPhraseAmountInWords}) {
        for (int fieldCase = 1; fieldCase <= 7; ++fieldCase)
            DeclinePhrase(text, kind, gender, fieldCase, animate);
    }
    DeclinePhraseWords(text, gender, 2, kPhraseGeneral, animate);
    DeclineSingleWord(text, 6, animate);
    return 0;
}
