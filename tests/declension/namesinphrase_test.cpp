// Names inside phrases: a man's surname in the genitive after a street or a
// relative names the person the street or the relative belongs to and stays as
// written, while a surname after a position declines with it; a full name
// written in capitals declines as the same name in small letters; a person's name
// after a quoted name declines; a list of things after commas declines member by
// member.
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declension.h"
#include "phrasetesting.h"
#include "printqstring.h"

namespace {

struct GenitiveNameCase {
    QString phrase;
    int fieldCase;
    QString expected;
};


TEST(GenitiveNameAfterANoun, StaysWhileTheNounDeclines)
{
    const std::vector<GenitiveNameCase> cases = {
        {"улица Пушкина", 2, "улицы Пушкина"},
        {"улица Пушкина", 6, "улицей Пушкина"},
        {"улица Гагарина, дом 5", 2, "улицы Гагарина, дом 5"},
        {"улица Маяковского, дом 3", 7, "улице Маяковского, дом 3"},
        {"сын Петрова", 2, "сына Петрова"},
        {"сын Петрова", 3, "сыну Петрова"},
        {"дочь Петрова", 6, "дочерью Петрова"},
        {"внук Сидорова", 4, "внука Сидорова"},
        {"наследник Иванова", 2, "наследника Иванова"},
        // Neighbours: an adjective after «улица» agrees, a nominative surname after a
        // relative and a surname after a position decline.
        {"улица Тверская", 2, "улицы Тверской"},
        {"проспект Мира", 6, "проспектом Мира"},
        {"брат Иванов", 2, "брата Иванова"},
        {"директор Петрова", 2, "директора Петровой"},
        {"главный бухгалтер Сидорова", 3, "главному бухгалтеру Сидоровой"},
        {"сестра Петрова Анна Ивановна", 2, "сестры Петровой Анны Ивановны"},
    };
    for (const GenitiveNameCase& c : cases)
        EXPECT_EQ(DeclinedAsAField(c.phrase, c.fieldCase), c.expected) << c.phrase.toStdString() << ", case " << c.fieldCase;
}

TEST(NameInCapitals, DeclinesAsTheSameNameInSmallLetters)
{
    const std::vector<GenitiveNameCase> cases = {
        {"ИВАНОВ ИВАН ИВАНОВИЧ", 2, "ИВАНОВА ИВАНА ИВАНОВИЧА"},
        {"ИВАНОВ ИВАН ИВАНОВИЧ", 6, "ИВАНОВЫМ ИВАНОМ ИВАНОВИЧЕМ"},
        {"ПЕТРОВА АННА СЕРГЕЕВНА", 4, "ПЕТРОВУ АННУ СЕРГЕЕВНУ"},
        {"РИМСКИЙ-КОРСАКОВ НИКОЛАЙ АНДРЕЕВИЧ", 3, "РИМСКОМУ-КОРСАКОВУ НИКОЛАЮ АНДРЕЕВИЧУ"},
        {"МАМЕДОВ ЭЛЬДАР ГАСАН ОГЛЫ", 2, "МАМЕДОВА ЭЛЬДАРА ГАСАН ОГЛЫ"},
        {"ДИРЕКТОР ИВАНОВ ИВАН ИВАНОВИЧ", 6, "ДИРЕКТОРОМ ИВАНОВЫМ ИВАНОМ ИВАНОВИЧЕМ"},
        // A woman's first name in -ь alone is a woman's name.
        {"Айгюль", 2, "Айгюли"},
        {"Айгюль", 6, "Айгюлью"},
        {"Любовь", 3, "Любови"},
        // Neighbours: capitals without a patronymic stay as written; a surname with
        // initials in capitals declines as before.
        {"ООО РОМАШКА ПЛЮС", 2, "ООО РОМАШКА ПЛЮС"},
        {"ИВАНОВ ИВАН", 2, "ИВАНОВ ИВАН"},
        {"ИВАНОВ И.И.", 6, "ИВАНОВЫМ И.И."},
        {"Иванов Иван Иванович", 2, "Иванова Ивана Ивановича"},
    };
    for (const GenitiveNameCase& c : cases)
        EXPECT_EQ(DeclinedAsAField(c.phrase, c.fieldCase), c.expected) << c.phrase.toStdString() << ", case " << c.fieldCase;
}

TEST(PersonAfterAQuotedName, DeclinesAsThePersonsName)
{
    const std::vector<GenitiveNameCase> cases = {
        {"генеральный директор ООО «Вектор» Петров Пётр Петрович", 2,
         "генерального директора ООО «Вектор» Петрова Петра Петровича"},
        {"генеральный директор ООО «Вектор» Петров Пётр Петрович", 6,
         "генеральным директором ООО «Вектор» Петровым Петром Петровичем"},
        {"директор ООО \"Вектор\" Петрова А. Б.", 3, "директору ООО \"Вектор\" Петровой А. Б."},
        {"директор ООО «Альфа» Мамедов Эльдар Гасан оглы", 2, "директора ООО «Альфа» Мамедова Эльдара Гасан оглы"},
        // Neighbours: a lone surname, nothing or a participle after the quoted name.
        {"генеральный директор ООО «Вектор» Петров", 2, "генерального директора ООО «Вектор» Петров"},
        {"банк «Открытие»", 6, "банком «Открытие»"},
        {"Общество с ограниченной ответственностью «Ромашка», именуемое в дальнейшем «Арендодатель»", 3,
         "Обществу с ограниченной ответственностью «Ромашка», именуемому в дальнейшем «Арендодатель»"},
    };
    for (const GenitiveNameCase& c : cases)
        EXPECT_EQ(DeclinedAsAField(c.phrase, c.fieldCase), c.expected) << c.phrase.toStdString() << ", case " << c.fieldCase;
}

TEST(ListOfThings, EachMemberDeclinesWhole)
{
    const std::vector<GenitiveNameCase> cases = {
        {"паспорт, водительское удостоверение", 2, "паспорта, водительского удостоверения"},
        {"паспорт, водительское удостоверение", 6, "паспортом, водительским удостоверением"},
        {"паспорт, водительское удостоверение, страховой полис", 3,
         "паспорту, водительскому удостоверению, страховому полису"},
        {"жилой дом, земельный участок", 7, "жилом доме, земельном участке"},
        // Neighbours: a participle, a description and a person's name after the comma.
        {"договор, заключённый между сторонами", 2, "договора, заключённого между сторонами"},
        {"квартира, кадастровый номер 77:01:0001001:123", 2, "квартиры, кадастровый номер 77:01:0001001:123"},
        {"нежилое помещение, общая площадь 50 кв. м", 6, "нежилым помещением, общая площадь 50 кв. м"},
        {"Иванов Иван Иванович, Петров Петр Петрович", 3, "Иванову Ивану Ивановичу, Петрову Петру Петровичу"},
    };
    for (const GenitiveNameCase& c : cases)
        EXPECT_EQ(DeclinedAsAField(c.phrase, c.fieldCase), c.expected) << c.phrase.toStdString() << ", case " << c.fieldCase;
}

} // namespace

namespace {

// A person's name in a phrase keeps its person: a foreign surname the rules cannot
// decline stays, a man's surname in the genitive after a man's noun in the genitive
// stays with it, a name in apposition to a noun naming a person agrees with it, a
// position written short stays with its complement before the name.
TEST(NamesInPhrase, ThePersonNamedKeepsTheName)
{
    ExpectPhraseInEveryCase({
        {u"дочь гражданина Орлова",
         {u"дочь гражданина Орлова", u"дочери гражданина Орлова", u"дочери гражданина Орлова",
          u"дочь гражданина Орлова", u"дочерью гражданина Орлова", u"дочери гражданина Орлова"}},
        {u"сын покупателя Смирнова",
         {u"сын покупателя Смирнова", u"сына покупателя Смирнова", u"сыну покупателя Смирнова",
          u"сына покупателя Смирнова", u"сыном покупателя Смирнова", u"сыне покупателя Смирнова"}},
        {u"брат Сергей", {u"брат Сергей", u"брата Сергея", u"брату Сергею", u"брата Сергея", u"братом Сергеем", u"брате Сергее"}},
        {u"сестра Анна", {u"сестра Анна", u"сестры Анны", u"сестре Анне", u"сестру Анну", u"сестрой Анной", u"сестре Анне"}},
        {u"тётя Галина Петровна",
         {u"тётя Галина Петровна", u"тёти Галины Петровны", u"тёте Галине Петровне", u"тётю Галину Петровну",
          u"тётей Галиной Петровной", u"тёте Галине Петровне"}},
        {u"лицо без гражданства Юсупов Рустам",
         {u"лицо без гражданства Юсупов Рустам", u"лица без гражданства Юсупова Рустама",
          u"лицу без гражданства Юсупову Рустаму", u"лицо без гражданства Юсупова Рустама",
          u"лицом без гражданства Юсуповым Рустамом", u"лице без гражданства Юсупове Рустаме"}},
        {u"пом. генерального директора Смирнов Игорь Олегович",
         {u"пом. генерального директора Смирнов Игорь Олегович", u"пом. генерального директора Смирнова Игоря Олеговича",
          u"пом. генерального директора Смирнову Игорю Олеговичу", u"пом. генерального директора Смирнова Игоря Олеговича",
          u"пом. генерального директора Смирновым Игорем Олеговичем", u"пом. генерального директора Смирнове Игоре Олеговиче"}},
        {u"и. о. директора школы Лебедев Павел Ильич",
         {u"и. о. директора школы Лебедев Павел Ильич", u"и. о. директора школы Лебедева Павла Ильича",
          u"и. о. директора школы Лебедеву Павлу Ильичу", u"и. о. директора школы Лебедева Павла Ильича",
          u"и. о. директора школы Лебедевым Павлом Ильичом", u"и. о. директора школы Лебедеве Павле Ильиче"}},
        // Neighbours: a first name in the genitive after a relative is the parent's
        // and stays; a position written short without a name stays whole.
        {u"сын Сергея", {u"сын Сергея", u"сына Сергея", u"сыну Сергея", u"сына Сергея", u"сыном Сергея", u"сыне Сергея"}},
        {u"дочь Ивана", {u"дочь Ивана", u"дочери Ивана", u"дочери Ивана", u"дочь Ивана", u"дочерью Ивана", u"дочери Ивана"}},
        {u"пом. директора", {u"пом. директора", u"пом. директора", u"пом. директора", u"пом. директора", u"пом. директора", u"пом. директора"}},
        {u"и. о. директора школы",
         {u"и. о. директора школы", u"и. о. директора школы", u"и. о. директора школы", u"и. о. директора школы",
          u"и. о. директора школы", u"и. о. директора школы"}},
    });
}

} // namespace
