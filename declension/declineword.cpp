// DeclineWord: the entry point of the word engine, and its dispatch by length and
// final letter.
#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/rules/lexicon.h"
#include "declension/ruletrace.h"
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

bool MayBeListed(QChar last)
{
    switch (last.unicode()) {
    case u'е': case u'о': case u'и': case u'у': case u'ю': case u'э': case u'ы': return true;
    default: return false;
    }
}

// The listed indeclinable and plural-only nouns the endings decline wrongly:
// ателье, досье, табло stay as written (not ателья); каникулы has the genitive
// каникул, тиски тисков. `declined` is what the handler made of the word; the
// words it leaves as written in the genitive keep what it says of them.
bool DeclineListedNoun(DeclWordHandler handler, const QString& word, const QString& declined, int declCase,
                       int* pGender, int* pAnimate, QString* result)
{
    if (const IndeclinableNoun* noun = FindIndeclinableNoun(word)) {
        bool declinedByEndings = declined != word;
        if (!declinedByEndings) { // ask the endings for the genitive, untraced
            DeclRuleTrace* const trace = SetDeclRuleTrace(nullptr);
            declinedByEndings = handler(word, 2, &g_declScratch, &g_declScratch, &g_declScratch) != word;
            SetDeclRuleTrace(trace);
        }
        if (declinedByEndings) {
            DeclRuleScope scope("DeclineWord");
            if (scope.tracing())
                scope.Decided(u"list: indeclinable");
            *pAnimate = noun->animate;
            *pGender = noun->gender;
            *result = word;
            return true;
        }
    }
    const QChar last = word.back();
    if (const PluralOnlyNoun* plural = last == u'и' || last == u'ы' ? FindPluralOnlyNoun(word) : nullptr) {
        DeclRuleScope scope("DeclineWord");
        if (scope.tracing())
            scope.Decided(u"list: no singular");
        const QStringView dative(plural->dative);
        const QString stem = dative.chopped(1).toString(); // каникула, саня
        // A noun whose dative is the word itself never declines («жалюзи»): no
        // instrumental or prepositional is built from it.
        if (dative == QStringView(plural->word))
            declCase = 1;
        switch (declCase) {
        case 2: *result = QString::fromUtf16(plural->genitive); break;
        case 3: *result = dative.toString(); break;
        case 4: *result = plural->animate ? QString::fromUtf16(plural->genitive) : word; break;
        case 5: *result = stem + QStringLiteral("ми"); break;
        case 6: *result = stem + u'х'; break;
        default: *result = word; break;
        }
        *pAnimate = plural->animate;
        *pGender = 4;
        return true;
    }
    return false;
}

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
    // The usual word has no white space at either end: it is read where it stands,
    // without a copy of the string to count up and down.
    QString trimmedCopy;
    const bool spaced = !word.isEmpty() && (MayBeSpace(word.front()) || MayBeSpace(word.back()));
    if (spaced)
        trimmedCopy = word.trimmed();
    const QString& trimmed = spaced ? trimmedCopy : word;
    if (trimmed.size() < 2 || trimmed.front() == u'[')
        return trimmed;
    const DeclWordHandler handler = SelectWordHandler(trimmed);
    if (!handler)
        return trimmed;
    int* const gender = pGender ? pGender : &g_declScratch;
    int* const animate = pAnimate ? pAnimate : &g_declScratch;
    const QString declined = handler(trimmed, declCase, gender, animate, pReserved ? pReserved : &g_declScratch);
    QString listed;
    if (MayBeListed(trimmed.back()) && DeclineListedNoun(handler, trimmed, declined, declCase, gender, animate, &listed))
        return listed;
    return declined;
}
