// Four-letter words: every key of the 22 tables in cases 0 to 6, the number of keys
// per outcome, the look-up's precedence and wildcards, the edge cases of each group
// of handlers with hand-typed forms, the corrections, and the rule trace.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "declension/endingbuilders.h"
#include "declension/ruletrace.h"
#include "declension/rules/fourlettertable.h"
#include "printqstring.h"

namespace {

constexpr int kM = kDeclMasculine;
constexpr int kF = kDeclFeminine;
constexpr int kN = kDeclNeuter;
constexpr int kPl = kDeclPlural;
// In a gender or animacy field this means that the row leaves the caller's variable as it was.
// That differs from 0, which is a value the row does write.
constexpr int kNo = FourLetterRow::kNotWritten;
// A default-constructed builder marks a row that gives the word back as it came. Such a row can
// still write gender and animacy, as кино does with neuter and 0.
constexpr FourLetterBuilder kUnchanged;

// The field case codes of the six cases (5 is a second accusative code).
const int kFieldCodes[6] = {1, 2, 3, 4, 6, 7};
// Put in the gender variable before a call, so that finding 9 afterwards shows the call left it
// alone. This works only while none of the gender codes is 9.
constexpr int kPresetGender = 9;

// The word a key stands for: a wildcard becomes `any`.
QString Witness(const char16_t* key, QChar any = QChar(u'к'))
{
    QString word = QString::fromUtf16(key);
    // A "?" anywhere in the key takes the same letter, so ?афе is tried as кафе and ?еле as келе.
    // The word must not also match a more exact key of the same table, because the look-up would
    // then choose another row than the one being tested.
    word.replace(QChar(u'?'), any);
    return word;
}

// What a row gives, worked out from the row alone.
QString Expected(const FourLetterRow& row, const QString& word, int declCase, int callerAnimacy)
{
    // Returned before the ё step, so a row without a builder leaves the word's ё in place too.
    if (row.builder.unchanged())
        return word;
    QString stem = word;
    // The change is made in the whole word before the builder cuts it, so it shows in the
    // nominative as well: пётр gives петр and then петра. A row without the flag keeps the letter,
    // as in клёв, клёва.
    if (row.yoToYe)
        stem.replace(QChar(u'ё'), QChar(u'е'));
    // The animacy argument matters in the accusative only, and the row decides whether it is the
    // caller's value or a fixed 0. callerAnimacy has to be the value from before the call: свой
    // writes 0 back, yet a caller that came with 1 gets своего.
    if (row.builder.anim)
        return row.builder.anim(stem, declCase,
                                row.argument == FourLetterArgument::CallerAnimacy ? callerAnimacy : 0);
    return row.builder.plain(stem, declCase);
}

// Finds the correction that overrides a listed key; null means that the listed row stands.
const FourLetterRow* FixFor(const FourLetterTable& table, const char16_t* key)
{
    for (const FourLetterRow& fix : table.fixes) {
        // The views compare the letters. The keys in the two lists are separate string literals,
        // so equal pointers could not be relied on.
        if (QStringView(fix.key) == QStringView(key))
            return &fix;
    }
    return nullptr;
}

TEST(FourLetterTables, EveryKeyInCasesZeroToSix)
{
    int keys = 0;
    // The handlers are called directly here, with cases counted 1 to 6, so the field case codes of
    // DeclineWord play no part in this test.
    for (const FourLetterHandlerTable& entry : FourLetterTables()) {
        const FourLetterTable& table = *entry.table;
        SCOPED_TRACE(table.handler);
        for (const FourLetterRow& listed : table.keys) {
            ++keys;
            const FourLetterRow* fix = FixFor(table, listed.key);
            // A correction replaces the listed row as a whole, with its builder, gender and
            // animacy. For июнь, which the trace test shows to be decided by a fix, the
            // expectation must therefore come from the fix and not from the listed row.
            const FourLetterRow& row = fix ? *fix : listed;
            const QString word = Witness(listed.key);
            SCOPED_TRACE(word.toStdString());
            // The key sits in the table of the handler its final letter selects.
            EXPECT_EQ(SelectWordHandler(word), entry.handler);
            // Both values are needed: an Anim builder gives a different accusative for each, and a
            // row that writes no animacy has to leave either one as it was.
            for (int caller : {0, 1}) {
                // Case 0 names no case, but a handler still has to pass it to the builder, which
                // then adds no ending: мама comes back as мам.
                for (int declCase = 0; declCase <= 6; ++declCase) {
                    int gender = kPresetGender;
                    int animate = caller;
                    // The handlers take this pointer but must not write through it; a changed 42
                    // would show that one did.
                    int reserved = 42;
                    EXPECT_EQ(entry.handler(word, declCase, &gender, &animate, &reserved),
                              Expected(row, word, declCase, caller))
                        << "case " << declCase << ", caller " << caller;
                    // Gender and animacy are checked on each pass, case 0 included, because
                    // writing them must not depend on the case asked for.
                    EXPECT_EQ(gender, row.gender == kNo ? kPresetGender : row.gender);
                    EXPECT_EQ(animate, row.animacy == kNo ? caller : row.animacy) << "caller " << caller;
                    EXPECT_EQ(reserved, 42);
                }
            }
        }
    }
    // The sum over the 22 tables. The group counts in KeysPerOutcome add up to the same number
    // (265 for the А table, 20 for Б, 19 for В and so on), so adding or removing a key means
    // changing both tests.
    EXPECT_EQ(keys, 1540);
}

TEST(FourLetterTables, KeysAreLowerCaseFourLetterWordsListedOnce)
{
    for (const FourLetterHandlerTable& entry : FourLetterTables()) {
        const FourLetterTable& table = *entry.table;
        SCOPED_TRACE(table.handler);
        QSet<QString> seen;
        for (const FourLetterRow& row : table.keys) {
            const QString key = QString::fromUtf16(row.key);
            EXPECT_EQ(key.size(), 4) << key.toStdString();
            // Of two rows with the same key text in one table only one could decide a word, and
            // the other would be dead.
            EXPECT_FALSE(seen.contains(key)) << key.toStdString();
            seen.insert(key);
            for (int i = 0; i < 4; ++i) {
                const QChar c = key.at(i);
                // ё needs a test of its own because in Unicode it lies after я, outside the range
                // from а to я.
                const bool letter = (c >= QChar(u'а') && c <= QChar(u'я')) || c == QChar(u'ё');
                // The wildcard may stand in the first three places only. The final letter selects
                // the handler, and so the table, which means a key without a fixed final letter
                // would belong to no one table.
                EXPECT_TRUE(letter || (i < 3 && c == QChar(u'?'))) << key.toStdString();
            }
        }
        // Every correction mends a key of its own table.
        for (const FourLetterRow& fix : table.fixes)
            EXPECT_TRUE(seen.contains(QString::fromUtf16(fix.key))) << QString::fromUtf16(fix.key).toStdString();
    }
}

// The number of keys per outcome, in the order of each rule table.
struct GroupCount {
    FourLetterBuilder builder;
    int gender;
    int animacy;
    int keys;
    // False unless given. One group below sets it, a single key in the Р table; without it
    // Decl0_A_U_A_Om_E would return the stem with its ё, since that builder cuts nothing.
    bool yoToYe = false;
};

TEST(FourLetterTables, KeysPerOutcome)
{
    // Each entry stands for a run of neighbouring rows, so the order counts, and a builder comes
    // again when gender or animacy differs: DeclA_Y_E_U_Oj_E has 118 feminine inanimate keys, 34
    // feminine animate and 11 masculine animate. Rows are counted as listed, with the corrections
    // left out, so a new correction does not change these numbers, while moving a row out of its
    // run does.
    const std::vector<std::pair<DeclWordHandler, std::vector<GroupCount>>> expected = {
        {DeclineFourLetterWordA,
         {
             {DeclA_Y_E_U_Oj_E, kF, 0, 118},
             {DeclA_I_E_U_Oj_E, kF, 0, 34},
             {DeclA_Y_E_U_Oj_E, kF, 1, 34},
             {DeclA_I_E_U_Ej_E, kF, 0, 23},
             {DeclA_Ov_Am_A_Ami_Ah, kPl, 0, 14},
             {DeclA_Y_E_U_Oj_E, kM, 1, 11},
             {DeclA_0_Am_A_Ami_Ah, kPl, 0, 8},
             {DeclA_I_E_U_Oj_E, kF, 1, 7},
             {DeclA_I_E_U_Ej_E, kM, 1, 5},
             {DeclA_I_E_U_Ej_E, kF, 1, 3},
             {DeclA_0_Am_0_Ami_Ah, kPl, 0, 1},
             {DeclA_0_Am_0_Ami_Ah, kPl, 1, 1},
             {DeclA_I_E_U_Oj_E, kM, 1, 1},
             {DeclA_Oj_Oj_U_Oj_Oj, kF, 0, 1},
             {DeclJca_Ic_Jcam_Jca_Jcami_Jcah, kPl, 0, 1},
             {DeclNa_On_Nam_Na_Nami_Nah, kPl, 0, 1},
             {DeclRa_Er_Ram_Ra_Rami_Rah, kF, 0, 1},
             {DeclY_WordLet_Am_Y_Ami_Ah, kPl, 0, 1},
         }},
        {DeclineFourLetterWordB,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 15},
             {Decl0_A_U_A_Om_E, kM, 1, 5},
         }},
        {DeclineFourLetterWordV,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 17},
             {Decl0_A_U_A_Om_E, kM, 1, 2},
         }},
        {DeclineFourLetterWordG,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 23},
             {Decl0_A_U_A_Om_E, kM, 1, 3},
         }},
        {DeclineFourLetterWordD,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 31},
             {Decl0_A_U_A_Om_E, kM, 1, 9},
         }},
        {DeclineFourLetterWordE,
         {
             {DeclE_H_M_Anim_Mi_H, kPl, kNo, 5},
             {DeclE_Ego_Emu_E_Im_Em, kN, 0, 3},
             {DeclE_Ja_Ju_E_Em_E, kN, 0, 3},
             {kUnchanged, kN, kNo, 2},
             {DeclE_Ih_Im_Ih_Imi_Ih, kPl, 0, 2},
             {DeclE_I_U_E_Em_E, kN, 0, 1},
         }},
        {DeclineFourLetterWordZ,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 19},
         }},
        {DeclineFourLetterWordI,
         {
             {DeclI_Ej_Jam_I_Jami_Jah, kPl, 0, 46},
             {DeclI_0_Am_I_Ami_Ah, kPl, 0, 38},
             {DeclI_Ov_Am_I_Ami_Ah, kPl, 0, 21},
             {DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 1, 15},
             {DeclI_Ej_Am_I_Ami_Ah, kPl, 0, 14},
             {DeclI_Ov_Am_Ov_Ami_Ah, kPl, 1, 12},
             {DeclI_Q_Jam_I_Jami_Jah, kPl, 0, 10},
             {DeclI_0_Am_0_Ami_Ah, kPl, 1, 7},
             {DeclI_Ej_Am_Ej_Ami_Ah, kPl, 1, 7},
             {DeclI_Ev_Jam_I_Jami_Jah, kPl, 0, 7},
             {DeclKi_Ok_Kam_Ki_Kami_Kah, kPl, 0, 6},
             {DeclI_J_Jam_I_Jami_Jah, kPl, 0, 5},
             {DeclI_Ih_Im_Ih_Imi_Ih, kPl, 0, 3},
             {Decl0_H_M_Anim_Mi_H, kPl, kNo, 2},
             {DeclI_Ej_Jam_Ej_Qmi_Jah, kPl, 1, 2},
             {DeclI_J_Jam_J_Jami_Jah, kPl, 1, 2},
             {DeclI_Ov_Am_I_Ami_Ah, kPl, 1, 2},
             {DeclI_Q_Jam_I_Jami_Jah, kPl, 1, 2},
             {DeclKi_Ek_Kam_Ki_Kami_Kah, kPl, 0, 2},
             {DeclI_Ej_Am_I_Ami_Ah, kPl, 1, 1},
             {DeclI_Ej_Jam_Ej_Jami_Jah, kPl, 0, 1},
             {DeclI_Ih_Im_Ih_Imi_Ih, kPl, 1, 1},
             {DeclKi_Ok_Kam_Ok_Kami_Kah, kPl, 1, 1},
         }},
        {DeclineFourLetterWordJ,
         {
             {DeclJ_Ja_Ju_J_Em_E, kM, 0, 11},
             {DeclYj_Ogo_Omu_Anim_Ym_Om, kM, kNo, 4},
             {DeclX_Ja_Ju_Ja_Em_E, kM, 1, 3},
             {DeclJ_Ego_Emu_Anim_Im_Em, kM, 0, 2},
             {DeclOj_Ogo_Omu_Anim_Ym_Om, kM, kNo, 2},
             {DeclEj_Qja_Qju_Ej_Qem_Qe, kM, 0, 1},
             {DeclIj_Ogo_Omu_Anim_Im_Om, kM, kNo, 1},
         }},
        {DeclineFourLetterWordK,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 56},
             {Decl0_A_U_A_Om_E, kM, 1, 12},
             {DeclEk_Jka_Jku_Ek_Jkom_Jke, kM, 0, 8},
         }},
        {DeclineFourLetterWord,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 32},
             {Decl0_A_U_A_Om_E, kM, 1, 18},
             {Decl0_A_U_0_Em_E, kM, 0, 15},
             {Decl0_A_U_A_Em_E, kM, 1, 3},
             {DeclE_Ego_Emu_E_Im_Em, kN, 0, 2},
             {DeclEc_Ca_Cu_Ca_Com_Ce, kM, 1, 2},
             {Decl0_A_U_0_Om_E, kM, 1, 1},
             {Decl0_A_U_A_Om_E, kM, 0, 1},
             {DeclEc_Jca_Jcu_Jca_Jcom_Jce, kM, 1, 1},
             {DeclEc_Qca_Qcu_Ec_Qcom_Qce, kM, 0, 1},
             {DeclJac_Jca_Jcu_Jca_Jcem_Jce, kM, 1, 1},
         }},
        {DeclineFourLetterWordL,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 15},
             {DeclEl_La_Lu_La_Lom_Le, kM, 1, 4},
             {Decl0_A_U_A_Om_E, kM, 1, 2},
             {Decl0_A_U_0_Om_E, kM, 1, 1},
             {DeclEl_La_Lu_El_Lom_Le, kM, 0, 1},
             {DeclOl_La_Lu_Ol_Lom_Le, kM, 0, 1},
         }},
        {DeclineFourLetterWordM,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 20},
             {DeclEm_Jma_Jmu_Em_Jmom_Jme, kM, 0, 6},
             {Decl0_A_U_A_Om_E, kM, 1, 4},
             {Decl0_A_U_A_Om_E, kM, 0, 1},
         }},
        {DeclineFourLetterWordN,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 30},
             {Decl0_A_U_A_Om_E, kM, 1, 10},
             {Decl0_A_U_A_Om_E, kM, 0, 1},
             {DeclEn_Na_Nu_Na_Nom_Ne, kM, 0, 1},
             {DeclIn_Nogo_Nomu_Nogo_Nim_Nom, kM, 0, 1},
         }},
        {DeclineFourLetterWordO,
         {
             {DeclO_A_U_O_Om_E, kN, 0, 35},
             {kUnchanged, kN, 0, 1},
             {DeclO_Ogo_Omu_Ogo_Im_Om, kN, 0, 1},
         }},
        {DeclineFourLetterWordP,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 15},
             {Decl0_A_U_A_Om_E, kM, 1, 5},
         }},
        {DeclineFourLetterWordR,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 29},
             {Decl0_A_U_A_Om_E, kM, 1, 12},
             {Decl0_A_U_A_Om_E, kM, 1, 1, true},
         }},
        {DeclineFourLetterWordS,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 54},
             {Decl0_A_U_A_Om_E, kM, 1, 9},
             {Decl0_A_U_0_Om_E, kNo, kNo, 2},
             {DeclEs_Sa_Su_Es_Som_Se, kM, 0, 2},
             {kUnchanged, kF, 1, 1},
             {Decl0_A_U_0_Om_E, kM, 1, 1},
             {Decl0_A_U_A_Om_E, kM, 0, 1},
         }},
        {DeclineFourLetterWordT,
         {
             {Decl0_A_U_0_Om_E, kM, 0, 76},
             {Decl0_A_U_A_Om_E, kM, 1, 14},
             {DeclOt_Ogo_Omu_Ot_Im_Om, kM, 0, 1},
         }},
        {DeclineFourLetterWordY,
         {
             {DeclY_Ov_Am_Y_Ami_Ah, kPl, 0, 89},
             {DeclY_0_Am_Y_Ami_Ah, kPl, 0, 88},
             {DeclY_Ov_Am_Ov_Ami_Ah, kPl, 1, 32},
             {DeclY_0_Am_0_Ami_Ah, kPl, 1, 19},
             {DeclY_Ov_Am_Y_Ami_Ah, kPl, 1, 2},
             {DeclCy_Ec_Cam_Ec_Cami_Cah, kPl, 1, 1},
             {DeclY_0_Am_Y_Ami_Ah, kNo, kNo, 1},
             {DeclY_WordLet_Am_Y_Ami_Ah, kPl, 0, 1},
         }},
        {DeclineFourLetterWordQ,
         {
             {DeclQ_I_I_Q_Qju_I, kF, 0, 60},
             {DeclX_Ja_Ju_Ja_Em_E, kM, 1, 8},
             {DeclQ_Ja_Ju_Q_Em_E, kM, 0, 7},
             {DeclQ_Ja_Ju_Q_Em_E, kF, 0, 3},
             {DeclEnq_Nja_Nju_Enq_Nem_Ne, kM, 0, 2},
             {DeclOzhq_Zhi_Zhi_Ozhq_Ozhqju_Zhi, kF, 0, 2},
             {DeclQ_Eri_Eri_Q_Erqju_Eri, kF, 1, 2},
             {DeclQ_I_I_Q_Qju_I, kF, 1, 2},
             {DeclQ_I_I_Q_Qju_I, kPl, 0, 2},
             {DeclPronounAll, kF, 0, 1},
             {DeclQ_Eni_Eni_Q_Enqju_Eni, kF, 0, 1},
             {DeclQ_I_I_Q_Em_I, kM, 0, 1},
             {DeclX_Ja_Ju_Ja_Em_E, kM, 0, 1},
         }},
        {DeclineFourLetterWordJa,
         {
             {DeclJa_I_E_Ju_Ej_E, kF, 0, 29},
             {DeclJa_I_E_Ju_Ej_E, kM, 1, 15},
             {DeclJa_I_E_Ju_Ej_E, kF, 1, 12},
             {DeclJa_Eni_Eni_Ja_Enem_Eni, kF, 0, 3},
             {DeclJa_Ej_Ej_Ju_Ej_Ej, kF, 0, 2},
             {DeclJa_Ej_Jam_Ja_Jami_Jah, kPl, 0, 2},
             {DeclEbja_Ebja_Ebe_Ebja_Oboj_Ebe, kM, 1, 1},
             {DeclJa_Ev_Jam_Ja_Jami_Jah, kPl, 0, 1},
             {DeclJa_I_I_Ju_Ej_I, kF, 0, 1},
             {DeclJa_I_I_Ju_Ej_I, kF, 1, 1},
             {DeclX_Ja_Ju_Ja_Em_E, kM, 1, 1},
         }},
    };
    // With equal sizes, and with each handler listed once and found below, no table can go without
    // its counts.
    ASSERT_EQ(expected.size(), FourLetterTables().size());
    for (const auto& [handler, groups] : expected) {
        // The table is looked up by its handler, so the order of FourLetterTables() does not
        // matter here.
        const FourLetterTable* table = nullptr;
        for (const FourLetterHandlerTable& entry : FourLetterTables()) {
            if (entry.handler == handler)
                table = entry.table;
        }
        // Fatal, because the next line already reads through the pointer.
        ASSERT_NE(table, nullptr);
        SCOPED_TRACE(table->handler);
        std::vector<GroupCount> found;
        for (const FourLetterRow& row : table->keys) {
            // Rebuilds the runs from the table: a row joins the last group only if both builder
            // pointers, the gender, the animacy and the ё flag are equal to those of that group.
            // The empty test comes first because back() may not be called on an empty vector. A
            // stray row inside a run splits it, and the number of groups then no longer agrees.
            const bool same = !found.empty() && found.back().builder.plain == row.builder.plain
                && found.back().builder.anim == row.builder.anim && found.back().gender == row.gender
                && found.back().animacy == row.animacy && found.back().yoToYe == row.yoToYe;
            if (same)
                ++found.back().keys;
            else
                found.push_back({row.builder, row.gender, row.animacy, 1, row.yoToYe});
        }
        // Fatal, since the loop indexes both vectors with the same g.
        ASSERT_EQ(found.size(), groups.size());
        for (size_t g = 0; g < groups.size(); ++g) {
            // Puts the group's position in the message, because EXPECT_TRUE on function pointers
            // does not tell which builder differs.
            SCOPED_TRACE(g);
            EXPECT_TRUE(found[g].builder.plain == groups[g].builder.plain
                        && found[g].builder.anim == groups[g].builder.anim);
            EXPECT_EQ(found[g].gender, groups[g].gender);
            EXPECT_EQ(found[g].animacy, groups[g].animacy);
            EXPECT_EQ(found[g].keys, groups[g].keys);
            EXPECT_EQ(found[g].yoToYe, groups[g].yoToYe);
        }
    }
}

TEST(FourLetterTables, OtherFinalLettersByLetter)
{
    // DeclineFourLetterWord serves several final letters: ж 9, ф 11, х 16, ц 14, ч 11,
    // ш 5, щ 9, ё 2.
    QMap<QChar, int> perLetter;
    for (const FourLetterRow& row : kFourLetterTable.keys)
        ++perLetter[QChar(row.key[3])];
    // Adds up to 77, the same as the groups of DeclineFourLetterWord above: 32 + 18 + 15 + 3 + 2 +
    // 2 and five groups of one key. A final letter that is not in this map makes the comparison
    // fail too.
    const QMap<QChar, int> expected = {{u'ж', 9}, {u'ф', 11}, {u'х', 16}, {u'ц', 14},
                                       {u'ч', 11}, {u'ш', 5},  {u'щ', 9},  {u'ё', 2}};
    EXPECT_EQ(perLetter, expected);
}

// A small table for the look-up's precedence: positions are compared from the end,
// and a letter beats "?" at the first position where matching keys differ.
const FourLetterRow kPrecedenceKeys[] = {
    {u"кото", kUnchanged, 1, kNo},
    {u"?ото", kUnchanged, 2, kNo},
    {u"к?то", kUnchanged, 3, kNo},
    {u"??то", kUnchanged, 4, kNo},
    {u"ко?о", kUnchanged, 5, kNo},
};
// Repeats the first key above with gender 6 in place of 1, so the gender of the row found tells
// which of the two lists answered.
const FourLetterRow kPrecedenceFixes[] = {
    {u"кото", kUnchanged, 6, kNo},
};

TEST(FourLetterLookup, PrecedenceFromTheEndOfTheWord)
{
    // The gender field serves as the row's number here, 1 to 5, and the empty braces leave the
    // table without corrections.
    const FourLetterTable table = {"Test", kPrecedenceKeys, {}};
    const FourLetterIndex index(table);
    const std::vector<std::pair<QString, int>> cases = {
        {"кото", 1}, // every key matches: the one with letters everywhere
        {"лото", 2}, // ?ото and ??то: a letter in the second position wins
        {"кэто", 3}, // к?то and ??то: both "?" second, the letter first wins
        {"лэто", 4},
        {"коло", 5}, // only ко?о: a "?" in the third position
        {"коxо", 5}, // a Latin letter under a wildcard
        {"?ото", 2}, // a "?" in the word is just a character
        {"к?то", 3},
        {"?э?о", 0},
        {"кота", 0},
        {"Кото", 2}, // a capital under a wildcard
    };
    for (const auto& [word, gender] : cases) {
        const FourLetterRow* row = index.Find(word);
        // Find returns null when no key matches; that becomes 0, a number none of the rows here
        // carries.
        EXPECT_EQ(row ? row->gender : 0, gender) << word.toStdString();
    }
}

TEST(FourLetterLookup, CorrectionsAreConsultedFirst)
{
    const FourLetterTable table = {"Test", kPrecedenceKeys, kPrecedenceFixes};
    const FourLetterIndex index(table);
    bool fix = false;
    // Fatal, because the next line reads through the pointer. The flag argument may be left out,
    // as that line does.
    ASSERT_NE(index.Find("кото", &fix), nullptr);
    EXPECT_EQ(index.Find("кото")->gender, 6);
    EXPECT_TRUE(fix);
    // The flag is still true from кото at this point, so Find has to set it back to false for a
    // row from the ordinary list and may not merely leave it alone.
    ASSERT_NE(index.Find("лото", &fix), nullptr);
    EXPECT_FALSE(fix);
}

// One word in six cases: `forms` empty means the word comes back unchanged.
struct EdgeCase {
    QString word;
    int caller;        // the caller's animacy before the call
    QStringList forms; // nominative to prepositional
    int gender;        // written, or kNo: the caller's value stays
    int animacy;       // written, or kNo
};

// Goes through DeclineWord, so the choice of the handler and the translation of the case code are
// tested together with the table, unlike in the test over all keys, which calls the handlers
// directly.
void CheckEdgeCases(const std::vector<EdgeCase>& cases)
{
    for (const EdgeCase& ec : cases) {
        SCOPED_TRACE(ec.word.toStdString() + " caller " + std::to_string(ec.caller));
        for (int c = 0; c < 6; ++c) {
            // Set anew for each case: the call before may have overwritten both variables, and the
            // accusative of an Anim builder depends on the animacy that comes in.
            int gender = kPresetGender;
            int animate = ec.caller;
            // An empty list expects the word itself in the six cases. The checks of gender and
            // animacy still tell two situations apart: кафе comes back unchanged from a row that
            // writes neuter, while гала matches no row and leaves both variables alone.
            const QString expected = ec.forms.isEmpty() ? ec.word : ec.forms[c];
            // The index becomes a field case code: c = 4, the instrumental, is passed as 6,
            // because 5 would ask for the accusative again. The last pointer goes to the shared
            // scratch variable, whose value is not read here.
            EXPECT_EQ(DeclineWord(ec.word, kFieldCodes[c], &gender, &animate, &g_declScratch), expected)
                << "case " << c + 1;
            EXPECT_EQ(gender, ec.gender == kNo ? kPresetGender : ec.gender);
            EXPECT_EQ(animate, ec.animacy == kNo ? ec.caller : ec.animacy);
        }
    }
}

// Many rows start from the animacy opposite to the one expected, so a value that is not written
// shows up: аура comes with 1 and must end with 0, мама comes with 0 and must end with 1.
TEST(FourLetterWords, EndingA)
{
    // ё and е are different letters to the look-up: тёма is masculine and animate, тема feminine
    // and inanimate. The nominative passes through the builder as well, so года loses its last
    // letter and comes back as годы. яйца loses three letters, and its genitive is я + иц. A
    // capital or a Latin letter, as in Анна, fits no key and leaves the word, the gender and the
    // animacy untouched.
    CheckEdgeCases({
        {"аура", 1, {"аура", "ауры", "ауре", "ауру", "аурой", "ауре"}, kF, 0},
        {"дура", 1, {"дура", "дуры", "дуре", "дуру", "дурой", "дуре"}, kF, 0},
        {"фура", 0, {"фура", "фуры", "фуре", "фуру", "фурой", "фуре"}, kF, 0},
        {"года", 0, {"годы", "лет", "годам", "годы", "годами", "годах"}, kPl, 0},
        {"одна", 1, {"одна", "одной", "одной", "одну", "одной", "одной"}, kF, 0},
        {"мама", 0, {"мама", "мамы", "маме", "маму", "мамой", "маме"}, kF, 1},
        {"папа", 0, {"папа", "папы", "папе", "папу", "папой", "папе"}, kM, 1},
        {"ёлка", 0, {"ёлка", "ёлки", "ёлке", "ёлку", "ёлкой", "ёлке"}, kF, 0},
        {"елка", 0, {"елка", "елки", "елке", "елку", "елкой", "елке"}, kF, 0},
        {"тёма", 0, {"тёма", "тёмы", "тёме", "тёму", "тёмой", "тёме"}, kM, 1},
        {"тема", 1, {"тема", "темы", "теме", "тему", "темой", "теме"}, kF, 0},
        {"саша", 0, {"саша", "саши", "саше", "сашу", "сашей", "саше"}, kM, 1},
        {"лица", 0, {"лица", "лиц", "лицам", "лиц", "лицами", "лицах"}, kPl, 0},
        {"яйца", 0, {"яйца", "яиц", "яйцам", "яйца", "яйцами", "яйцах"}, kPl, 0},
        {"окна", 0, {"окна", "окон", "окнам", "окна", "окнами", "окнах"}, kPl, 0},
        {"дома", 0, {"дома", "домов", "домам", "дома", "домами", "домах"}, kPl, 0},
        {"Анна", 1, {}, kNo, kNo},
        {"гала", 1, {}, kNo, kNo},
        {"мaмa", 0, {}, kNo, kNo}, // Latin a
        {"мaма", 0, {}, kNo, kNo},
    });
}

// The neuter words ending in афе and еле are found by keys with a wildcard in first place, which
// takes a capital, a digit or a Latin letter as well: Кафе, 1еле and Zафе are still neuter. Хлеб
// has no such key and stays unknown. кафё ends in ё, which leads to another handler, where nothing
// matches it.
TEST(FourLetterWords, EndingBVGDEZ)
{
    // The row for алые writes plural but no animacy. The caller's value therefore survives the
    // call and also picks the accusative: алых for 1, алые for 0.
    CheckEdgeCases({
        {"хлеб", 1, {"хлеб", "хлеба", "хлебу", "хлеб", "хлебом", "хлебе"}, kM, 0},
        {"глеб", 0, {"глеб", "глеба", "глебу", "глеба", "глебом", "глебе"}, kM, 1},
        {"клев", 0, {"клев", "клева", "клеву", "клев", "клевом", "клеве"}, kM, 0},
        {"клёв", 0, {"клёв", "клёва", "клёву", "клёв", "клёвом", "клёве"}, kM, 0},
        {"друг", 0, {"друг", "друга", "другу", "друга", "другом", "друге"}, kM, 1},
        {"пруд", 1, {"пруд", "пруда", "пруду", "пруд", "прудом", "пруде"}, kM, 0},
        {"союз", 1, {"союз", "союза", "союзу", "союз", "союзом", "союзе"}, kM, 0},
        {"кафе", 1, {}, kN, kNo},
        {"желе", 0, {}, kN, kNo},
        {"Кафе", 1, {}, kN, kNo},
        {"1еле", 0, {}, kN, kNo},
        {"Zафе", 0, {}, kN, kNo},
        {"кафё", 0, {}, kNo, kNo},
        {"алые", 1, {"алые", "алых", "алым", "алых", "алыми", "алых"}, kPl, kNo},
        {"алые", 0, {"алые", "алых", "алым", "алые", "алыми", "алых"}, kPl, kNo},
        {"двое", 0, {"двое", "двоих", "двоим", "двоих", "двоими", "двоих"}, kPl, 0},
        {"свое", 1, {"свое", "своего", "своему", "свое", "своим", "своем"}, kN, 0},
        {"поле", 1, {"поле", "поля", "полю", "поле", "полем", "поле"}, kN, 0},
        {"жлоб", 1, {}, kNo, kNo},
        {"Хлеб", 0, {}, kNo, kNo},
    });
}

// Several builders share the final и, and the key alone decides between them. дети gives дет +
// ьми, ушки loses two letters and gives уш + ек, утки gives ут + ок. Since утки is animate, its
// accusative repeats the genitive, while ушки repeats the nominative. The ё of ёлки stays, because
// its builder does not touch the stem. жюри, пони and леди match no row, so not even a gender is
// written for them, in contrast to кафе.
TEST(FourLetterWords, EndingI)
{
    CheckEdgeCases({
        {"дети", 0, {"дети", "детей", "детям", "детей", "детьми", "детях"}, kPl, 1},
        {"люди", 0, {"люди", "людей", "людям", "людей", "людьми", "людях"}, kPl, 1},
        {"свои", 1, {"свои", "своих", "своим", "своих", "своими", "своих"}, kPl, kNo},
        {"свои", 0, {"свои", "своих", "своим", "свои", "своими", "своих"}, kPl, kNo},
        {"щеки", 0, {"щеки", "щек", "щекам", "щеки", "щеками", "щеках"}, kPl, 0},
        {"щёки", 0, {"щёки", "щёк", "щёкам", "щёки", "щёками", "щёках"}, kPl, 0},
        {"тети", 0, {"тети", "тетей", "тетям", "тетей", "тетями", "тетях"}, kPl, 1},
        {"тёти", 0, {"тёти", "тётей", "тётям", "тётей", "тётями", "тётях"}, kPl, 1},
        {"ёлки", 0, {"ёлки", "ёлок", "ёлкам", "ёлки", "ёлками", "ёлках"}, kPl, 0},
        {"ушки", 0, {"ушки", "ушек", "ушкам", "ушки", "ушками", "ушках"}, kPl, 0},
        {"утки", 0, {"утки", "уток", "уткам", "уток", "утками", "утках"}, kPl, 1},
        {"ульи", 0, {"ульи", "ульев", "ульям", "ульи", "ульями", "ульях"}, kPl, 0},
        {"сани", 1, {"сани", "саней", "саням", "сани", "санями", "санях"}, kPl, 0},
        {"жюри", 1, {}, kNo, kNo},
        {"пони", 1, {}, kNo, kNo},
        {"леди", 0, {}, kNo, kNo},
        {"Сани", 0, {}, kNo, kNo},
    });
}

// Words with the same ending need different builders. отец gives от + ца, боец gives бо + йца,
// елец gives ел + ьца, and заяц, which loses яц, gives за + йца. In the same way плащ takes ом in
// the instrumental and матч takes ем. A guess from the last letters would mix these up, so each
// word depends on its own key.
TEST(FourLetterWords, EndingJKAndOthers)
{
    // A ё inside the part that is cut does not come back: боёк loses ёк and the nominative adds
    // ек, while отёк, whose builder cuts nothing, keeps its ё in the six cases.
    CheckEdgeCases({
        {"змей", 0, {"змей", "змея", "змею", "змея", "змеем", "змее"}, kM, 1},
        {"улей", 1, {"улей", "улья", "улью", "улей", "ульем", "улье"}, kM, 0},
        {"край", 1, {"край", "края", "краю", "край", "краем", "крае"}, kM, 0},
        {"алый", 1, {"алый", "алого", "алому", "алого", "алым", "алом"}, kM, kNo},
        {"алый", 0, {"алый", "алого", "алому", "алый", "алым", "алом"}, kM, kNo},
        {"свой", 1, {"свой", "своего", "своему", "своего", "своим", "своем"}, kM, 0},
        {"свой", 0, {"свой", "своего", "своему", "свой", "своим", "своем"}, kM, 0},
        {"отёк", 1, {"отёк", "отёка", "отёку", "отёк", "отёком", "отёке"}, kM, 0},
        {"отек", 1, {"отек", "отека", "отеку", "отек", "отеком", "отеке"}, kM, 0},
        {"боёк", 0, {"боек", "бойка", "бойку", "боек", "бойком", "бойке"}, kM, 0}, // the builder writes ек
        {"буек", 0, {"буек", "буйка", "буйку", "буек", "буйком", "буйке"}, kM, 0},
        {"ёжик", 0, {"ёжик", "ёжика", "ёжику", "ёжика", "ёжиком", "ёжике"}, kM, 1},
        {"ежик", 0, {"ежик", "ежика", "ежику", "ежика", "ежиком", "ежике"}, kM, 1},
        {"своё", 1, {"свое", "своего", "своему", "свое", "своим", "своем"}, kN, 0}, // and е here
        {"отец", 0, {"отец", "отца", "отцу", "отца", "отцом", "отце"}, kM, 1},
        {"заяц", 0, {"заяц", "зайца", "зайцу", "зайца", "зайцем", "зайце"}, kM, 1},
        {"боец", 0, {"боец", "бойца", "бойцу", "бойца", "бойцом", "бойце"}, kM, 1},
        {"елец", 1, {"елец", "ельца", "ельцу", "елец", "ельцом", "ельце"}, kM, 0},
        {"плащ", 1, {"плащ", "плаща", "плащу", "плащ", "плащом", "плаще"}, kM, 0},
        {"матч", 1, {"матч", "матча", "матчу", "матч", "матчем", "матче"}, kM, 0},
        {"меню", 1, {}, kNo, kNo},
        {"рагу", 1, {}, kNo, kNo},
        {"ПЛАЩ", 1, {}, kNo, kNo},
        {"хвощ", 1, {}, kNo, kNo},
        {"грач", 0, {"грач", "грача", "грачу", "грача", "грачом", "граче"}, kM, 1},
    });
}

// The nominative can differ from the word given. орёл loses two letters and becomes ор + ел. займ
// and заём both lose their last two and meet in за + ем, so their six forms are the same. A caller
// that needs the spelling it passed in has to keep its own copy.
TEST(FourLetterWords, EndingLMNOP)
{
    // кино and бюро both come back unchanged, but кино has a row and writes neuter and 0, while
    // бюро has none and writes nothing.
    CheckEdgeCases({
        {"узел", 1, {"узел", "узла", "узлу", "узел", "узлом", "узле"}, kM, 0},
        {"угол", 1, {"угол", "угла", "углу", "угол", "углом", "угле"}, kM, 0},
        {"орел", 0, {"орел", "орла", "орлу", "орла", "орлом", "орле"}, kM, 1},
        {"орёл", 0, {"орел", "орла", "орлу", "орла", "орлом", "орле"}, kM, 1},
        {"осёл", 0, {"осел", "осла", "ослу", "осла", "ослом", "осле"}, kM, 1},
        {"займ", 1, {"заем", "займа", "займу", "заем", "займом", "займе"}, kM, 0},
        {"заём", 1, {"заем", "займа", "займу", "заем", "займом", "займе"}, kM, 0},
        {"наём", 1, {"наем", "найма", "найму", "наем", "наймом", "найме"}, kM, 0},
        {"овен", 1, {"овен", "овна", "овну", "овна", "овном", "овне"}, kM, 0},
        {"кино", 1, {}, kN, 0},
        {"идол", 0, {"идол", "идола", "идолу", "идола", "идолом", "идоле"}, kM, 1},
        {"стол", 1, {"стол", "стола", "столу", "стол", "столом", "столе"}, kM, 0},
        {"село", 1, {"село", "села", "селу", "село", "селом", "селе"}, kN, 0},
        {"клоп", 0, {"клоп", "клопа", "клопу", "клопа", "клопом", "клопе"}, kM, 1},
        {"Стол", 1, {}, kNo, kNo},
        {"cтол", 1, {}, kNo, kNo}, // Latin c
        {"бюро", 1, {}, kNo, kNo},
    });
}

// Three ways of treating ё meet here. пётр changes it to е in the whole word, чёрт and счёт keep
// it in each case, and овёс loses it with the cut, ов + ес. The spellings with е have keys of
// their own and do not depend on those with ё.
TEST(FourLetterWords, EndingRST)
{
    // марс and фарс are declined by rows that write neither gender nor animacy, so the caller's
    // values remain although the word was found. мисс is the reverse: the word stays as it is, but
    // feminine and animate are written. этот has a fixed accusative, so a caller with animacy 1
    // still gets этот.
    CheckEdgeCases({
        {"пётр", 0, {"петр", "петра", "петру", "петра", "петром", "петре"}, kM, 1},
        {"петр", 0, {"петр", "петра", "петру", "петра", "петром", "петре"}, kM, 1},
        {"чёрт", 0, {"чёрт", "чёрта", "чёрту", "чёрта", "чёртом", "чёрте"}, kM, 1},
        {"черт", 0, {"черт", "черта", "черту", "черта", "чертом", "черте"}, kM, 1},
        {"счёт", 1, {"счёт", "счёта", "счёту", "счёт", "счётом", "счёте"}, kM, 0},
        {"плёс", 1, {"плёс", "плёса", "плёсу", "плёс", "плёсом", "плёсе"}, kM, 0},
        {"овес", 1, {"овес", "овса", "овсу", "овес", "овсом", "овсе"}, kM, 0},
        {"овёс", 1, {"овес", "овса", "овсу", "овес", "овсом", "овсе"}, kM, 0},
        {"марс", 1, {"марс", "марса", "марсу", "марс", "марсом", "марсе"}, kNo, kNo},
        {"фарс", 0, {"фарс", "фарса", "фарсу", "фарс", "фарсом", "фарсе"}, kNo, kNo},
        {"мисс", 0, {}, kF, 1},
        {"этот", 1, {"этот", "этого", "этому", "этот", "этим", "этом"}, kM, 0},
        {"Пётр", 0, {}, kNo, kNo},
        {"шкет", 0, {}, kNo, kNo},
        {"свар", 0, {}, kNo, kNo},
        {"квaс", 0, {}, kNo, kNo}, // Latin a
    });
}

// The animacy written and the accusative given are separate facts of a row. буры and туры write 1,
// yet their accusative repeats the nominative, while львы, also 1, gives львов. Neither can be
// worked out from the other, so a changed row needs both checked.
TEST(FourLetterWords, EndingY)
{
    // овцы loses цы and gives ов + ец. рамы is declined in full, but its row writes no gender or
    // animacy, so both stay as the caller left them.
    CheckEdgeCases({
        {"годы", 1, {"годы", "лет", "годам", "годы", "годами", "годах"}, kPl, 0},
        {"овцы", 0, {"овцы", "овец", "овцам", "овец", "овцами", "овцах"}, kPl, 1},
        {"бабы", 0, {"бабы", "баб", "бабам", "баб", "бабами", "бабах"}, kPl, 1},
        {"жёны", 0, {"жёны", "жён", "жёнам", "жён", "жёнами", "жёнах"}, kPl, 1},
        {"жены", 0, {"жены", "жен", "женам", "жен", "женами", "женах"}, kPl, 1},
        {"львы", 0, {"львы", "львов", "львам", "львов", "львами", "львах"}, kPl, 1},
        {"углы", 1, {"углы", "углов", "углам", "углы", "углами", "углах"}, kPl, 0},
        {"буры", 0, {"буры", "буров", "бурам", "буры", "бурами", "бурах"}, kPl, 1},
        {"туры", 0, {"туры", "туров", "турам", "туры", "турами", "турах"}, kPl, 1},
        {"рамы", 1, {"рамы", "рам", "рамам", "рамы", "рамами", "рамах"}, kNo, kNo},
        {"Часы", 1, {}, kNo, kNo},
        {"кумы", 1, {}, kNo, kNo},
    });
}

// The length of the cut varies most among these words. конь loses only ь and gives кон + я, день
// loses ень and gives д + ня, ложь loses ожь and gives л + жи, with the vowel back in the
// instrumental, л + ожью. себя loses ебя, so one builder can give both с + ебе and с + обой.
TEST(FourLetterWords, EndingSoftSignAndJa)
{
    // путь follows the feminine pattern except in the instrumental, путем, and is written as
    // masculine. The numerals пять and семь are written as plural. In азия the dative and
    // prepositional end in ии, where тётя has е.
    CheckEdgeCases({
        {"день", 1, {"день", "дня", "дню", "день", "днем", "дне"}, kM, 0},
        {"пень", 1, {"пень", "пня", "пню", "пень", "пнем", "пне"}, kM, 0},
        {"ложь", 1, {"ложь", "лжи", "лжи", "ложь", "ложью", "лжи"}, kF, 0},
        {"рожь", 1, {"рожь", "ржи", "ржи", "рожь", "рожью", "ржи"}, kF, 0},
        {"мать", 0, {"мать", "матери", "матери", "мать", "матерью", "матери"}, kF, 1},
        {"темь", 1, {"темь", "темени", "темени", "темь", "теменью", "темени"}, kF, 0},
        {"путь", 1, {"путь", "пути", "пути", "путь", "путем", "пути"}, kM, 0},
        {"пять", 1, {"пять", "пяти", "пяти", "пять", "пятью", "пяти"}, kPl, 0},
        {"семь", 1, {"семь", "семи", "семи", "семь", "семью", "семи"}, kPl, 0},
        {"конь", 0, {"конь", "коня", "коню", "коня", "конем", "коне"}, kM, 1},
        {"руль", 1, {"руль", "руля", "рулю", "руль", "рулем", "руле"}, kM, 0},
        {"себя", 0, {"себя", "себя", "себе", "себя", "собой", "себе"}, kM, 1},
        {"своя", 1, {"своя", "своей", "своей", "свою", "своей", "своей"}, kF, 0},
        {"моря", 1, {"моря", "морей", "морям", "моря", "морями", "морях"}, kPl, 0},
        {"поля", 1, {"поля", "полей", "полям", "поля", "полями", "полях"}, kPl, 0},
        {"края", 1, {"края", "краев", "краям", "края", "краями", "краях"}, kPl, 0},
        {"семя", 1, {"семя", "семени", "семени", "семя", "семенем", "семени"}, kF, 0},
        {"дитя", 0, {"дитя", "дитя", "дитю", "дитя", "дитем", "дите"}, kM, 1},
        {"азия", 1, {"азия", "азии", "азии", "азию", "азией", "азии"}, kF, 0},
        {"леня", 0, {"леня", "лени", "лене", "леню", "леней", "лене"}, kM, 1},
        {"тётя", 0, {"тётя", "тёти", "тёте", "тётю", "тётей", "тёте"}, kF, 1},
        {"тетя", 0, {"тетя", "тети", "тете", "тетю", "тетей", "тете"}, kF, 1},
        {"Ваня", 1, {}, kNo, kNo},
        {"кися", 1, {}, kNo, kNo},
    });
}

// Rows whose result as listed would be wrong Russian, with their correct forms.
TEST(FourLetterWords, Corrections)
{
    // These words pass through DeclineWord like the others, so the corrections have to be found
    // before the listed rows. юрий, змий and опий show why a key may need a builder of its own:
    // the prepositional is юрии, with и where край has е. один takes its accusative from the
    // caller's animacy, один for 0 and одного for 1, and writes 0 back in both cases. Each
    // corrected word must also stay among the ordinary keys of its table, or the key test above
    // fails.
    CheckEdgeCases({
        {"ядра", 1, {"ядра", "ядер", "ядрам", "ядра", "ядрами", "ядрах"}, kPl, 0},
        {"лыжа", 1, {"лыжа", "лыжи", "лыже", "лыжу", "лыжей", "лыже"}, kF, 0},
        {"ложе", 1, {"ложе", "ложа", "ложу", "ложе", "ложем", "ложе"}, kN, 0},
        {"ерши", 0, {"ерши", "ершей", "ершам", "ершей", "ершами", "ершах"}, kPl, 1},
        {"няни", 0, {"няни", "нянь", "няням", "нянь", "нянями", "нянях"}, kPl, 1},
        {"сони", 0, {"сони", "сонь", "соням", "сонь", "сонями", "сонях"}, kPl, 1},
        {"пяди", 1, {"пяди", "пядей", "пядям", "пяди", "пядями", "пядях"}, kPl, 0},
        {"юрий", 0, {"юрий", "юрия", "юрию", "юрия", "юрием", "юрии"}, kM, 1},
        {"змий", 0, {"змий", "змия", "змию", "змия", "змием", "змии"}, kM, 1},
        {"опий", 1, {"опий", "опия", "опию", "опий", "опием", "опии"}, kM, 0},
        {"борщ", 1, {"борщ", "борща", "борщу", "борщ", "борщом", "борще"}, kM, 0},
        {"рвач", 0, {"рвач", "рвача", "рвачу", "рвача", "рвачом", "рваче"}, kM, 1},
        {"плац", 1, {"плац", "плаца", "плацу", "плац", "плацем", "плаце"}, kM, 0},
        {"баул", 1, {"баул", "баула", "баулу", "баул", "баулом", "бауле"}, kM, 0},
        {"адам", 0, {"адам", "адама", "адаму", "адама", "адамом", "адаме"}, kM, 1},
        {"один", 0, {"один", "одного", "одному", "один", "одним", "одном"}, kM, 0},
        {"один", 1, {"один", "одного", "одному", "одного", "одним", "одном"}, kM, 0},
        {"одно", 1, {"одно", "одного", "одному", "одно", "одним", "одном"}, kN, 0},
        {"исус", 0, {"исус", "исуса", "исусу", "исуса", "исусом", "исусе"}, kM, 1},
        {"сакс", 0, {"сакс", "сакса", "саксу", "сакса", "саксом", "саксе"}, kM, 1},
        {"июнь", 1, {"июнь", "июня", "июню", "июнь", "июнем", "июне"}, kM, 0},
        {"гель", 1, {"гель", "геля", "гелю", "гель", "гелем", "геле"}, kM, 0},
        {"киль", 1, {"киль", "киля", "килю", "киль", "килем", "киле"}, kM, 0},
        {"сель", 1, {"сель", "селя", "селю", "сель", "селем", "селе"}, kM, 0},
        {"тюль", 1, {"тюль", "тюля", "тюлю", "тюль", "тюлем", "тюле"}, kM, 0},
        {"толь", 1, {"толь", "толя", "толю", "толь", "толем", "толе"}, kM, 0},
        {"весь", 1, {"весь", "всего", "всему", "весь", "всем", "всем"}, kM, 0},
        {"лёня", 0, {"лёня", "лёни", "лёне", "лёню", "лёней", "лёне"}, kM, 1},
        {"ария", 1, {"ария", "арии", "арии", "арию", "арией", "арии"}, kF, 0},
        {"уния", 0, {"уния", "унии", "унии", "унию", "унией", "унии"}, kF, 1},
    });
}

TEST(FourLetterWords, TraceNamesTheDecidingKey)
{
    // The third value is the key text as the table holds it, wildcard included, so Желе is
    // reported as ?еле. A correction carries the mark "fix: ", and an empty string means that the
    // handler was reached but no row matched, as for гала.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {"мама", "DeclineFourLetterWordA", "мама"},
        {"кафе", "DeclineFourLetterWordE", "?афе"},
        {"Желе", "DeclineFourLetterWordE", "?еле"},
        {"июнь", "DeclineFourLetterWordQ", "fix: июнь"},
        {"один", "DeclineFourLetterWordN", "fix: один"},
        {"плащ", "DeclineFourLetterWord", "плащ"},
        {"гала", "DeclineFourLetterWordA", ""},
        {"меню", "DeclineFourLetterWord", ""},
    };
    for (const auto& [word, handler, rule] : cases) {
        DeclRuleTrace trace;
        // The recorder is installed for this one call, and the previous one is put back before the
        // checks. Without that, the pointer to the local trace would still be in use after the
        // loop pass that owns it has ended.
        DeclRuleTrace* previous = SetDeclRuleTrace(&trace);
        int animate = 0;
        // One call in the nominative is enough, because the row found does not depend on the case.
        // The declined word is ignored, and the gender goes to the scratch variable.
        DeclineWord(word, 1, &g_declScratch, &animate, &g_declScratch);
        SetDeclRuleTrace(previous);
        EXPECT_EQ(trace.handler, handler) << word.toStdString();
        EXPECT_EQ(trace.rule, rule) << word.toStdString();
        // probe has to stay empty for these words, whether a key, a correction or nothing matched.
        EXPECT_TRUE(trace.probe.isEmpty()) << word.toStdString();
    }
}

} // namespace
