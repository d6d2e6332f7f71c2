// DeclineLongWordE: the table's structure, plural adjectives with the caller's
// animacy, neuter nouns and adjectives, plurals and numerals in every case, and the
// correction.
#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"
#include "vowelrulestesting.h"

namespace {

// The counts add up to 70 rows, with the correction counted apart from them. Adding a row,
// removing one or giving it another outcome changes a count, so a deliberate change to the table
// has to change this list too. "unchanged" stands here twice because a row that leaves the word
// alone may still write gender 3, as for суфле, or may write nothing, as for шоссе.
TEST(LongWordE, TableStructure)
{
    ExpectRuleTableStructure(LongWordERules(), {
{"DeclEe_Ego_Emu_Ee_Im_Em; gender 3; animacy —", 1},
        {"unchanged; gender —; animacy —", 15},
        {"DeclE_H_M_Anim_Mi_H (caller's animacy); gender 4; animacy —", 17},
        {"DeclE_Ja_Ju_E_Em_I; gender 3; animacy —", 12},
        {"unchanged; gender 3; animacy —", 2},
        {"DeclE_0_Am_0_Ami_Ah; gender 4; animacy —", 2},
        {"DeclOe_Ogo_Omu_Oe_Im_Om; gender 3; animacy —", 1},
        {"DeclOe_Ogo_Omu_Oe_Ym_Om; gender 3; animacy —", 1},
        {"DeclE_Eh_Em_E_Qmja_Eh; gender 4; animacy —", 1},
        {"DeclE_A_U_E_Em_E; gender 3; animacy —", 2},
        {"DeclE_Ja_Ju_E_Em_E; gender 3; animacy —", 9},
        {"DeclE_Ego_Emu_E_Im_Em; gender 3; animacy —", 7},
    });
    // This is the -певучие row, which TraceNamesTheRow below sees under the prefix "fix:".
    EXPECT_EQ(LongWordERules().table().corrections.size(), 1u);
}

// Every word of five lower-case letters ending е, on а to я and ё at positions 2 to
// 4 and on ж, б, о, р, ё at position 5, matches exactly one row of the table.
TEST(LongWordE, EveryWordMatchesOneRow)
{
    // Positions count from the end, the fixed е being position 1. That gives 33 letters at each of
    // three positions and five at the last: 33 × 33 × 33 × 5 = 179,685 words. Since exactly one
    // row must match, a gap fails as well as an overlap. Rows that differ only in longer words,
    // such as живучие against созвучие, need the real words of the tests below.
    ExpectEveryWordMatchesOneRow(LongWordERules(), u'е', QStringLiteral("жборё"));
}

TEST(LongWordE, PluralAdjectivesTakeTheCallersAnimacy)
{
    // The six forms carry the accusative for things, equal to the nominative; the string after
    // them is the accusative for an animate noun, equal to the genitive. So новые stays новые
    // before a thing and becomes новых before a person. The handler cannot tell which applies from
    // the adjective alone, hence the caller's animacy. The last string is the form for case 0, the
    // word less its -е.
    ExpectAdjectiveForms(DeclineLongWordE, {
        {"новые", {"новые", "новых", "новым", "новые", "новыми", "новых"}, "новых", 4, "новы"},
        {"красные", {"красные", "красных", "красным", "красные", "красными", "красных"}, "красных", 4, "красны"},
        {"синие", {"синие", "синих", "синим", "синие", "синими", "синих"}, "синих", 4, "сини"},
        {"другие", {"другие", "других", "другим", "другие", "другими", "других"}, "других", 4, "други"},
        {"хорошие", {"хорошие", "хороших", "хорошим", "хорошие", "хорошими", "хороших"}, "хороших", 4, "хороши"},
        {"рабочие", {"рабочие", "рабочих", "рабочим", "рабочие", "рабочими", "рабочих"}, "рабочих", 4, "рабочи"},
        {"свежие", {"свежие", "свежих", "свежим", "свежие", "свежими", "свежих"}, "свежих", 4, "свежи"},
        {"чужие", {"чужие", "чужих", "чужим", "чужие", "чужими", "чужих"}, "чужих", 4, "чужи"},
        {"живучие", {"живучие", "живучих", "живучим", "живучие", "живучими", "живучих"}, "живучих", 4, "живучи"},
        // Correction: певучие is a plural adjective, not a neuter noun (певучия).
        {"певучие", {"певучие", "певучих", "певучим", "певучие", "певучими", "певучих"}, "певучих", 4, "певучи"},
    });
}

// No entry here expects an animacy to be written, since the rows of this table leave it to the
// caller; a row that began to write one would fail here.
TEST(LongWordE, Words)
{
    // Similar endings need different rows. Nouns in -ие take -и in the last case (здании) where
    // those in -ье keep -е (платье), while третье and медвежье decline as adjectives (третьего).
    // Adjectives in -ое take -ым, but -им after г and ш: новым, другим, большим. Case 0 drops what
    // the row replaces, one letter in здани and two in втор. An entry with empty braces expects
    // the word back in each case with nothing written, as for здаНие, whose capital keeps it off
    // the lower-case rows.
    ExpectWordForms(DeclineLongWordE, {
        {"здание", {"здание", "здания", "зданию", "здание", "зданием", "здании"}, 3, kNotWritten, "здани"},
        {"участие", {"участие", "участия", "участию", "участие", "участием", "участии"}, 3, kNotWritten, "участи"},
        {"многоточие", {"многоточие", "многоточия", "многоточию", "многоточие", "многоточием", "многоточии"}, 3, kNotWritten, "многоточи"},
        {"оружие", {"оружие", "оружия", "оружию", "оружие", "оружием", "оружии"}, 3, kNotWritten, "оружи"},
        {"созвучие", {"созвучие", "созвучия", "созвучию", "созвучие", "созвучием", "созвучии"}, 3, kNotWritten, "созвучи"},
        {"благозвучие", {"благозвучие", "благозвучия", "благозвучию", "благозвучие", "благозвучием", "благозвучии"}, 3, kNotWritten, "благозвучи"},
        {"платье", {"платье", "платья", "платью", "платье", "платьем", "платье"}, 3, kNotWritten, "плать"},
        {"побережье", {"побережье", "побережья", "побережью", "побережье", "побережьем", "побережье"}, 3, kNotWritten, "побережь"},
        {"здоровье", {"здоровье", "здоровья", "здоровью", "здоровье", "здоровьем", "здоровье"}, 3, kNotWritten, "здоровь"},
        {"отребье", {"отребье", "отребья", "отребью", "отребье", "отребьем", "отребье"}, 3, kNotWritten, "отребь"},
        {"третье", {"третье", "третьего", "третьему", "третье", "третьим", "третьем"}, 3, kNotWritten, "треть"},
        {"медвежье", {"медвежье", "медвежьего", "медвежьему", "медвежье", "медвежьим", "медвежьем"}, 3, kNotWritten, "медвежь"},
        {"божье", {"божье", "божьего", "божьему", "божье", "божьим", "божьем"}, 3, kNotWritten, "божь"},
        {"вражье", {"вражье", "вражьего", "вражьему", "вражье", "вражьим", "вражьем"}, 3, kNotWritten, "вражь"},
        {"рыбье", {"рыбье", "рыбьего", "рыбьему", "рыбье", "рыбьим", "рыбьем"}, 3, kNotWritten, "рыбь"},
        {"второе", {"второе", "второго", "второму", "второе", "вторым", "втором"}, 3, kNotWritten, "втор"},
        {"новое", {"новое", "нового", "новому", "новое", "новым", "новом"}, 3, kNotWritten, "нов"},
        {"другое", {"другое", "другого", "другому", "другое", "другим", "другом"}, 3, kNotWritten, "друг"},
        {"большое", {"большое", "большого", "большому", "большое", "большим", "большом"}, 3, kNotWritten, "больш"},
        {"хорошее", {"хорошее", "хорошего", "хорошему", "хорошее", "хорошим", "хорошем"}, 3, kNotWritten, "хорош"},
        {"синее", {"синее", "синего", "синему", "синее", "синим", "синем"}, 3, kNotWritten, "син"},
        {"общее", {"общее", "общего", "общему", "общее", "общим", "общем"}, 3, kNotWritten, "общ"},
        {"пятое", {"пятое", "пятого", "пятому", "пятое", "пятым", "пятом"}, 3, kNotWritten, "пят"},
        {"сердце", {"сердце", "сердца", "сердцу", "сердце", "сердцем", "сердце"}, 3, kNotWritten, "сердц"},
        {"солнце", {"солнце", "солнца", "солнцу", "солнце", "солнцем", "солнце"}, 3, kNotWritten, "солнц"},
        {"училище", {"училище", "училища", "училищу", "училище", "училищем", "училище"}, 3, kNotWritten, "училищ"},
        {"граждане", {"граждане", "граждан", "гражданам", "граждан", "гражданами", "гражданах"}, 4, kNotWritten, "граждан"},
        {"крестьяне", {"крестьяне", "крестьян", "крестьянам", "крестьян", "крестьянами", "крестьянах"}, 4, kNotWritten, "крестьян"},
        {"бояре", {"бояре", "бояр", "боярам", "бояр", "боярами", "боярах"}, 4, kNotWritten, "бояр"},
        {"четыре", {"четыре", "четырех", "четырем", "четыре", "четырьмя", "четырех"}, 4, kNotWritten, "четыр"},
        {"суфле", {"суфле", "суфле", "суфле", "суфле", "суфле", "суфле"}, 3, kNotWritten},
        {"пенсне", {"пенсне", "пенсне", "пенсне", "пенсне", "пенсне", "пенсне"}, 3, kNotWritten},
        {"кашне", {"кашне", "кашне", "кашне", "кашне", "кашне", "кашне"}, 3, kNotWritten},
        {"шоссе", {}},
        {"резюме", {}},
        {"стоие", {}},
        {"здаНие", {}},
        {"новЫе", {}},
    });
}

TEST(LongWordE, TraceNamesTheRow)
{
    // Each pair is a word and the row that must decide it. The first letter alone separates
    // живучие from созвучие; певучие would fall to the same row as созвучие if its correction did
    // not decide first. For шоссе the с before -е is outside the listed letters, so a word left
    // unchanged still has a row to name.
    const std::vector<std::pair<QString, QString>> cases = {
        {"здание", "-[аеоуыя]ние"},
        {"живучие", "-вучие {first letter ж}"},
        {"созвучие", "-вучие {first letter not ж}"},
        {"певучие", "fix: -певучие"},
        {"новые", "-[бвдзлмнпрстц]ые"},
        {"шоссе", "-[^еилнорцщыь]е"},
    };
    for (const auto& [word, rule] : cases) {
        // A fresh trace for each word keeps the result of one pass from hiding a missing write in
        // the next.
        DeclRuleTrace trace;
        SetDeclRuleTrace(&trace);
        DeclineWord(word, 1, nullptr, nullptr, nullptr);
        // The trace is a local of this loop pass, so its pointer has to be withdrawn before the
        // pass ends; a later call would otherwise write to a dead object.
        SetDeclRuleTrace(nullptr);
        EXPECT_EQ(trace.handler, "DeclineLongWordE");
        EXPECT_EQ(trace.rule, rule) << word.toStdString();
    }
}

// A plural adjective agrees with the noun after it, through the animacy the phrase
// layer finds in the noun.
TEST(LongWordE, PluralAdjectivesAgreeInPhrases)
{
    struct PhraseCase {
        QString text;
        // This is the phrase layer's numbering, which is not the handlers': 6 is the instrumental
        // and 7 the prepositional here, while a handler takes 5 and 6 for them.
        int fieldCase;
        QString expected;
    };
    // The first two entries share adjective and case, so only the noun can make the difference:
    // учителя are persons and give новых, решения are things and leave новые. The singular второе
    // здание runs with the same kPhrasePlural argument and must still come out singular.
    const std::vector<PhraseCase> cases = {
        {"новые учителя", 4, "новых учителей"},
        {"новые решения", 4, "новые решения"},
        {"новые учителя", 2, "новых учителей"},
        {"новые решения", 6, "новыми решениями"},
        {"второе здание", 7, "втором здании"},
    };
    for (const PhraseCase& c : cases)
        EXPECT_EQ(DeclinePhrase(c.text, kPhraseGeneral, kPhrasePlural, c.fieldCase, 0), c.expected)
            << c.text.toStdString() << ", case " << c.fieldCase;
}

} // namespace
