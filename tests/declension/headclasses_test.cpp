// Classes of the head path: an ordinal written with digits before its noun, a
// participle with its own complement before its noun, adjectives naming a street
// before the comma of an address; each in the six cases, forms written by hand.
// And what the decliner records for --explain as it declines them.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "declension/declension.h"
#include "declension/phrasetrace.h"
#include "declension/wordforms.h"
#include "phrasetesting.h"
#include "printqstring.h"

namespace {

// The ordinal takes the short ending of the case, gender and number of the words
// after it, and a living being's accusative.
TEST(HeadClasses, OrdinalsInDigitsAgreeWithTheirNoun)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"3-й подъезд", {u"3-й подъезд", u"3-го подъезда", u"3-му подъезду", u"3-й подъезд", u"3-м подъездом",
                          u"3-м подъезде"}},
        {u"5-я линия", {u"5-я линия", u"5-й линии", u"5-й линии", u"5-ю линию", u"5-й линией", u"5-й линии"}},
        {u"2-е место", {u"2-е место", u"2-го места", u"2-му месту", u"2-е место", u"2-м местом", u"2-м месте"}},
        {u"90-е годы", {u"90-е годы", u"90-х годов", u"90-м годам", u"90-е годы", u"90-ми годами", u"90-х годах"}},
        {u"1-й ответчик", {u"1-й ответчик", u"1-го ответчика", u"1-му ответчику", u"1-го ответчика",
                           u"1-м ответчиком", u"1-м ответчике"}},
        {u"3-и лица", {u"3-и лица", u"3-х лиц", u"3-м лицам", u"3-х лиц", u"3-ми лицами", u"3-х лицах"}},
        {u"2-й этаж здания", {u"2-й этаж здания", u"2-го этажа здания", u"2-му этажу здания", u"2-й этаж здания",
                              u"2-м этажом здания", u"2-м этаже здания"}},
        {u"1-я Парковая улица", {u"1-я Парковая улица", u"1-й Парковой улицы", u"1-й Парковой улице",
                                 u"1-ю Парковую улицу", u"1-й Парковой улицей", u"1-й Парковой улице"}},
        // A long ending as some write it («-ый», «-ая»): the short one of the case.
        {u"10-ый этаж", {u"10-ый этаж", u"10-го этажа", u"10-му этажу", u"10-ый этаж", u"10-м этажом", u"10-м этаже"}},
        {u"2-ая часть", {u"2-ая часть", u"2-й части", u"2-й части", u"2-ю часть", u"2-й частью", u"2-й части"}},
        // Not an ordinal: a number with a hyphenated tail, a range.
        {u"2-3 дня", {u"2-3 дня", u"2-3 дня", u"2-3 дня", u"2-3 дня", u"2-3 дня", u"2-3 дня"}},
    });
}

// The participle's own complement stays as written; the participle agrees with
// the noun after it.
TEST(HeadClasses, ParticipleWithItsComplementBeforeTheNoun)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"выданная нотариусом доверенность",
         {u"выданная нотариусом доверенность", u"выданной нотариусом доверенности",
          u"выданной нотариусом доверенности", u"выданную нотариусом доверенность",
          u"выданной нотариусом доверенностью", u"выданной нотариусом доверенности"}},
        {u"заключённый между сторонами договор",
         {u"заключённый между сторонами договор", u"заключённого между сторонами договора",
          u"заключённому между сторонами договору", u"заключённый между сторонами договор",
          u"заключённым между сторонами договором", u"заключённом между сторонами договоре"}},
        {u"переданные по акту документы",
         {u"переданные по акту документы", u"переданных по акту документов", u"переданным по акту документам",
          u"переданные по акту документы", u"переданными по акту документами", u"переданных по акту документах"}},
        {u"уполномоченное собранием лицо",
         {u"уполномоченное собранием лицо", u"уполномоченного собранием лица", u"уполномоченному собранием лицу",
          u"уполномоченное собранием лицо", u"уполномоченным собранием лицом", u"уполномоченном собранием лице"}},
        // An active participle with its object and no noun after it stands for a
        // person and keeps its object, as before.
        {u"заведующий складом", {u"заведующий складом", u"заведующего складом", u"заведующему складом",
                                 u"заведующего складом", u"заведующим складом", u"заведующем складом"}},
    });
}

// Adjectives that name a street decline up to the comma of the address; a name in
// the genitive stays as before.
TEST(HeadClasses, StreetAdjectivesBeforeAComma)
{
    ASSERT_TRUE(HasWordForms());
    ExpectPhraseInEveryCase({
        {u"ул. Первомайская, д. 8",
         {u"ул. Первомайская, д. 8", u"ул. Первомайской, д. 8", u"ул. Первомайской, д. 8", u"ул. Первомайскую, д. 8",
          u"ул. Первомайской, д. 8", u"ул. Первомайской, д. 8"}},
        {u"ул. Нижняя Красносельская, д. 5, кв. 2",
         {u"ул. Нижняя Красносельская, д. 5, кв. 2", u"ул. Нижней Красносельской, д. 5, кв. 2",
          u"ул. Нижней Красносельской, д. 5, кв. 2", u"ул. Нижнюю Красносельскую, д. 5, кв. 2",
          u"ул. Нижней Красносельской, д. 5, кв. 2", u"ул. Нижней Красносельской, д. 5, кв. 2"}},
        {u"пер. Лесной, д. 3", {u"пер. Лесной, д. 3", u"пер. Лесного, д. 3", u"пер. Лесному, д. 3",
                                u"пер. Лесной, д. 3", u"пер. Лесным, д. 3", u"пер. Лесном, д. 3"}},
        {u"улица Первомайская, д. 8",
         {u"улица Первомайская, д. 8", u"улицы Первомайской, д. 8", u"улице Первомайской, д. 8",
          u"улицу Первомайскую, д. 8", u"улицей Первомайской, д. 8", u"улице Первомайской, д. 8"}},
        {u"ул. Крупской, д. 5", {u"ул. Крупской, д. 5", u"ул. Крупской, д. 5", u"ул. Крупской, д. 5",
                                 u"ул. Крупской, д. 5", u"ул. Крупской, д. 5", u"ул. Крупской, д. 5"}},
        {u"пр-т Строителей, д. 1", {u"пр-т Строителей, д. 1", u"пр-т Строителей, д. 1", u"пр-т Строителей, д. 1",
                                    u"пр-т Строителей, д. 1", u"пр-т Строителей, д. 1", u"пр-т Строителей, д. 1"}},
    });
}

// The record of the decisions is written by the code that declines: the words it
// kept, the head and tail it took, a word the dictionary swapped, the path a number
// took; a path tried and dropped leaves no note, and nothing is recorded without a
// scope.
TEST(HeadClasses, TheDeclinerRecordsWhatItTook)
{
    ASSERT_TRUE(HasWordForms());
    const auto notesOf = [](const QString& phrase, int fieldCase) {
        PhraseTraceScope trace;
        DeclinedAsAField(phrase, fieldCase);
        return trace.notes().join(u'\n');
    };
    const struct {
        const char* phrase;
        int fieldCase;
        const char* noteHas;
    } cases[] = {
        {"выданная нотариусом доверенность", 2, "«нотариусом» stays as written: the complement of the participle"},
        {"выданная нотариусом доверенность", 2, "head «выданная нотариусом доверенность», kept in it «нотариусом»"},
        {"3-й подъезд", 3, "«3-й» is an ordinal in digits"},
        {"ул. Первомайская, д. 8", 6, "tail «д. 8» kept: the adjectives naming a street decline up to the comma"},
        {"директор по развитию Сидоров", 2, "the surname after a position declines with it"},
        {"директор по развитию Сидоров", 2, "head «директор», tail «по развитию» kept"},
        {"подток", 2, "the dictionary reads «подток» as a noun: «подтока» for the engine's"},
        {"5 рублей", 3, "a number in digits"},
        {"юридически значимое сообщение", 2, "«юридически» stays as written: an adverb"},
        // Word by word, what came out: the words kept as written and those changed.
        {"выданная нотариусом доверенность", 3, "as written in this case: «нотариусом»"},
        {"выданная нотариусом доверенность", 3, "changed: «выданная» → «выданной», «доверенность» → «доверенности»"},
    };
    for (const auto& c : cases) {
        const QString notes = notesOf(QString::fromUtf8(c.phrase), c.fieldCase);
        EXPECT_TRUE(notes.contains(QString::fromUtf8(c.noteHas))) << c.phrase << ":\n" << notes.toStdString();
    }
    // A phrase the list path does not take: no note of a list.
    EXPECT_FALSE(notesOf(QStringLiteral("договор поставки, заключённый сторонами"), 2).contains(QStringLiteral("a list")));
    // Without a scope nothing is recorded, and a scope ends its recording.
    EXPECT_FALSE(PhraseTracing());
    {
        PhraseTraceScope trace;
        EXPECT_TRUE(PhraseTracing());
    }
    EXPECT_FALSE(PhraseTracing());
    // --explain's head and tail are the decliner's.
    const PhraseSplit split = ExplainPhraseSplit(QStringLiteral("выданная нотариусом доверенность"));
    EXPECT_EQ(split.head, QStringLiteral("выданная нотариусом доверенность"));
    EXPECT_EQ(split.kept, QStringLiteral("нотариусом"));
    EXPECT_TRUE(split.tail.isEmpty());
    EXPECT_FALSE(split.taken.isEmpty());
}

} // namespace
