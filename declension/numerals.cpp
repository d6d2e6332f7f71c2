// Numerals and unit words: one word of an amount written in words put into a case,
// the agreement form a number asks of the counted word, and the unit words
// (hour, day, ... rouble, kopeck) in the form a number and a case ask for.
#include "declension/declension.h"
#include "declension/numeralwords.h"

#include <array>
#include <string_view>

namespace {

// --- Words of amounts -------------------------------------------------------------

// The forms of one numeral word for the field case codes 2 to 7; nullptr: the word
// itself. The nominative (code 1) is always the word itself.
struct NumeralRow {
    const char16_t* word;
    const char16_t* forms[6];
};

//                      word              2 genitive       3 dative          4 accusative   5 (accusative) 6 instrumental      7 prepositional
const NumeralRow kNumerals[] = {
    {u"тысяч",      {u"тысяч",       u"тысячам",      nullptr,       nullptr,       u"тысячами",       u"тысячах"}},
    {u"тысячи",     {u"тысяч",       u"тысячам",      nullptr,       nullptr,       u"тысячами",       u"тысячах"}},
    {u"тысяча",     {u"тысячи",      u"тысяче",       u"тысячу",     u"тысячу",     u"тысячей",        u"тысяче"}},
    {u"миллион",    {u"миллиона",    u"миллиону",     nullptr,       nullptr,       u"миллионом",      u"миллионе"}},
    {u"миллиона",   {u"миллионов",   u"миллионам",    nullptr,       nullptr,       u"миллионами",     u"миллионах"}},
    {u"миллионов",  {nullptr,        u"миллионам",    nullptr,       nullptr,       u"миллионами",     u"миллионах"}},
    {u"миллиард",   {u"миллиарда",   u"миллиарду",    nullptr,       nullptr,       u"миллиардом",     u"миллиарде"}},
    {u"миллиарда",  {u"миллиардов",  u"миллиардам",   nullptr,       nullptr,       u"миллиардами",    u"миллиардах"}},
    {u"миллиардов", {nullptr,        u"миллиардам",   nullptr,       nullptr,       u"миллиардами",    u"миллиардах"}},
    {u"один",       {u"одного",      u"одному",       nullptr,       nullptr,       u"одним",          u"одном"}},
    {u"одна",       {u"одной",       u"одной",        u"одну",       u"одну",       u"одной",          u"одной"}},
    {u"одно",       {u"одного",      u"одному",       nullptr,       nullptr,       u"одним",          u"одном"}},
    {u"два",        {u"двух",        u"двум",         nullptr,       nullptr,       u"двумя",          u"двух"}},
    {u"две",        {u"двух",        u"двум",         nullptr,       nullptr,       u"двумя",          u"двух"}},
    {u"три",        {u"трех",        u"трем",         nullptr,       nullptr,       u"тремя",          u"трех"}},
    {u"четыре",     {u"четырех",     u"четырем",      nullptr,       nullptr,       u"четырьмя",       u"четырех"}},
    {u"пять",       {u"пяти",        u"пяти",         nullptr,       nullptr,       u"пятью",          u"пяти"}},
    {u"шесть",      {u"шести",       u"шести",        nullptr,       nullptr,       u"шестью",         u"шести"}},
    {u"семь",       {u"семи",        u"семи",         nullptr,       nullptr,       u"семью",          u"семи"}},
    {u"восемь",     {u"восьми",      u"восьми",       nullptr,       nullptr,       u"восьмью",        u"восьми"}},
    {u"девять",     {u"девяти",      u"девяти",       nullptr,       nullptr,       u"девятью",        u"девяти"}},
    {u"десять",     {u"десяти",      u"десяти",       nullptr,       nullptr,       u"десятью",        u"десяти"}},
    {u"сорок",      {u"сорока",      u"сорока",       nullptr,       nullptr,       u"сорока",         u"сорока"}},
    {u"восемьдесят", {u"восьмидесяти", u"восьмидесяти", nullptr,     nullptr,       u"восьмьюдесятью", u"восьмидесяти"}},
    {u"девяносто",  {u"девяноста",   u"девяноста",    nullptr,       nullptr,       u"девяноста",      u"девяноста"}},
    {u"сто",        {u"ста",         u"ста",          nullptr,       nullptr,       u"ста",            u"ста"}},
    {u"двести",     {u"двухсот",     u"двумстам",     nullptr,       nullptr,       u"двумястами",     u"двухстах"}},
    {u"триста",     {u"трехсот",     u"тремстам",     nullptr,       nullptr,       u"тремястами",     u"трехстах"}},
    {u"четыреста",  {u"четырехсот",  u"четыремстам",  nullptr,       nullptr,       u"четырьмястами",  u"четырехстах"}},
    {u"восемьсот",  {u"восьмисот",   u"восьмистам",   nullptr,       nullptr,       u"восьмьюстами",   u"восьмистах"}},
    // The collective numerals before a noun that has no singular («двое суток»).
    {u"двое",       {u"двух",        u"двум",         nullptr,       nullptr,       u"двумя",          u"двух"}},
    {u"трое",       {u"трех",        u"трем",         nullptr,       nullptr,       u"тремя",          u"трех"}},
    {u"четверо",    {u"четырех",     u"четырем",      nullptr,       nullptr,       u"четырьмя",       u"четырех"}},
    {u"пятеро",     {u"пяти",        u"пяти",         nullptr,       nullptr,       u"пятью",          u"пяти"}},
    {u"шестеро",    {u"шести",       u"шести",        nullptr,       nullptr,       u"шестью",         u"шести"}},
    {u"семеро",     {u"семи",        u"семи",         nullptr,       nullptr,       u"семью",          u"семи"}},
    // «оба», «обе», «полтора», «полторы» count as «два» does.
    {u"оба",        {u"обоих",       u"обоим",        nullptr,       nullptr,       u"обоими",         u"обоих"}},
    {u"обе",        {u"обеих",       u"обеим",        nullptr,       nullptr,       u"обеими",         u"обеих"}},
    {u"полтора",    {u"полутора",    u"полутора",     nullptr,       nullptr,       u"полутора",       u"полутора"}},
    {u"полторы",    {u"полутора",    u"полутора",     nullptr,       nullptr,       u"полутора",       u"полутора"}},
    {u"ноль",       {u"ноля",        u"нолю",         nullptr,       nullptr,       u"нолем",          u"ноле"}},
    // The nouns of a decimal fraction: "одна целая", "две целых".
    {u"целая",      {u"целой",       u"целой",        u"целую",      u"целую",      u"целой",          u"целой"}},
    {u"целых",      {nullptr,        u"целым",        nullptr,       nullptr,       u"целыми",         u"целых"}},
};

// Numerals recognised by their ending: the letters replaced and the new endings for
// the codes 2 to 7 (nullptr: the word itself).
struct NumeralEnding {
    const char16_t* ending;
    const char16_t* forms[6];
};

const NumeralEnding kNumeralEndings[] = {
    // пятьсот, шестьсот, семьсот, девятьсот
    {u"ьсот",   {u"исот",    u"истам",   nullptr, nullptr, u"ьюстами",   u"истах"}},
    // одиннадцать to девятнадцать, двадцать, тридцать
    {u"цать",   {u"цати",    u"цати",    nullptr, nullptr, u"цатью",     u"цати"}},
    // пятьдесят, шестьдесят, семьдесят
    {u"ьдесят", {u"идесяти", u"идесяти", nullptr, nullptr, u"ьюдесятью", u"идесяти"}},
    // The names of the fraction's digits after "одна" (десятая, сотая, тысячная,
    // миллионная, миллиардная and their compounds: десятитысячная, стомиллионная)
    // and after any other count (десятых, сотых, тысячных, миллионных, миллиардных).
    {u"сятая",  {u"сятой",   u"сятой",   u"сятую", u"сятую", u"сятой",     u"сятой"}},
    {u"сотая",  {u"сотой",   u"сотой",   u"сотую", u"сотую", u"сотой",     u"сотой"}},
    {u"сячная", {u"сячной",  u"сячной",  u"сячную", u"сячную", u"сячной",  u"сячной"}},
    {u"онная",  {u"онной",   u"онной",   u"онную", u"онную", u"онной",     u"онной"}},
    {u"рдная",  {u"рдной",   u"рдной",   u"рдную", u"рдную", u"рдной",     u"рдной"}},
    {u"сятых",  {nullptr,    u"сятым",   nullptr,  nullptr,  u"сятыми",    u"сятых"}},
    {u"сотых",  {nullptr,    u"сотым",   nullptr,  nullptr,  u"сотыми",    u"сотых"}},
    {u"сячных", {nullptr,    u"сячным",  nullptr,  nullptr,  u"сячными",   u"сячных"}},
    {u"онных",  {nullptr,    u"онным",   nullptr,  nullptr,  u"онными",    u"онных"}},
    {u"рдных",  {nullptr,    u"рдным",   nullptr,  nullptr,  u"рдными",    u"рдных"}},
};

QString TrimNumeralRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// --- Unit words ----------------------------------------------------------------------

// One unit keyword in one agreement form: the words for the field case codes 1, 2,
// 3, 4, 6 and 7 (code 5 takes the accusative).
struct UnitRow {
    const char16_t* keyword;
    int form;
    const char16_t* words[6];
};

//                  keyword              form  1 nominative            2 genitive               3 dative                 4 accusative             6 instrumental             7 prepositional
const UnitRow kUnits[] = {
    {u"ЧАС",             0, {u"час",               u"часа",               u"часу",                u"час",                u"часом",               u"часе"}},
    {u"ЧАС",             1, {u"часа",              u"часов",              u"часам",               u"часа",               u"часами",              u"часах"}},
    {u"ЧАС",             2, {u"часов",             u"часов",              u"часам",               u"часов",              u"часами",              u"часах"}},
    {u"ДЕНЬ",            0, {u"день",              u"дня",                u"дню",                 u"день",               u"днём",                u"дне"}},
    {u"ДЕНЬ",            1, {u"дня",               u"дней",               u"дням",                u"дня",                u"днями",               u"днях"}},
    {u"ДЕНЬ",            2, {u"дней",              u"дней",               u"дням",                u"дней",               u"днями",               u"днях"}},
    {u"БАНКОВСКИЙДЕНЬ",  0, {u"банковский день",   u"банковского дня",    u"банковскому дню",     u"банковский день",    u"банковским днем",     u"банковском дне"}},
    {u"БАНКОВСКИЙДЕНЬ",  1, {u"банковских дня",    u"банковских дней",    u"банковским дням",     u"банковских дня",     u"банковскими днями",   u"банковских днях"}},
    {u"БАНКОВСКИЙДЕНЬ",  2, {u"банковских дней",   u"банковских дней",    u"банковским дням",     u"банковских дней",    u"банковскими днями",   u"банковских днях"}},
    {u"КАЛЕНДАРНЫЙДЕНЬ", 0, {u"календарный день",  u"календарного дня",   u"календарному дню",    u"календарный день",   u"календарным днем",    u"календарном дне"}},
    {u"КАЛЕНДАРНЫЙДЕНЬ", 1, {u"календарных дня",   u"календарных дней",   u"календарным дням",    u"календарных дня",    u"календарными днями",  u"календарных днях"}},
    {u"КАЛЕНДАРНЫЙДЕНЬ", 2, {u"календарных дней",  u"календарных дней",   u"календарным дням",    u"календарных дней",   u"календарными днями",  u"календарных днях"}},
    {u"РАБОЧИЙДЕНЬ",     0, {u"рабочий день",      u"рабочего дня",       u"рабочему дню",        u"рабочий день",       u"рабочим днем",        u"рабочем дне"}},
    {u"РАБОЧИЙДЕНЬ",     1, {u"рабочих дня",       u"рабочих дней",       u"рабочим дням",        u"рабочих дня",        u"рабочими днями",      u"рабочих днях"}},
    {u"РАБОЧИЙДЕНЬ",     2, {u"рабочих дней",      u"рабочих дней",       u"рабочим дням",        u"рабочих дней",       u"рабочими днями",      u"рабочих днях"}},
    {u"СУТКИ",           0, {u"СУТКИ",             u"СУТОК",              u"СУТКАМ",              u"СУТКИ",              u"СУТКАМИ",             u"СУТКАХ"}},
    {u"СУТКИ",           1, {u"СУТОК",             u"СУТОК",              u"СУТКАМ",              u"СУТОК",              u"СУТКАМИ",             u"СУТКАХ"}},
    {u"СУТКИ",           2, {u"СУТОК",             u"СУТОК",              u"СУТКАМ",              u"СУТОК",              u"СУТКАМИ",             u"СУТКАХ"}},
    {u"НЕДЕЛЯ",          0, {u"неделя",            u"недели",             u"неделе",              u"неделю",             u"неделей",             u"неделе"}},
    {u"НЕДЕЛЯ",          1, {u"недели",            u"недель",             u"неделям",             u"недели",             u"неделями",            u"неделях"}},
    {u"НЕДЕЛЯ",          2, {u"недель",            u"недель",             u"неделям",             u"недель",             u"неделями",            u"неделях"}},
    {u"МЕСЯЦ",           0, {u"месяц",             u"месяца",             u"месяцу",              u"месяц",              u"месяцем",             u"месяце"}},
    {u"МЕСЯЦ",           1, {u"месяца",            u"месяцев",            u"месяцам",             u"месяца",             u"месяцами",            u"месяцах"}},
    {u"МЕСЯЦ",           2, {u"месяцев",           u"месяцев",            u"месяцам",             u"месяцев",            u"месяцами",            u"месяцах"}},
    {u"ГОД",             0, {u"год",               u"года",               u"году",                u"год",                u"годом",               u"годе"}},
    {u"ГОД",             1, {u"года",              u"лет",                u"годам",               u"года",               u"годами",              u"годах"}},
    {u"ГОД",             2, {u"лет",               u"лет",                u"годам",               u"лет",                u"годами",              u"годах"}},
    {u"ПРОЦЕНТ",         0, {u"процент",           u"процента",           u"проценту",            u"процент",            u"процентом",           u"проценте"}},
    {u"ПРОЦЕНТ",         1, {u"процента",          u"процентов",          u"процентам",           u"процента",           u"процентами",          u"процентах"}},
    {u"ПРОЦЕНТ",         2, {u"процентов",         u"процентов",          u"процентам",           u"процентов",          u"процентами",          u"процентах"}},
    {u"РУБЛЬ",           0, {u"рубль",             u"рубля",              u"рублю",               u"рубль",              u"рублем",              u"рубле"}},
    {u"РУБЛЬ",           1, {u"рубля",             u"рублей",             u"рублям",              u"рубля",              u"рублями",             u"рублях"}},
    {u"РУБЛЬ",           2, {u"рублей",            u"рублей",             u"рублям",              u"рублей",             u"рублями",             u"рублях"}},
    {u"КОПЕЙКА",         0, {u"копейка",           u"копейки",            u"копейке",             u"копейку",            u"копейкой",            u"копейке"}},
    {u"КОПЕЙКА",         1, {u"копейки",           u"копеек",             u"копейкам",            u"копейки",            u"копейками",           u"копейках"}},
    {u"КОПЕЙКА",         2, {u"копеек",            u"копеек",             u"копейкам",            u"копеек",             u"копейками",           u"копейках"}},
};

// The column of a unit row for a field case code.
int UnitColumn(int fieldCase)
{
    switch (fieldCase) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4:
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    default: return 0;
    }
}

// Whether a number text holds a fractional part: a comma or a point between digits
// («7,5», «12.25»).
bool HasFraction(const QString& number)
{
    for (qsizetype i = 1; i + 1 < number.size(); ++i) {
        const QChar ch = number.at(i);
        if ((ch == u',' || ch == u'.') && number.at(i - 1).isDigit() && number.at(i + 1).isDigit())
            return true;
    }
    return false;
}

QString UpperNumeral(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        ch = ch.toUpper();
    return out;
}

} // namespace

QString DeclineNumeralWord(const QString& word, int fieldCase)
{
    const QString trimmed = TrimNumeralRight(word);
    const int column = fieldCase - 2; // codes 2 to 7
    const bool hasColumn = column >= 0 && column < 6;
    for (const NumeralRow& row : kNumerals) {
        if (trimmed != QStringView(row.word))
            continue;
        if (!hasColumn || row.forms[column] == nullptr)
            return trimmed;
        return QString::fromUtf16(row.forms[column]);
    }
    for (const NumeralEnding& rule : kNumeralEndings) {
        const QStringView ending(rule.ending);
        if (!trimmed.endsWith(ending))
            continue;
        if (!hasColumn || rule.forms[column] == nullptr)
            return trimmed;
        return trimmed.left(trimmed.size() - ending.size()) + QString::fromUtf16(rule.forms[column]);
    }
    return word;
}

namespace {

// The numeral words that count a noun after them, by how they govern it; their
// lengths are known at compile time, so that a word is compared only with the
// numerals of its length and first letter.
struct CountingNumeral {
    std::u16string_view word;
    NumeralAgreement agreement;
};

constexpr CountingNumeral kCountingNumerals[] = {
    {u"один", kNumeralOne}, {u"одна", kNumeralOne}, {u"одно", kNumeralOne},
    {u"два", kNumeralTwoToFour}, {u"две", kNumeralTwoToFour}, {u"три", kNumeralTwoToFour},
    {u"четыре", kNumeralTwoToFour}, {u"оба", kNumeralTwoToFour}, {u"обе", kNumeralTwoToFour},
    {u"полтора", kNumeralTwoToFour}, {u"полторы", kNumeralTwoToFour},
    {u"пять", kNumeralFiveAndMore}, {u"шесть", kNumeralFiveAndMore}, {u"семь", kNumeralFiveAndMore},
    {u"восемь", kNumeralFiveAndMore}, {u"девять", kNumeralFiveAndMore}, {u"десять", kNumeralFiveAndMore},
    {u"сорок", kNumeralFiveAndMore}, {u"восемьдесят", kNumeralFiveAndMore}, {u"девяносто", kNumeralFiveAndMore},
    {u"сто", kNumeralFiveAndMore}, {u"двести", kNumeralFiveAndMore}, {u"триста", kNumeralFiveAndMore},
    {u"четыреста", kNumeralFiveAndMore}, {u"восемьсот", kNumeralFiveAndMore}, {u"ноль", kNumeralFiveAndMore},
    {u"двое", kNumeralFiveAndMore}, {u"трое", kNumeralFiveAndMore}, {u"четверо", kNumeralFiveAndMore},
    {u"пятеро", kNumeralFiveAndMore}, {u"шестеро", kNumeralFiveAndMore}, {u"семеро", kNumeralFiveAndMore},
    {u"тысяча", kNumeralNoun}, {u"тысячи", kNumeralNoun}, {u"тысяч", kNumeralNoun},
    {u"миллион", kNumeralNoun}, {u"миллиона", kNumeralNoun}, {u"миллионов", kNumeralNoun},
    {u"миллиард", kNumeralNoun}, {u"миллиарда", kNumeralNoun}, {u"миллиардов", kNumeralNoun},
};

// By length (up to 11), the first letters of the listed numerals of that length, a
// bit each from а; every listed numeral begins with a small letter а to я.
constexpr std::array<quint32, 12> kListedFirstLetters = [] {
    std::array<quint32, 12> letters{};
    for (const CountingNumeral& numeral : kCountingNumerals)
        letters[numeral.word.size()] |= quint32(1) << (numeral.word[0] - u'а');
    return letters;
}();
static_assert([] {
    for (const CountingNumeral& numeral : kCountingNumerals)
        if (numeral.word.size() < 3 || numeral.word.size() > 11 || numeral.word[0] < u'а' || numeral.word[0] > u'я')
            return false;
    return true;
}(), "GetNumeralAgreement asks the list only of words of three to eleven letters");

bool EndsWithLiteral(const QString& word, std::u16string_view ending)
{
    const qsizetype n = qsizetype(ending.size());
    if (word.size() < n)
        return false;
    const QChar* tail = word.constData() + word.size() - n;
    for (qsizetype i = 0; i < n; ++i)
        if (tail[i].unicode() != ending[size_t(i)])
            return false;
    return true;
}

} // namespace

int GetNumeralAgreement(const QString& lowerWord)
{
    const qsizetype size = lowerWord.size();
    if (size < 3 || size > 11)
        return kNotNumeral;
    const char16_t first = lowerWord.front().unicode();
    // Most words asked are no numeral of the list: a word whose length and first
    // letter no listed numeral has skips the list.
    const unsigned letter = unsigned(first - u'а');
    if (letter < 32 && (kListedFirstLetters[size] >> letter & 1) != 0) {
        for (const CountingNumeral& numeral : kCountingNumerals) {
            if (qsizetype(numeral.word.size()) != size || numeral.word[0] != first)
                continue;
            if (EndsWithLiteral(lowerWord, numeral.word))
                return numeral.agreement;
        }
    }
    // пятьсот to девятьсот, одиннадцать to тридцать, пятьдесят to семьдесят.
    const char16_t last = lowerWord.back().unicode();
    if (last != u'т' && last != u'ь')
        return kNotNumeral;
    if (EndsWithLiteral(lowerWord, u"ьсот") || EndsWithLiteral(lowerWord, u"цать") || EndsWithLiteral(lowerWord, u"ьдесят"))
        return kNumeralFiveAndMore;
    return kNotNumeral;
}

int GetNumberAgreementForm(const QString& number)
{
    const QChar last = number.isEmpty() ? QChar() : number.back();
    const QChar before = number.size() >= 2 ? number.at(number.size() - 2) : QChar();
    if (last == u'0')
        return 2;
    if (last == u'1') {
        if (number == QLatin1String("1"))
            return 0;
        return before == u'1' ? 2 : 0;
    }
    if (last == u'2' || last == u'3' || last == u'4')
        return before == u'1' ? 2 : 1;
    return 2;
}

QString GetUnitWordForNumber(const QString& unit, const QString& number, int fieldCase)
{
    const QString keyword = UpperNumeral(unit);
    qsizetype begin = 0;
    qsizetype end = number.size();
    while (begin < end && number.at(begin) == u'"')
        ++begin;
    while (end > begin && number.at(end - 1) == u'"')
        --end;
    const QString digits = number.mid(begin, end - begin);
    int form = GetNumberAgreementForm(digits);
    if (form != 1 && form != 2)
        form = 0;
    // After a fraction the unit takes the genitive singular in every case
    // («7,5 процента», «с 2,5 месяца»).
    const bool fraction = HasFraction(digits);
    if (fraction)
        form = 0;
    for (const UnitRow& row : kUnits) {
        if (row.form == form && keyword == QStringView(row.keyword))
            return QString::fromUtf16(row.words[fraction ? UnitColumn(2) : UnitColumn(fieldCase)]);
    }
    return unit;
}

namespace {

// The numerals that count living beings in forms of their own: the accusative of
// «два» to «четыре», «оба», «обе» is their genitive, and the collective numerals
// take «двоих», «двоим», «двоими» in every oblique case.
struct PersonsNumeralRow {
    std::u16string_view word;
    const char16_t* forms[6]; // field case codes 2 to 7
};

constexpr PersonsNumeralRow kPersonsNumerals[] = {
    {u"два",     {u"двух",     u"двум",     u"двух",     u"двух",     u"двумя",     u"двух"}},
    {u"две",     {u"двух",     u"двум",     u"двух",     u"двух",     u"двумя",     u"двух"}},
    {u"три",     {u"трех",     u"трем",     u"трех",     u"трех",     u"тремя",     u"трех"}},
    {u"четыре",  {u"четырех",  u"четырем",  u"четырех",  u"четырех",  u"четырьмя",  u"четырех"}},
    {u"оба",     {u"обоих",    u"обоим",    u"обоих",    u"обоих",    u"обоими",    u"обоих"}},
    {u"обе",     {u"обеих",    u"обеим",    u"обеих",    u"обеих",    u"обеими",    u"обеих"}},
    {u"двое",    {u"двоих",    u"двоим",    u"двоих",    u"двоих",    u"двоими",    u"двоих"}},
    {u"трое",    {u"троих",    u"троим",    u"троих",    u"троих",    u"троими",    u"троих"}},
    {u"четверо", {u"четверых", u"четверым", u"четверых", u"четверых", u"четверыми", u"четверых"}},
    {u"пятеро",  {u"пятерых",  u"пятерым",  u"пятерых",  u"пятерых",  u"пятерыми",  u"пятерых"}},
    {u"шестеро", {u"шестерых", u"шестерым", u"шестерых", u"шестерых", u"шестерыми", u"шестерых"}},
    {u"семеро",  {u"семерых",  u"семерым",  u"семерых",  u"семерых",  u"семерыми",  u"семерых"}},
};

} // namespace

QString DeclineNumeralOfPersons(const QString& lowerWord, int fieldCase)
{
    const int column = fieldCase - 2;
    if (column >= 0 && column < 6) {
        for (const PersonsNumeralRow& row : kPersonsNumerals)
            if (QStringView(row.word.data(), qsizetype(row.word.size())) == lowerWord)
                return QString::fromUtf16(row.forms[column]);
    }
    return DeclineNumeralWord(lowerWord, fieldCase);
}

bool IsCollectiveNumeral(const QString& lowerWord)
{
    for (const std::u16string_view word : {u"двое", u"трое", u"четверо", u"пятеро", u"шестеро", u"семеро"})
        if (QStringView(word.data(), qsizetype(word.size())) == lowerWord)
            return true;
    return false;
}
