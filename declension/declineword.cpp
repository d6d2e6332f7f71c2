// DeclineWord: the entry point of the word engine, and its dispatch by length and
// final letter.
#include "declension/declengine.h"
#include "declension/declension.h"
#include "platform/appcontext.h"

namespace {
struct DeclScratch {
    int value = 0;
};
} // namespace

int& g_declScratch = AppContext().Part<DeclScratch>().value;

namespace {

constexpr char16_t kFirstLetter = u'а'; // U+0430

// Words of four letters, indexed by the final letter minus "а" ("а" to "я").
const DeclWordHandler kFourLetterHandlers[32] = {
    DeclineFourLetterWordA,  // а
    DeclineFourLetterWordB,  // б
    DeclineFourLetterWordV,  // в
    DeclineFourLetterWordG,  // г
    DeclineFourLetterWordD,  // д
    DeclineFourLetterWordE,  // е
    DeclineFourLetterWord,   // ж
    DeclineFourLetterWordZ,  // з
    DeclineFourLetterWordI,  // и
    DeclineFourLetterWordJ,  // й
    DeclineFourLetterWordK,  // к
    DeclineFourLetterWordL,  // л
    DeclineFourLetterWordM,  // м
    DeclineFourLetterWordN,  // н
    DeclineFourLetterWordO,  // о
    DeclineFourLetterWordP,  // п
    DeclineFourLetterWordR,  // р
    DeclineFourLetterWordS,  // с
    DeclineFourLetterWordT,  // т
    DeclineFourLetterWord,   // у
    DeclineFourLetterWord,   // ф
    DeclineFourLetterWord,   // х
    DeclineFourLetterWord,   // ц
    DeclineFourLetterWord,   // ч
    DeclineFourLetterWord,   // ш
    DeclineFourLetterWord,   // щ
    DeclineFourLetterWord,   // ъ
    DeclineFourLetterWordY,  // ы
    DeclineFourLetterWordQ,  // ь
    DeclineFourLetterWord,   // э
    DeclineFourLetterWord,   // ю
    DeclineFourLetterWordJa, // я
};

// Words of five and more letters, indexed by the final letter minus "а" ("а" to "ё");
// nullptr: the word comes back unchanged.
const DeclWordHandler kLongWordHandlers[34] = {
    DeclineLongWordA,   // а
    DeclineLongWordB,   // б
    DeclineLongWordV,   // в
    DeclineLongWordG,   // г
    DeclineLongWordD,   // д
    DeclineLongWordE,   // е
    DeclineLongWordZh,  // ж
    DeclineLongWordZ,   // з
    DeclineLongWordI,   // и
    DeclineLongWordJ,   // й
    DeclineLongWordK,   // к
    DeclineLongWordL,   // л
    DeclineLongWordM,   // м
    DeclineLongWordN,   // н
    DeclineLongWordO,   // о
    DeclineLongWordP,   // п
    DeclineLongWordR,   // р
    DeclineLongWordS,   // с
    DeclineLongWordT,   // т
    nullptr,            // у
    DeclineLongWordF,   // ф
    DeclineLongWordH,   // х
    DeclineLongWordC,   // ц
    DeclineLongWordCh,  // ч
    DeclineLongWordSh,  // ш
    DeclineLongWordSch, // щ
    nullptr,            // ъ
    DeclineLongWordY,   // ы
    DeclineLongWordQ,   // ь
    nullptr,            // э
    nullptr,            // ю
    DeclineLongWordJa,  // я
    nullptr,            // U+0450, е with grave
    DeclineLongWordJo,  // ё
};

int FoldCase(int fieldCase)
{
    if (fieldCase > 4)
        return fieldCase - 1;
    return fieldCase < 1 ? 1 : fieldCase;
}

} // namespace

DeclWordHandler SelectWordHandler(const QString& trimmedWord)
{
    const qsizetype length = trimmedWord.size();
    const char16_t last = LetterFromEnd(trimmedWord, 1).unicode();
    const int index = int(last) - int(kFirstLetter);
    if (length == 2)
        return DeclineTwoLetterWord;
    if (length == 3) {
        switch (last) {
        case u'а': return DeclineThreeLetterWordA;
        case u'и': return DeclineThreeLetterWordI;
        case u'ы': return DeclineThreeLetterWordY;
        default: return DeclineThreeLetterWord;
        }
    }
    if (length == 4)
        return index >= 0 && index < 32 ? kFourLetterHandlers[index] : DeclineFourLetterWord;
    if (length >= 5)
        return index >= 0 && index < 34 ? kLongWordHandlers[index] : nullptr;
    return nullptr;
}

QString DeclineWord(const QString& word, int fieldCase, int* pGender, int* pAnimate, int* pReserved)
{
    const int declCase = FoldCase(fieldCase);
    const QString trimmed = TrimmedText(word);
    if (trimmed.size() < 2 || trimmed.startsWith(QLatin1Char('[')))
        return trimmed;
    const DeclWordHandler handler = SelectWordHandler(trimmed);
    if (!handler)
        return trimmed;
    return handler(trimmed, declCase, pGender ? pGender : &g_declScratch,
                   pAnimate ? pAnimate : &g_declScratch, pReserved ? pReserved : &g_declScratch);
}
