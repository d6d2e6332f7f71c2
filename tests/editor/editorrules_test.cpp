// The structure editor's smaller rules that touch settings or drags: the window
// size in the settings, the new-template dialog's OK, the inserted variable
// field, and what a drag over a tree does and carries.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/testenv.h"
#include "editor/newdocumentchoice.h"
#include "editor/structuremodel.h"
#include "editor/treedrag.h"
#include "platform/settingsstore.h"

namespace {

// A settings folder of the test's own.
class EditorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("editorsettings")) + QStringLiteral("conf"));
    }
    void TearDown() override { CSettingsStore::SetSettingsFolder(QString()); }
};

TEST_F(EditorSettingsTest, WindowSizeInTheSettings)
{
    // Never stored: the values are created as 1 and give the first-use size.
    EXPECT_EQ(CStructureModel::ReadWindowSize(ProgramId::A), QSize(734, 602));
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("edcx")), 1u);
    CStructureModel::StoreWindowSize(QSize(200, 100));
    EXPECT_EQ(CStructureModel::ReadWindowSize(ProgramId::A), QSize(374, 145));
    CStructureModel::StoreWindowSize(QSize(900, 650));
    EXPECT_EQ(CStructureModel::ReadWindowSize(ProgramId::B), QSize(900, 650));
}

TEST_F(EditorSettingsTest, NewTemplateName)
{
    struct Case {
        const char* typed;
        bool accepted;
    } const cases[] = {
        {"Договор", true}, {" Договор ", true}, {"", false}, {"   ", false}, {"\t", true},
    };
    for (const Case& c : cases) {
        CSettingsStore().SetNumber(QStringLiteral("UseMaket"), 7);
        CNewDocumentChoice choice;
        EXPECT_EQ(choice.layout, CNewDocumentChoice::kContractLayout);
        EXPECT_EQ(choice.Accept(QString::fromUtf8(c.typed)), c.accepted) << c.typed;
        // The name keeps its blanks; "UseMaket" is written even when the name is refused.
        EXPECT_EQ(choice.name, QString::fromUtf8(c.typed));
        EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("UseMaket")), 0u) << c.typed;
    }
    EXPECT_EQ(CNewDocumentChoice::LayoutName(1034), QStringLiteral("Пустой шаблон"));
    EXPECT_EQ(CNewDocumentChoice::LayoutName(1035), QStringLiteral("Макет договора"));
    EXPECT_EQ(CNewDocumentChoice::LayoutName(1036), QStringLiteral("Макет допсоглашения"));
    EXPECT_EQ(CNewDocumentChoice::LayoutName(1037), QStringLiteral("Макет приложения"));
    EXPECT_EQ(CNewDocumentChoice::LayoutName(1038), QString());
}

TEST(EditorRulesTest, InsertedVariableField)
{
    struct Case {
        const char* chosen;
        const char* before;
        const char* inserted;
    } const cases[] = {
        {"{Покупатель#1}", "Текст ", "{Покупатель}"},
        {"{Сумма#2#3#}", "", "{Сумма}"},
        // the caret inside a field: the variable goes in without its braces
        {"{Покупатель#1}", "Текст {ЕСЛИ ", "Покупатель"},
        {"{{a}}", "{x}{", "a"},
        {"{Дата}", "{a} {b} }", "Дата"},
        {"{Дата}", "{a} {b}", "{Дата}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStructureModel::VariableTextToInsert(QString::fromUtf8(c.chosen), QString::fromUtf8(c.before)),
                  QString::fromUtf8(c.inserted))
            << c.chosen << " after " << c.before;
}

TEST(EditorRulesTest, DragOverATree)
{
    EXPECT_EQ(DragEffect(true), TreeDropEffect::Move);
    EXPECT_EQ(DragEffect(false), TreeDropEffect::Copy);

    const QRect tree(100, 200, 300, 400); // right edge 400, bottom edge 600
    struct Case {
        QPoint cursor;
        TreeAutoScroll scroll;
    } const cases[] = {
        {{250, 400}, {0, 0}},  {{250, 590}, {1, 0}},  {{250, 589}, {0, 0}},  {{250, 210}, {-1, 0}},
        {{250, 211}, {0, 0}},  {{110, 400}, {0, -1}}, {{111, 400}, {0, 0}},  {{390, 400}, {0, 1}},
        {{389, 400}, {0, 0}},  {{105, 205}, {-1, -1}}, {{395, 595}, {1, 1}}, {{250, 700}, {1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragAutoScroll(tree, c.cursor), c.scroll) << c.cursor.x() << "," << c.cursor.y();
}

TEST(EditorRulesTest, DragDataNamesItsTree)
{
    int trees[2];
    const uint64_t tree = quintptr(&trees[0]);
    const uint64_t other = quintptr(&trees[1]);
    const QByteArray data = EncodeTreeDrag(MakeTreeDrag(tree, 0x00020001));
    EXPECT_EQ(DecodeTreeDrag(data), MakeTreeDrag(tree, 0x00020001));
    EXPECT_EQ(AcceptedDropItem(data, tree), 0x00020001u);
    // Another tree, another process, foreign or damaged data: refused.
    EXPECT_EQ(AcceptedDropItem(data, other), std::nullopt);
    TreeDragPayload foreign = MakeTreeDrag(tree, 5);
    foreign.processId += 1;
    EXPECT_EQ(AcceptedDropItem(EncodeTreeDrag(foreign), tree), std::nullopt);
    EXPECT_EQ(AcceptedDropItem(QByteArray("Текст из другой программы"), tree), std::nullopt);
    EXPECT_EQ(AcceptedDropItem(data.left(data.size() - 1), tree), std::nullopt);
    EXPECT_EQ(AcceptedDropItem(data + QByteArray(1, '\0'), tree), std::nullopt);
    EXPECT_EQ(AcceptedDropItem(QByteArray(), tree), std::nullopt);
}

} // namespace
