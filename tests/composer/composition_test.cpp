// One composition inside another: a register answer that composes a second
// document while the first one is in the middle of a clause. Each page must
// come out as it does alone.
#include "composertest.h"
#include "model/templateroot.h"

using composertest::ComposerTest;

namespace {

// The register table field of the outer page composes the inner document (when
// there is one) and answers with a fixed text.
class NestingRegister : public IRegisterServices {
public:
    explicit NestingRegister(CTervikDoc* inner) : m_inner(inner), m_previous(CTervikDoc::SetRegisterServices(this))
    {
    }
    ~NestingRegister() override { CTervikDoc::SetRegisterServices(m_previous); }
    NestingRegister(const NestingRegister&) = delete;
    NestingRegister& operator=(const NestingRegister&) = delete;

    QString BuildRegisterTable(const CTervikDoc&, const RegisterQuery*) override
    {
        ++calls;
        if (m_inner != nullptr)
            innerPage = m_inner->ComposePageHtml(0);
        return QStringLiteral("[реестр]");
    }

    int calls = 0;
    QString innerPage;

private:
    CTervikDoc* m_inner;
    IRegisterServices* m_previous;
};

class NestedCompositionTest : public ComposerTest {
protected:
    void SetUp() override
    {
        ComposerTest::SetUp();
        // The outer page, composed in print form: a table opened in one clause,
        // the register asked in the next one between two cells, then the
        // number field, the table end and a clause whose style would carry a
        // width on screen.
        AddPageSetup();
        CRaz& section = AddClauseSection();
        CPar& group = AddGroup(section, QStringLiteral("Условия"), 1);
        AddClause(group, QStringLiteral("{ТАБЛИЦА:}{СТРОКА:}{ЖИР ЯЧЕЙКА:}первый"), 2);
        AddClause(group, QStringLiteral("{ЯЧЕЙКА:}{ТаблицаЖурнала}{ЯЧЕЙКА:}({номер пункта}){КОНЕЦТАБЛИЦЫ}"), 2);
        AddClause(group, QStringLiteral("третий ({номер пункта})"), 2).val1 = 1;

        // The inner page, composed on screen in another font and numbering,
        // leaves a table of its own open and asks for a page break.
        inner.documentKind = DocKindTemplate;
        SetStoredKind(inner.body, DocKindTemplate);
        CRaz& innerSection = *inner.body.bodyTree.sections.Add();
        innerSection.header.kind = 1;
        innerSection.header.flag = 1;
        CPar& innerGroup = *innerSection.paragraphs.Add();
        Format(innerGroup.header, QStringLiteral("Внутренняя"), 5);
        for (const char* text : {"{ТАБЛИЦА:}{СТРОКА:}{ЯЧЕЙКА:}внутри{%}", "второй ({номер пункта})"}) {
            CPun& clause = *innerGroup.items.Add();
            Format(clause, QString::fromUtf8(text), 6);
            clause.text3 = QStringLiteral("Courier");
            clause.val0 = 9;
            clause.val1 = 1;
        }
    }

    CTervikDoc inner;
};

} // namespace

TEST_F(NestedCompositionTest, EachPageIsWhatItIsAlone)
{
    const QString innerAlone = inner.ComposePageHtml(0);
    QString outerAlone;
    {
        NestingRegister answersOnly(nullptr);
        outerAlone = doc.ComposePageHtml(1);
        ASSERT_EQ(answersOnly.calls, 1);
    }
    // The pages hold what the nesting could spoil.
    EXPECT_TRUE(outerAlone.contains(QStringLiteral("[реестр]")));
    EXPECT_TRUE(outerAlone.contains(QStringLiteral("<b>первый</TD></TR></TABLE>"))) << outerAlone.toStdString();
    EXPECT_TRUE(outerAlone.contains(QStringLiteral("</b></font></font></TD><TD  STYLE='font-size:12.0pt;")));
    EXPECT_TRUE(outerAlone.contains(QStringLiteral("(1.2.)</font></font></TD></TR></TABLE>")));
    EXPECT_TRUE(outerAlone.contains(QStringLiteral("1.3.&nbsp;третий (1.3.)")));
    EXPECT_FALSE(outerAlone.contains(QStringLiteral(" width:"))); // the print form
    EXPECT_TRUE(innerAlone.contains(QStringLiteral("ii.&nbsp;второй (ii.)"))) << innerAlone.toStdString();
    EXPECT_TRUE(innerAlone.contains(QStringLiteral(" width:")));

    NestingRegister nesting(&inner);
    const QString outerNested = doc.ComposePageHtml(1);
    ASSERT_EQ(nesting.calls, 1);
    EXPECT_EQ(nesting.innerPage, innerAlone);
    EXPECT_EQ(outerNested, outerAlone);

    // And the other way round: the inner page alone after the nesting, and a
    // composer whose composition was mid-page keeps its own state.
    EXPECT_EQ(inner.ComposePageHtml(0), innerAlone);
    composer.composition.m_numLevel2 = 5;
    composer.composition.openTables.emplace_back();
    EXPECT_EQ(inner.ComposePageHtml(0), innerAlone);
    EXPECT_EQ(composer.composition.m_numLevel2, 5);
    EXPECT_EQ(composer.composition.openTables.size(), 2u);
}
