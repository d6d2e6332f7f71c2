/*
 * Checks a clipboard that keeps copies of a dialog page, a variable, a clause group, a clause and
 * a whole template, each in its own slot. The tests fill a slot through its setter, change,
 * replace or close the source, and read the slot back, so a slot that merely pointed at its source
 * would be caught. Records are compared as compact JSON, which covers the nested lists in one
 * comparison. Each test fills a local clipboard; the shared g_treeClipboard is only asked for its
 * dialog slot and is left as it was.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "model/shelljson.h"
#include "document/tervikdoc.h"
#include "document/treeclipboard.h"
#include "model/templateroot.h"

namespace {

QByteArray Json(const CPar& par) { return QJsonDocument(ParToJson(par)).toJson(QJsonDocument::Compact); }
QByteArray Json(const CRaz& raz) { return QJsonDocument(RazToJson(raz)).toJson(QJsonDocument::Compact); }

// Builds a variable with one item and one nested paragraph, so a comparison reaches the list and
// the tree below the header. A copy that took the header alone would differ from its source in
// these parts.
std::unique_ptr<CPar> Variable(const QString& name)
{
    auto par = std::make_unique<CPar>();
    par->header.text1 = name;
    par->items.Add()->text2 = name + QStringLiteral(": вариант");
    par->shell.sections.Add()->paragraphs.Add()->header.text1 = name + QStringLiteral(": вложенная");
    return par;
}

} // namespace

TEST(TreeClipboard, StartsWithEmptySlotsAndNoTemplate)
{
    CTreeClipboard clipboard;
    ASSERT_NE(clipboard.GetDialog(), nullptr);
    ASSERT_NE(clipboard.GetVariable(), nullptr);
    ASSERT_NE(clipboard.GetClauseGroup(), nullptr);
    ASSERT_NE(clipboard.GetClause(), nullptr);
    EXPECT_EQ(clipboard.GetTemplate(), nullptr);
    EXPECT_EQ(clipboard.GetDialog()->paragraphs.GetSize(), 0);
    EXPECT_EQ(clipboard.GetVariable()->GetCount(), 0);
    EXPECT_TRUE(clipboard.templateName.isEmpty());
    EXPECT_NE(g_treeClipboard.GetDialog(), nullptr);
}

TEST(TreeClipboard, HeldCopyOutlivesItsTemplate)
{
    CTreeClipboard clipboard;
    QByteArray original;
    {
        auto closedTemplate = std::make_unique<CTervikDoc>();
        CRaz& page = *closedTemplate->body.dialogTree.sections.Add();
        page.paragraphs.Add(Variable(QStringLiteral("Сумма")));
        // The expected JSON is taken before the source is renamed below. The rename would show a
        // record shared with the source, and the end of the scope a pointer kept into the closed
        // template.
        original = Json(*page.GetPar(0));
        clipboard.SetVariable(*page.GetPar(0));
        page.GetPar(0)->header.text1 = QStringLiteral("изменено после копирования");
    } // the template is closed

    CTervikDoc other;
    CRaz& page = *other.body.dialogTree.sections.Add();
    auto pasted = std::make_unique<CPar>();
    CopyPar(*pasted, *clipboard.GetVariable());
    page.paragraphs.Add(std::move(pasted));
    EXPECT_EQ(Json(*page.GetPar(0)), original);
}

TEST(TreeClipboard, SlotsAreIndependent)
{
    CTreeClipboard clipboard;
    auto groupA = Variable(QStringLiteral("Группа A"));
    CPun clauseB;
    clauseB.text1 = QStringLiteral("Пункт B");
    clipboard.SetClauseGroup(*groupA);
    clipboard.SetClause(clauseB);
    EXPECT_EQ(clipboard.GetClauseGroup()->header.text1, QStringLiteral("Группа A"));
    EXPECT_EQ(clipboard.GetClause()->text1, QStringLiteral("Пункт B"));
    EXPECT_EQ(clipboard.GetVariable()->GetCount(), 0);
    EXPECT_EQ(clipboard.GetDialog()->paragraphs.GetSize(), 0);
}

TEST(TreeClipboard, PastesAreIndependentCopies)
{
    CTreeClipboard clipboard;
    CRaz page;
    page.header.text1 = QStringLiteral("Страница");
    page.paragraphs.Add(Variable(QStringLiteral("Имя")));
    clipboard.SetDialog(page);

    CRaz first, second;
    CopyRaz(first, *clipboard.GetDialog());
    CopyRaz(second, *clipboard.GetDialog());
    first.GetPar(0)->items.RemoveAll();
    first.header.text1 = QStringLiteral("изменена");
    EXPECT_EQ(Json(second), Json(page));
    EXPECT_EQ(Json(*clipboard.GetDialog()), Json(page));

    // Setting a slot from its own held record keeps it.
    clipboard.SetDialog(*clipboard.GetDialog());
    // SetDialog was given a reference into the very slot it fills, so a setter that emptied the
    // slot before copying would lose the page here. The next call feeds one slot from a record
    // inside another.
    EXPECT_EQ(Json(*clipboard.GetDialog()), Json(page));
    clipboard.SetVariable(*clipboard.GetDialog()->GetPar(0));
    EXPECT_EQ(clipboard.GetVariable()->header.text1, QStringLiteral("Имя"));
}

TEST(TreeClipboard, TemplateSlot)
{
    CTreeClipboard clipboard;
    CTervikDoc big;
    SetStoredKind(big.body, DocKindTemplate);
    for (int i = 0; i < 4; ++i)
        big.body.bodyTree.sections.Add()->header.text1 = QStringLiteral("часть %1").arg(i);
    clipboard.SetTemplate(big, QStringLiteral("Договор поставки"));
    // This pointer is fetched once and read again after the later SetTemplate calls. The setter
    // must therefore refill the held document in place; replacing the object would leave `held`
    // dangling.
    CTervikDoc* held = clipboard.GetTemplate();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(clipboard.templateName, QStringLiteral("Договор поставки"));
    EXPECT_EQ(held->documentKind, DocKindTemplate);
    EXPECT_EQ(held->body.bodyTree.GetCount(), 4);

    CTervikDoc small;
    SetStoredKind(small.body, DocKindRegister);
    small.body.bodyTree.sections.Add()->header.text1 = QStringLiteral("одна часть");
    clipboard.SetTemplate(small, QStringLiteral("Реестр"));
    EXPECT_EQ(clipboard.GetTemplate(), held) << "the held document is made once";
    EXPECT_EQ(held->body.bodyTree.GetCount(), 1) << "no sections of the earlier template stay behind";
    EXPECT_EQ(held->body.bodyTree.GetRaz(0)->header.text1, QStringLiteral("одна часть"));
    EXPECT_EQ(held->documentKind, DocKindRegister);

    clipboard.SetTemplate(*held, QStringLiteral("Реестр 2"));
    EXPECT_EQ(held->body.bodyTree.GetCount(), 1);
    EXPECT_EQ(clipboard.templateName, QStringLiteral("Реестр 2"));
}
