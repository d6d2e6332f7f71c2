// Personal names: surnames by their final letters and the person's gender,
// patronymics by -ич / -на, and a first name followed by a patronymic.
#include <QList>
#include <QStringList>
#include <QStringView>

#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/rules/lexicon.h"
#include "declension/wordforms.h"
#include "declension/wordsbydictionary.h"

namespace {

bool InSet(QChar ch, const char16_t* set)
{
    return !ch.isNull() && QStringView(set).contains(ch);
}

bool IsVowel(QChar ch) { return InSet(ch, u"аеёиоуыэюяАЕЁИОУЫЭЮЯ"); }
bool HasVowel(QStringView text)
{
    for (const QChar ch : text)
        if (IsVowel(ch))
            return true;
    return false;
}
bool IsVoiceless(QChar ch) { return InSet(ch, u"пфкхтсцчшщПФКХТСЦЧШЩ"); }
bool IsVoiced(QChar ch) { return InSet(ch, u"бвгджзлмнрБВГДЖЗЛМНР"); }
bool IsBack(QChar ch) { return InSet(ch, u"гкжхГКЖХ"); }
bool IsHushing(QChar ch) { return InSet(ch, u"чшщЧШЩ"); }

bool OneOf(const QString& text, std::initializer_list<const char16_t*> options)
{
    for (const char16_t* option : options)
        if (text == QStringView(option))
            return true;
    return false;
}

// How a class of surnames is declined: the letters cut and the endings for the
// field case codes 2 to 7.
struct SurnameClass {
    int number;
    int cut;
    const char16_t* endings[6];
};

//                               2 gen.   3 dat.   4 acc.   5        6 ins.    7 prep.
const SurnameClass kClasses[] = {
    {1,  0, {u"а",   u"у",   u"а",   u"а",   u"ым",  u"е"}},   // m. -ов -ев -ёв -ин -ын
    {2,  0, {u"а",   u"у",   u"а",   u"а",   u"ом",  u"е"}},   // m. other voiceless consonant
    {3,  1, {u"я",   u"ю",   u"я",   u"я",   u"ем",  u"е"}},   // m. -ь; m. -й not adjectival
    {4,  2, {u"ого", u"ому", u"ого", u"ого", u"им",  u"ом"}},  // m. -ий after a voiceless consonant other than к
    {5,  0, {u"а",   u"у",   u"а",   u"а",   u"ом",  u"е"}},   // m. other voiced consonant
    {6,  0, {u"а",   u"у",   u"а",   u"а",   u"ем",  u"е"}},   // m. -ич; m. -ц other than -ец
    {7,  2, {u"йца", u"йцу", u"йца", u"йца", u"йцем", u"йце"}}, // m. -ец after a vowel
    {8,  2, {u"ца",  u"цу",  u"ца",  u"ца",  u"цом", u"це"}},  // m. -ец after a consonant
    {9,  2, {u"ого", u"ому", u"ого", u"ого", u"ым",  u"ом"}},  // m. -ый -ой, other
    {10, 2, {u"его", u"ему", u"его", u"его", u"им",  u"ем"}},  // m. -чий -ший -щий
    {11, 1, {u"ы",   u"е",   u"у",   u"у",   u"ой",  u"е"}},   // -а, other
    {12, 1, {u"и",   u"е",   u"ю",   u"ю",   u"ей",  u"е"}},   // -я after a consonant; f. -я other
    {13, 1, {u"и",   u"е",   u"у",   u"у",   u"ой",  u"е"}},   // -а after г к ж х
    {14, 1, {u"и",   u"е",   u"у",   u"у",   u"ей",  u"е"}},   // -а after ч ш щ
    {15, 2, {u"ого", u"ому", u"ого", u"ого", u"им",  u"ом"}},  // m. -ый -ой after г к ж х; m. -кий
    {16, 2, {u"ого", u"ому", u"ого", u"ого", u"ым",  u"ом"}},  // m. -ный -ной
    {21, 2, {u"ой",  u"ой",  u"ую",  u"ую",  u"ой",  u"ой"}},  // f. -ая after a consonant other than ж ц ч ш щ
    {22, 1, {u"ой",  u"ой",  u"у",   u"у",   u"ой",  u"ой"}},  // f. -ова -ева -ёва -ина -ына
    {27, 2, {u"ей",  u"ей",  u"ую",  u"ую",  u"ей",  u"ей"}},  // f. -ая after ж ц ч ш щ
    {28, 1, {u"и",   u"и",   u"ю",   u"ю",   u"ей",  u"и"}},   // f. -ия
    {29, 1, {u"ы",   u"е",   u"у",   u"у",   u"ей",  u"е"}},   // -а after ц
};

// The letter before the last (P) and the third from the end (Q); the first letter
// stands in for them in a shorter surname.
QChar LetterOrFirst(const QString& s, int n)
{
    const QChar letter = LetterFromEnd(s, n);
    return letter.isNull() && !s.isEmpty() ? s.front() : letter;
}

// A surname in -а that is no woman's surname in -ова, -ина: by the letter before the -а.
// After a vowel the -а is a foreign surname's and stays (Гарсиа, Делакруа, Моравиа).
int ClassOfA(QChar p)
{
    if (IsVowel(p))
        return 0;
    if (IsBack(p))
        return 13;
    if (IsHushing(p))
        return 14;
    return p == u'ц' || p == u'Ц' ? 29 : 11; // Птица: Птицы, Птицей
}

int ClassifyFeminine(const QString& s)
{
    const QChar l1 = LetterFromEnd(s, 1).toLower();
    const QChar p = LetterOrFirst(s, 2);
    const QChar q = LetterOrFirst(s, 3);
    const QString l2 = s.right(2);
    const QString l3 = s.right(3);
    if (l1 == u'я') {
        if (OneOf(l3, {u"ная", u"лая", u"кая", u"вая", u"мая"}))
            return 21;
        if (OneOf(l3, {u"щая", u"шая"}))
            return 27;
        // Every other adjectival -ая: Толстая, Старая; Рыжая, Горячая.
        if (l2 == u"ая" && s.size() >= 3 && (IsVoiceless(q) || IsVoiced(q)))
            return InSet(q, u"жцчшщЖЦЧШЩ") ? 27 : 21;
        if (l2 == u"ия")
            return 28;
        return 12;
    }
    if (l1 == u'а') {
        if (OneOf(l3, {u"ова", u"ева", u"ёва", u"ина", u"ына"}))
            return 22;
        return ClassOfA(p);
    }
    // Women's surnames ending in a consonant or in ь do not decline.
    return 0;
}

int ClassifyMasculine(const QString& s)
{
    const QChar l1 = LetterFromEnd(s, 1);
    const QChar p = LetterOrFirst(s, 2);
    const QChar q = LetterOrFirst(s, 3);
    const QString l2 = s.right(2);
    const QString l3 = s.right(3);
    if (IsVowel(l1)) {
        if (l1 == u'а') {
            if (OneOf(l3, {u"ина", u"ева", u"ова"}))
                return ClassifyFeminine(s); // a woman's surname after all
            return ClassOfA(p);
        }
        if (l1 == u'я')
            return IsVowel(p) ? 0 : 12;
        return 0;
    }
    if (IsVoiceless(l1)) {
        if (l2 == u"ич")
            return 6;
        if (l2 == u"ец")
            return IsVowel(q) ? 7 : 8;
        // A Russian surname in -ых or -их stays (Черных, Долгих, Синих): the
        // genitive plural of an adjective, -их after г, к, х, ж, ш, щ, ч, н or ь.
        // Another -их is a foreign surname and declines (Рерих: Рериха).
        if (l2 == u"ых" || (l2 == u"их" && InSet(q, u"гкхжшщчньГКХЖШЩЧНЬ")))
            return 0;
        return l1 == u'ц' || l1 == u'Ц' ? 6 : 2; // Шульцем, Заяцем
    }
    if (IsVoiced(l1)) {
        // A surname of one syllable in -ин, -ын is no Russian possessive (Грин,
        // Флин): it declines as a noun (Грином).
        if (OneOf(l2, {u"ин", u"ын"}) && !HasVowel(s.left(s.size() - 2)))
            return 5;
        return OneOf(l2, {u"ов", u"ев", u"ёв", u"ин", u"ын"}) ? 1 : 5;
    }
    const QChar lower = l1.toLower();
    if (lower == u'ь')
        return 3;
    if (lower == u'й') {
        if (l2 == u"ый" || l2 == u"ой") {
            if (s.size() <= 3)
                return 3; // Цой: Цоя, Цоем
            if (IsBack(q) || IsHushing(q))
                return 15; // Большой: Большим
            return q == u'н' ? 16 : 9;
        }
        // Adjectival -ий after a voiced consonant: Рыжий, Синий like Горячий;
        // Долгий like Высокий.
        if (OneOf(l3, {u"жий", u"ний"}))
            return 10;
        if (l3 == u"гий")
            return 15;
        if (IsVoiceless(q)) {
            if (OneOf(l3, {u"чий", u"ший", u"щий"}))
                return 10;
            return l3 == u"кий" ? 15 : 4;
        }
        return 3;
    }
    return 0;
}

// Surnames whose stress the letters do not show: stressed -ич and -ец keep their
// ending stressed (Ильичом, Кузнеца), Большая is a hard adjective, and Дюма is
// not declined. Compared in lower case.
struct SurnameException {
    const char16_t* surname;
    int masculineClass;
    int feminineClass;
};
const SurnameException kSurnameExceptions[] = {
    {u"ильич", 2, 0},
    {u"кузьмич", 2, 0},
    {u"лукич", 2, 0},
    {u"фомич", 2, 0},
    {u"кузнец", 2, 0},
    {u"большая", 21, 21},
    {u"дюма", 0, 0},
};

const SurnameException* FindSurnameException(const QString& lowerSurname)
{
    for (const SurnameException& e : kSurnameExceptions)
        if (lowerSurname == QStringView(e.surname))
            return &e;
    return nullptr;
}

const SurnameClass* FindClass(int number)
{
    for (const SurnameClass& sc : kClasses)
        if (sc.number == number)
            return &sc;
    return nullptr;
}

// A name written wholly in capitals is classified by its lower-case letters and
// gets its new ending in capitals too (ИВАНОВ → ИВАНОВЫМ, not ИВАНОВом).
bool IsAllCapitals(const QString& text)
{
    bool anyLetter = false;
    for (QChar ch : text) {
        if (ch.isLower())
            return false;
        anyLetter = anyLetter || ch.isLetter();
    }
    return anyLetter;
}

QString LowerName(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        ch = ch.toLower();
    return out;
}

QString UpperName(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        ch = ch.toUpper();
    return out;
}

// The short patronymics stressed on the ending take -ом in the instrumental
// (Ильичом, Кузьмичом, Лукичом, Фомичом); the others -ем (Ивановичем).
bool IsStressedPatronymic(const QString& patronymic)
{
    const QString lower = LowerName(patronymic);
    return OneOf(lower, {u"ильич", u"кузьмич", u"лукич", u"фомич"});
}

// The endings of a patronymic in -ич or -на; anything else comes back as given.
QString DeclinePatronymicEnding(const QString& patronymic, int fieldCase)
{
    if (patronymic.endsWith(u"ич")) {
        switch (fieldCase) {
        case 2: return patronymic + QStringLiteral("а");
        case 3: return patronymic + QStringLiteral("у");
        case 4:
        case 5: return patronymic + QStringLiteral("а");
        case 6: return patronymic + (IsStressedPatronymic(patronymic) ? QStringLiteral("ом") : QStringLiteral("ем"));
        case 7: return patronymic + QStringLiteral("е");
        default: return patronymic;
        }
    }
    if (patronymic.endsWith(u"на")) {
        const QString stem = patronymic.left(patronymic.size() - 1);
        switch (fieldCase) {
        case 2: return stem + QStringLiteral("ы");
        case 3: return stem + QStringLiteral("е");
        case 4:
        case 5: return stem + QStringLiteral("у");
        case 6: return stem + QStringLiteral("ой");
        case 7: return stem + QStringLiteral("е");
        default: return patronymic;
        }
    }
    return patronymic;
}

QString DeclinePatronymicAnyCase(const QString& patronymic, int fieldCase)
{
    if (!IsAllCapitals(patronymic))
        return DeclinePatronymicEnding(patronymic, fieldCase);
    const QString lower = LowerName(patronymic);
    const QString declined = DeclinePatronymicEnding(lower, fieldCase);
    const qsizetype kept = lower.endsWith(u"на") ? lower.size() - 1 : lower.size();
    return patronymic.left(kept) + UpperName(declined.mid(kept));
}

} // namespace

// ё is е to the surname classes (Соловьёва as Соловьева, Королёв as Королев);
// the surname keeps its letters.
QString YoAsE(QString text)
{
    text.replace(u'ё', u'е');
    text.replace(u'Ё', u'Е');
    return text;
}

QString DeclineSurname(const QString& surname, int gender, int fieldCase)
{
    if (fieldCase < 2 || fieldCase > 7)
        return surname;
    const bool capitals = IsAllCapitals(surname);
    const QString letters = YoAsE(capitals ? LowerName(surname) : surname);
    int number = gender == kPhraseMasculine ? ClassifyMasculine(letters) : ClassifyFeminine(letters);
    if (const SurnameException* e = FindSurnameException(YoAsE(LowerName(surname))))
        number = gender == kPhraseMasculine ? e->masculineClass : e->feminineClass;
    if (number == 3 && letters.endsWith(u"ей") && letters.size() >= 4 && !IsVowel(LetterFromEnd(letters, 3))) {
        // -ей after a consonant loses its vowel as the noun does (Соловей: Соловья,
        // Воробей: Воробья), when the word engine declines the noun so.
        const QString lower = LowerName(letters);
        const QString genitive = DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch);
        if (genitive == lower.left(lower.size() - 2) + QStringLiteral("ья")) {
            const QString declined = DeclineWord(lower, fieldCase, &g_declScratch, &g_declScratch, &g_declScratch);
            const QString ending = declined.mid(lower.size() - 2);
            return surname.left(surname.size() - 2) + (capitals ? UpperName(ending) : ending);
        }
    }
    const SurnameClass* sc = FindClass(number);
    if (!sc)
        return surname;
    const QString ending = QString::fromUtf16(sc->endings[fieldCase - 2]);
    return surname.left(qMax<qsizetype>(0, surname.size() - sc->cut)) + (capitals ? UpperName(ending) : ending);
}

QString DeclineTownNoun(const QString& town, int fieldCase)
{
    const QString lower = YoAsE(LowerName(town));
    if (town.size() < 3 || !OneOf(lower.right(2), {u"ов", u"ев", u"ин", u"ын"}))
        return town;
    QString ending;
    switch (fieldCase) {
    case 2: ending = QStringLiteral("а"); break;
    case 3: ending = QStringLiteral("у"); break;
    case 6: ending = QStringLiteral("ом"); break;
    case 7: ending = QStringLiteral("е"); break;
    default: return town;
    }
    return town + (IsAllCapitals(town) ? UpperName(ending) : ending);
}

QString DeclinePatronymic(const QString& text, int fieldCase)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= 1 || trimmed.at(1) == u'.')
        return text;
    // The words after the patronymic stay as written («Иванович Младший»); a
    // father's name with «оглы», «кызы» stays whole («Гасан оглы»).
    const qsizetype blank = trimmed.indexOf(u' ');
    if (blank > 0) {
        if (IsPatronymicParticle(QStringView(trimmed).mid(trimmed.lastIndexOf(u' ') + 1)))
            return trimmed;
        return DeclinePatronymicAnyCase(trimmed.left(blank), fieldCase) + trimmed.mid(blank);
    }
    return DeclinePatronymicAnyCase(trimmed, fieldCase);
}

namespace {

// First names by their ending, for the names the word engine leaves as they are:
// the cut and the endings for the field case codes 2 to 7.
struct FirstNameClass {
    const char16_t* ending; // the final letters of the name, lower case
    int gender;             // kPhraseFeminine, kPhraseMasculine, or -1 for either
    int cut;
    const char16_t* endings[6];
};
const FirstNameClass kFirstNameClasses[] = {
    {u"ия", -1, 1, {u"и", u"и", u"ю", u"ю", u"ей", u"и"}},   // Алия, Лия, Ия: Алии, Ии
    {u"я", -1, 1, {u"и", u"е", u"ю", u"ю", u"ей", u"е"}},    // Зоя, Рая: Зои, Зое
    {u"га", -1, 1, {u"и", u"е", u"у", u"у", u"ой", u"е"}},
    {u"ка", -1, 1, {u"и", u"е", u"у", u"у", u"ой", u"е"}},
    {u"ха", -1, 1, {u"и", u"е", u"у", u"у", u"ой", u"е"}},
    {u"жа", -1, 1, {u"и", u"е", u"у", u"у", u"ей", u"е"}},
    {u"ша", -1, 1, {u"и", u"е", u"у", u"у", u"ей", u"е"}},
    {u"ча", -1, 1, {u"и", u"е", u"у", u"у", u"ей", u"е"}},
    {u"ща", -1, 1, {u"и", u"е", u"у", u"у", u"ей", u"е"}},
    {u"ца", -1, 1, {u"ы", u"е", u"у", u"у", u"ей", u"е"}},
    {u"а", -1, 1, {u"ы", u"е", u"у", u"у", u"ой", u"е"}},    // Савва: Саввы, Саввой
    {u"ь", kPhraseFeminine, 1, {u"и", u"и", u"ь", u"ь", u"ью", u"и"}}, // Руфь: Руфи, Руфью
    {u"ь", kPhraseMasculine, 1, {u"я", u"ю", u"я", u"я", u"ем", u"е"}},
};

// A man's name in a consonant the engine leaves as it is (Рашид, Эльдар, Фарид,
// Гасан) declines as the names it knows: Рашида, Рашиду, Рашидом, Рашиде; after
// ж, ш, ч, щ, ц the instrumental is -ем (Франц: Францем).
QString DeclineMasculineNameByForm(const QString& word, int fieldCase)
{
    const QChar last = word.back().toLower();
    if (IsVowel(last) || !last.isLetter() || last == u'ь' || last == u'ъ' || last == u'й')
        return word;
    const bool soft = InSet(last, u"жшчщц");
    switch (fieldCase) {
    case 2: case 4: case 5: return word + QStringLiteral("а");
    case 3: return word + QStringLiteral("у");
    case 6: return word + (soft ? QStringLiteral("ем") : QStringLiteral("ом"));
    case 7: return word + QStringLiteral("е");
    default: return word;
    }
}

// The cases in which a name differs from its nominative: the name as the engine
// leaves it tells nothing.
bool EngineDeclines(const QString& lower)
{
    return DeclineWord(lower, 2, &g_declScratch, &g_declScratch, &g_declScratch) != lower;
}

} // namespace

QString DeclineFirstName(const QString& name, int gender, int fieldCase)
{
    const QString word = name.trimmed();
    if (fieldCase >= 2 && fieldCase <= 7 && word.size() >= 2 && IsAllCapitals(word) && !word.contains(u'.')) {
        // A name in capitals declines as written with one capital (ЭЛЬДАР: ЭЛЬДАРА).
        // Letters without small forms (of a script without cases) stay capitals
        // whatever is done to them: such a word goes on below, as written.
        const QString lower = LowerName(word);
        const QString oneCapital = lower.left(1).toUpper() + lower.mid(1);
        if (!IsAllCapitals(oneCapital))
            return UpperName(DeclineFirstName(oneCapital, gender, fieldCase));
    }
    if (fieldCase < 2 || fieldCase > 7 || word.size() < 2 || word.endsWith(u'.') || IsAllCapitals(word))
        return DeclineSingleWord(word, fieldCase, 1);
    if (const qsizetype hyphen = word.indexOf(u'-'); hyphen > 0 && hyphen + 1 < word.size()) {
        // Each part of a woman's double first name declines as the name it is
        // («Анны-Марии»). A man's declines its last part only («Жан-Поля»,
        // «Ханс-Петера»), or its first when the last never declines
        // («Магомеда-Али»).
        QStringList parts = word.split(u'-');
        if (gender == kPhraseMasculine) {
            const QString last = parts.back().isEmpty() ? parts.back() : DeclineFirstName(parts.back(), gender, fieldCase);
            if (last != parts.back() || parts.size() != 2) {
                parts.back() = last;
                return parts.join(u'-');
            }
            parts.front() = DeclineFirstName(parts.front(), gender, fieldCase);
            return parts.join(u'-');
        }
        for (QString& part : parts)
            part = part.isEmpty() ? part : DeclineFirstName(part, gender, fieldCase);
        return parts.join(u'-');
    }
    const QString lower = LowerName(word);
    // A name in -а after a consonant or in -я declines as a woman's name of that
    // ending does, whichever sex it names (Злата: Златы, Злате; Никита, Илья,
    // Мария, Зоя): never as a common noun of the same letters the dictionary
    // knows («злата», the plural of «злато»: злат, златам).
    if (lower.size() >= 2 && (lower.back() == u'я' || (lower.back() == u'а' && !IsVowel(lower.at(lower.size() - 2))))) {
        for (const FirstNameClass& fc : kFirstNameClasses)
            if (lower.endsWith(QStringView(fc.ending)))
                return word.left(word.size() - fc.cut) + QString::fromUtf16(fc.endings[fieldCase - 2]);
    }
    // A name in a vowel other than -а, -я does not decline («Айпери», «Нелли»,
    // «Карине», «Гаянэ», «Али», «Марко»): the engine would read -и as a plural.
    if (IsVowel(lower.back()) && lower.back() != u'а' && lower.back() != u'я')
        return word;
    // A woman's name in a hard consonant does not decline («Айгерим», «Кармен»).
    if (gender == kPhraseFeminine && !IsVowel(lower.back()) && lower.back() != u'ь' && lower.back().isLetter())
        return word;
    // A name in -ь declines by the gender the list of first names gives it, else
    // by the person's: a man's as «Игорь» (Эмиля, Эмилю, Эмилем), a woman's as
    // «Любовь» (Любови, Любовью). The engine's rows read «Эмиль», «Наиль» as
    // things of the feminine (Эмили) and drop the vowel of «Любовь» (любви).
    // A man's name in -ий declines as «Георгий» whether the engine knows it or not
    // (Ираклий: Ираклия, Ираклию, Ираклием, Ираклии): a person, never a thing
    // in -ие.
    if (gender == kPhraseMasculine && lower.size() >= 4 && lower.endsWith(u"ий") && !IsVowel(lower.at(lower.size() - 3))) {
        static constexpr const char16_t* kEndings[] = {u"ия", u"ию", u"ия", u"ия", u"ием", u"ии"};
        return word.chopped(2) + QString::fromUtf16(kEndings[fieldCase - 2]);
    }
    const bool inSoftSign = lower.endsWith(u'ь');
    const int listed = inSoftSign ? GetFirstNameGender(word) : -1;
    const int nameGender = listed != -1 ? listed : gender;
    const bool soft = inSoftSign && (nameGender == kPhraseFeminine || nameGender == kPhraseMasculine);
    if (!soft && EngineDeclines(lower)) {
        // A man's name in a consonant names a person: the accusative is the
        // genitive (Марата), whatever animacy the engine gives the word.
        const QChar last = lower.back();
        if ((fieldCase == 4 || fieldCase == 5) && gender == kPhraseMasculine && !IsVowel(last) && last != u'ь'
            && last != u'й')
            return DeclineSingleWord(word, 2, 1);
        return DeclineSingleWord(word, fieldCase, 1);
    }
    for (const FirstNameClass& fc : kFirstNameClasses) {
        if (!lower.endsWith(QStringView(fc.ending)) || (fc.gender != -1 && fc.gender != nameGender))
            continue;
        return word.left(word.size() - fc.cut) + QString::fromUtf16(fc.endings[fieldCase - 2]);
    }
    if (gender == kPhraseMasculine)
        return DeclineMasculineNameByForm(word, fieldCase);
    return word;
}

QString DeclineFirstNameAndPatronymic(const QString& text, int fieldCase)
{
    if (text.size() <= 1 || text.at(1) == u'.')
        return text;
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(u' ');
    QString firstName = trimmed;
    QString patronymic;
    if (space >= 0) {
        firstName = trimmed.left(space);
        patronymic = DeclinePatronymicAnyCase(trimmed.mid(space + 1), fieldCase);
    }
    const int gender = GetPersonGender(QString(), firstName, space >= 0 ? trimmed.mid(space + 1) : QString());
    firstName = DeclineFirstName(firstName, gender, fieldCase);
    return space >= 0 ? firstName + u' ' + patronymic : firstName;
}

int GetSurnameGender(const QString& surname)
{
    // Each part of a double-barrelled surname may show the gender; the first that
    // does decides («Склодовская-Кюри», «Кюри-Склодовская», «Иванов-Петров»).
    const QString last = LowerName(surname.trimmed());
    if (last.size() <= 1 || last.endsWith(u'.'))
        return -1;
    // The ending must follow a syllable of its own: «Грин», «Флин» of one
    // syllable are no Russian surnames in -ин and tell nothing.
    const auto endsWith = [](QStringView part, const char16_t* end) {
        const QStringView ending(end);
        return part.endsWith(ending) && HasVowel(part.left(part.size() - ending.size()));
    };
    for (const QStringView part : QStringView(last).split(u'-')) {
        // -иной, -ыной are a woman's surname in an oblique case («Сорокиной»), no
        // man's in -ой («Толстой»); -овой, -евой may be either («Луговой»).
        for (const char16_t* end : {u"ова", u"ева", u"ёва", u"ина", u"ына", u"ая", u"яя", u"иной", u"ыной"})
            if (endsWith(part, end))
                return kPhraseFeminine;
        for (const char16_t* end : {u"ов", u"ев", u"ёв", u"ин", u"ын", u"ский", u"цкий", u"ой", u"ый"})
            if (endsWith(part, end))
                return kPhraseMasculine;
    }
    return -1;
}

int GetPersonGender(const QString& surname, const QString& firstName, const QString& patronymic)
{
    auto isWord = [](const QString& word) { return word.size() > 1 && !word.endsWith(u'.'); };
    const QString middle = LowerName(patronymic.trimmed());
    // A Turkic patronymic tells by its last word: «оглы» a son, «кызы» a daughter.
    const QStringView particle = QStringView(middle).mid(qMax(middle.lastIndexOf(u' '), middle.lastIndexOf(u'-')) + 1);
    if (particle.size() < middle.size() && IsPatronymicParticle(particle))
        return particle == u"оглы" || particle == u"улы" || particle == u"уулу" || particle == u"угли"
            ? kPhraseMasculine
            : kPhraseFeminine;
    // A father's name after «ибн», «бин» names a son, after «бинт» a daughter.
    if (const qsizetype blank = middle.indexOf(u' '); blank > 0 && IsFathersNameParticle(QStringView(middle).left(blank)))
        return middle.startsWith(u"бинт ") ? kPhraseFeminine : kPhraseMasculine;
    if (isWord(middle)) {
        if (middle.endsWith(u"вна") || middle.endsWith(u"чна"))
            return kPhraseFeminine;
        if (middle.endsWith(u"ич"))
            return kPhraseMasculine;
    }
    if (const int shown = GetSurnameGender(surname); shown != -1)
        return shown;
    const QString first = firstName.trimmed();
    if (const int listed = GetFirstNameGender(first); listed != -1)
        return listed;
    // A first name the list does not hold in -а or -я after a consonant is a
    // woman's («Сара», «Джессика», «Саша» beside a surname that tells nothing):
    // the men's names of that ending are listed («Никита», «Илья», «Лука»); the
    // genitive of a listed man's name («Андрея») is none.
    if (isWord(first) && first.size() >= 3 && !first.contains(u'-') && first.front().isUpper()
        && !IsAllCapitals(first)) {
        const QString lower = LowerName(first);
        if ((lower.back() == u'а' || lower.back() == u'я') && !IsVowel(lower.at(lower.size() - 2))
            && !IsGenitiveOfMansFirstName(first))
            return kPhraseFeminine;
    }
    if (isWord(first) && GetPhraseGender(first, &g_declScratch) == kPhraseFeminine)
        return kPhraseFeminine;
    return kPhraseMasculine;
}

bool IsPatronymicParticle(QStringView word)
{
    // Asked of the last word of most phrases: the size and the last letter first.
    if (word.size() < 3 || word.size() > 4 || !InSet(word.back(), u"ыуиЫУИ"))
        return false;
    const QString lower = LowerName(word.toString());
    // «угли», «кизи»: the Uzbek son and daughter.
    return OneOf(lower, {u"оглы", u"кызы", u"улы", u"уулу", u"гызы", u"угли", u"кизи"});
}

bool EndsAsPatronymic(QStringView word)
{
    if (word.size() < 5 || word.contains(u'.'))
        return false;
    // A father's name joined to «оглы», «кызы» by a hyphen («Гасан-оглы»).
    const qsizetype hyphen = word.lastIndexOf(u'-');
    if (hyphen > 0 && IsPatronymicParticle(word.mid(hyphen + 1)))
        return true;
    const QString lower = LowerName(word.toString());
    if (lower.endsWith(u"вич") || lower.endsWith(u"вна") || lower.endsWith(u"чна")
        || OneOf(lower, {u"ильич", u"кузьмич", u"лукич", u"фомич"}))
        return true;
    // The patronymic of a man's name in -а: Никита, Никитич; Савва, Саввич.
    if (!lower.endsWith(u"ич") || lower.size() < 5)
        return false;
    QString name = lower.chopped(2) + u'а';
    name[0] = name.at(0).toUpper();
    return GetFirstNameGender(name) == kPhraseMasculine;
}

bool IsFathersNameParticle(QStringView word)
{
    if (word.size() < 3 || word.size() > 4)
        return false;
    const QString lower = LowerName(word.toString());
    return OneOf(lower, {u"ибн", u"бин", u"бинт"});
}

bool IsSurnameParticle(QStringView word)
{
    if (word.size() < 2 || word.size() > 4)
        return false;
    const QString lower = LowerName(word.toString());
    return OneOf(lower, {u"ван", u"фан", u"фон", u"де", u"ди", u"дю", u"да", u"ле", u"ла", u"дер", u"ден", u"дель",
                         u"делла", u"аль", u"эль", u"ибн", u"бен", u"бин"});
}

int GetFirstNameGender(QStringView word)
{
    if (word.size() < 2 || !word.front().isUpper())
        return -1;
    if (const qsizetype hyphen = word.indexOf(u'-'); hyphen > 0) {
        // A double first name («Анна-Мария», «Мария-Луиза», «Жан-Поль»): the parts
        // the list knows tell the gender when they agree on it.
        int gender = -1;
        for (const QStringView part : word.split(u'-')) {
            const int partGender = part.size() >= 2 && part.front().isUpper() ? GetFirstNameGender(part) : -1;
            if (partGender == -1)
                continue;
            if (gender != -1 && gender != partGender)
                return -1;
            gender = partGender;
        }
        return gender;
    }
    const FirstNameEntry* entry = FindFirstNameEntry(LowerName(word.toString()));
    if (!entry)
        return -1;
    return entry->gender == 2 ? kPhraseFeminine : kPhraseMasculine;
}

namespace {

// A patronymic in any case, for a name already declined and written first name
// first («Ивана Ивановича Иванова», «Анне Петровне Ван Гог»).
bool EndsAsPatronymicInAnyCase(QStringView word)
{
    if (EndsAsPatronymic(word))
        return true;
    if (word.size() < 5)
        return false;
    const QString lower = LowerName(word.toString());
    for (const char16_t* stem : {u"вич", u"вн", u"чн", u"ильич", u"кузьмич", u"лукич", u"фомич"}) {
        const qsizetype at = lower.lastIndexOf(QStringView(stem));
        if (at < 0)
            continue;
        const QStringView ending = QStringView(lower).mid(at + QStringView(stem).size());
        for (const char16_t* e : {u"а", u"у", u"ем", u"ом", u"е", u"ы", u"ой"})
            if (ending == QStringView(e))
                return true;
    }
    return false;
}

} // namespace

PersonName SplitPersonName(const QString& text, bool surnameLast)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    const qsizetype n = words.size();
    PersonName out;
    if (n == 0)
        return out;
    auto join = [&words](qsizetype from, qsizetype to) { return words.mid(from, to - from).join(u' '); };
    const auto isInitial = [](const QString& word) {
        return word.size() >= 2 && word.back() == u'.' && word.front().isUpper();
    };
    if (surnameLast) {
        // First name, patronymic (one word, or two with «оглы», «кызы», or an
        // initial), surname.
        out.firstName = words.at(0);
        qsizetype surnameStart = 1;
        if (n >= 3 && (IsPatronymicParticle(words.at(2)) || IsFathersNameParticle(words.at(1))))
            surnameStart = 3; // «Эльдар Гасан оглы …», «Али ибн Рашид …»
        else if (n >= 3 && isInitial(words.at(0)) && isInitial(words.at(1)))
            surnameStart = 2; // «П. С. Лебедев»
        else if (n >= 2 && EndsAsPatronymicInAnyCase(words.at(1))
                 && !(n == 2 && GetFirstNameGender(words.at(0)) == kPhraseFeminine
                      && LowerName(words.at(1)).endsWith(u"ич")))
            surnameStart = 2; // a woman's name before -ич: her surname («Сара Гуревич»)
        else if (n == 3 && GetFirstNameGender(words.at(0)) != -1
                 && GetFirstNameGender(words.at(1)) == GetFirstNameGender(words.at(0)))
            surnameStart = 2; // two given names of one sex: «Анна Мария Кох», «Хуан Карлос Лопес»
        out.patronymic = join(1, surnameStart);
        out.surname = join(surnameStart, n);
        return out;
    }
    // Where the patronymic starts, found from the end: «… Рафик кызы», «… Петровна»;
    // a word after a patronymic stays with it («Иванович Младший»).
    qsizetype patronymicStart = -1;
    if (n >= 4 && IsPatronymicParticle(words.at(n - 1)))
        patronymicStart = n - 2;
    for (qsizetype i = n - 1; i >= 2 && patronymicStart < 0; --i)
        if (EndsAsPatronymic(words.at(i)))
            patronymicStart = i;
    if (n == 3 && IsPatronymicParticle(words.at(2)))
        patronymicStart = 1; // a first name and a patronymic only: «Эльдар Гасан оглы»
    // A father's name after «ибн», «бин», «бинт» at the end: «Али ибн Рашид»,
    // «Аль-Мансури Али ибн Рашид».
    if (patronymicStart < 0 && n >= 3 && IsFathersNameParticle(words.at(n - 2)))
        patronymicStart = n - 2;
    if (patronymicStart >= 1) {
        out.surname = join(0, patronymicStart - 1);
        out.firstName = words.at(patronymicStart - 1);
        out.patronymic = join(patronymicStart, n);
        return out;
    }
    // The particles before a foreign surname belong to it («де ла Круз»).
    qsizetype particles = 0;
    while (particles + 2 < n && IsSurnameParticle(words.at(particles)))
        ++particles;
    const qsizetype surnameEnd = particles + 1;
    out.surname = join(0, surnameEnd);
    out.firstName = words.value(surnameEnd);
    out.patronymic = join(surnameEnd + 1, n);
    return out;
}

bool IsSurnameByFormBeside(const QString& word, const QString& other)
{
    const auto written = [](const QString& w) {
        return w.size() >= 3 && w.front().isUpper() && w.back().isLower() && !w.contains(u'.');
    };
    if (!written(word) || !written(other) || word.size() < 5)
        return false;
    const auto strong = [](const QString& lower) {
        for (const char16_t* end : {u"ов", u"ев", u"ёв", u"ын", u"ова", u"ева", u"ёва", u"ына", u"ский", u"цкий",
                                    u"ская", u"цкая"})
            if (lower.endsWith(QStringView(end)))
                return true;
        return false;
    };
    const QString lower = LowerName(word.left(word.indexOf(u'-')));
    const QString otherLower = LowerName(other);
    const QChar otherLast = otherLower.back();
    // The other word is a first name by its form: no surname's ending of its own,
    // and no common noun of a thing in a consonant («Сергиев Посад»).
    if (strong(otherLower) || !otherLast.isLetter() || otherLast == u'ъ')
        return false;
    // Nor a listed first name in the genitive («Андрея», «Саввы», «Анны»): such a
    // pair is a name in the genitive, the complement of a word before it.
    if (IsGenitiveOfMansFirstName(other))
        return false;
    if (otherLast == u'ы' || otherLast == u'и') {
        for (const char16_t* ending : {u"а", u"я", u"ь"})
            if (GetFirstNameGender(QString(other.chopped(1) + QString::fromUtf16(ending))) != -1)
                return false;
    }
    if (!IsVowel(otherLast))
        for (const WordReading& r : GetWordReadings(otherLower))
            if (r.partOfSpeech == kWordNoun && !r.properName && !r.plural && r.grammaticalCase == kWordNominative)
                return false;
    if (lower.size() < 5)
        return false;
    // -ин is a man's surname («Ильин»); -ина tells nothing, for many women's names
    // end so («Кристина», «Регина», «Сабрина»), but beside a name in -а, -я of
    // another ending that no list holds as a man's («Тоня Рыбина», «Нюра
    // Рыбина») it is her surname: the parts of a name agree in sex.
    const bool hersBesideHerName = lower.endsWith(u"ина") && GetFirstNameGender(word) == -1
        && (otherLast == u'а' || otherLast == u'я') && !otherLower.endsWith(u"ина")
        && GetFirstNameGender(other) != kPhraseMasculine;
    if (!strong(lower) && !lower.endsWith(u"ин") && !hersBesideHerName)
        return false;
    if (lower.endsWith(u"ин") && otherLower.endsWith(u"ин"))
        return false;
    // Nor a word the dictionary reads only in an oblique case or a plural, never
    // in the nominative singular: a rank or a title in the genitive («Маршала», «Академика»,
    // «Героя», «Лётчика-космонавта» by its first part) or a place's («России»).
    // «Маршала Жукова» is a man's name in the genitive after his rank, the
    // complement of a word before it («улица Маршала Жукова»), and «Минфин
    // России» a body and its complement: no first name beside a surname.
    if (GetFirstNameGender(other) == -1) {
        bool oblique = false, nominative = false;
        for (const WordReading& r : GetWordReadings(otherLower.left(otherLower.indexOf(u'-')))) {
            nominative = nominative || (r.grammaticalCase == kWordNominative && !r.plural); // «Профессора»
            oblique = oblique || (r.grammaticalCase != kWordNominative && r.grammaticalCase != kWordAccusative);
        }
        if (oblique && !nominative)
            return false;
    }
    // An adjective in -ский the dictionary knows is no surname here («Московский
    // Кремль»).
    if (lower.endsWith(u"ский") || lower.endsWith(u"цкий") || lower.endsWith(u"ская") || lower.endsWith(u"цкая"))
        return GetWordReadings(lower).isEmpty();
    // A common noun of the same letters in the nominative («Остров», «Магазин»);
    // beside her short name a capitalised word in -ина is her surname whatever
    // noun it also is («Саша Рыбина»).
    if (hersBesideHerName)
        return true;
    for (const WordReading& r : GetWordReadings(lower))
        if (r.partOfSpeech == kWordNoun && !r.properName && !r.plural && r.grammaticalCase == kWordNominative)
            return false;
    return true;
}

namespace {

// A capitalised word of a Russian surname's own form (-ов, -ин, -ова, -ский ...),
// judged by its first part when hyphenated.
bool HasOwnSurnameForm(const QString& word)
{
    if (word.size() < 4 || !word.front().isUpper() || !word.back().isLower())
        return false;
    const QString first = LowerName(word.left(word.indexOf(u'-')));
    for (const char16_t* end : {u"ов", u"ев", u"ёв", u"ин", u"ын", u"ова", u"ева", u"ёва", u"ина", u"ына", u"ский",
                                u"цкий", u"ской", u"цкой", u"ская", u"цкая"})
        if (first.size() >= 4 && first.endsWith(QStringView(end)))
            return true;
    return false;
}

} // namespace

PersonName ReadPersonName(const QString& text, bool* surnameLast)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    const qsizetype n = words.size();
    bool last = false;
    const auto isInitials = [](const QString& word) {
        return word.size() >= 2 && word.back() == u'.' && word.front().isUpper() && word.size() <= 4;
    };
    if (n >= 2 && n <= 3 && isInitials(words.at(0)) && (n == 2 || isInitials(words.at(1)))
        && !words.back().contains(u'.') && words.back().size() >= 2) {
        // Initials before a surname: «П. С. Лебедев», «П.С. Лебедев», «П. Лебедев».
        last = true;
    } else if (n >= 3 && n <= 4 && IsSurnameParticle(words.at(1)) && !IsFathersNameParticle(words.at(1))
               && !IsSurnameParticle(words.at(0)) && !words.back().contains(u'.')) {
        // A first name before a surname with its particle: «Вернер фон Браун»,
        // «Шарль де Голль».
        last = true;
    } else if (n == 3) {
        // A patronymic second, or two given names of one sex the list knows and a
        // surname it does not («Хуан Карлос Лопес»).
        const int gender0 = GetFirstNameGender(words.at(0));
        last = !words.at(2).contains(u'.')
            && ((EndsAsPatronymic(words.at(1)) && !EndsAsPatronymic(words.at(2)))
                || (gender0 != -1 && GetFirstNameGender(words.at(1)) == gender0 && GetFirstNameGender(words.at(2)) == -1));
    }
    else if (n == 4)
        last = (IsPatronymicParticle(words.at(2)) && !IsPatronymicParticle(words.at(3)))
            || (IsFathersNameParticle(words.at(1)) && !IsFathersNameParticle(words.at(2))); // «Али ибн Рашид Аль-Мансури»
    else if (n == 2)
        last = (GetFirstNameGender(words.at(0)) != -1
                && (GetFirstNameGender(words.at(1)) == -1 || HasOwnSurnameForm(words.at(1)))
                && !words.at(1).contains(u'.'))
            // Neither listed: the word of a surname's form is the surname, the
            // other the first name («Саша Петров», «Кристина Смирнова»).
            || (GetFirstNameGender(words.at(0)) == -1 && GetFirstNameGender(words.at(1)) == -1
                && IsSurnameByFormBeside(words.at(1), words.at(0)) && !IsSurnameByFormBeside(words.at(0), words.at(1)));
    if (surnameLast)
        *surnameLast = last;
    return SplitPersonName(text, last);
}
