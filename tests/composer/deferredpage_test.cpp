// A page around a register table written out in parts as the table's rows are
// built: the parts put together are the page composing gives, highlighting
// on or off; no part holds more than a share of the table; a table that comes
// out empty gives the page composed the ordinary way; what the builder
// reports is reported once.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>

#include "composertest.h"
#include "composer/deferredpage.h"
#include "platform/notifier.h"
#include "document/registerchain.h"
#include "document/tablerows.h"

namespace {

using composertest::ComposerTest;

// A register whose table holds `rows` rows with what the field language
// changes in a value (a double quote, a pilcrow, a double dagger, the assign
// mark), each row handed on as it is written; none at all for 0 rows.
class RowsRegister : public CChainedRegisterServices {
public:
    RowsRegister() { InstallInFront(*this); }
    ~RowsRegister() override { RemoveFromFront(*this); }
    RowsRegister(const RowsRegister&) = delete;
    RowsRegister& operator=(const RowsRegister&) = delete;

    QString BuildRegisterTable(const CTervikDoc&, const RegisterQuery*) override
    {
        ++calls;
        if (!report.isEmpty())
            ShowMessage(report, MsgButtons::Ok, MsgIcon::Warning);
        if (rows == 0)
            return QString();
        QString table = QStringLiteral("<TABLE CELLPADDING=\"5\" STYLE='font-family:Arial'>");
        for (int i = 1; i <= rows; ++i) {
            table += QStringLiteral("<TR CLASS=\"rg-white\"><TD onclick='window.external.Direc(%1)'>"
                                    "ООО \"Ромашка %1\" ¶ ‡ &ASSIGN;</TD></TR>")
                         .arg(i);
            FlushTableRows(table);
        }
        table += QStringLiteral("<TR><TD>Всего документов: %1</TD></TR></TABLE>").arg(rows);
        return table;
    }

    int rows = 0;
    int calls = 0;
    QString report;
};

class PageInPartsTest : public ComposerTest {
protected:
    void SetUp() override
    {
        ComposerTest::SetUp();
        AddPageSetup();
        AddTextSection(QStringLiteral("РЕЕСТР ДОКУМЕНТОВ"));
        AddTextSection(QStringLiteral("{ТаблицаЖурнала}"));
        AddTextSection(QStringLiteral("конец страницы"));
    }

    QStringList Written(qsizetype partChars)
    {
        QStringList parts;
        WritePageInParts(doc, [&parts](const QString& part) { parts << part; }, partChars);
        return parts;
    }
};

TEST_F(PageInPartsTest, PartsMakeTheComposedPage)
{
    const struct Case {
        int highlight;
        const char* why;
    } cases[] = {{0, "highlighting off"}, {1, "highlighting on"}};
    RowsRegister rowsRegister;
    rowsRegister.rows = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc.highlightFields = c.highlight;
        const QString composed = doc.ComposePageHtml(0);
        // What the field language does to a value was done to every row.
        ASSERT_TRUE(composed.contains(QStringLiteral(">ООО Ромашка 2000  &quot; </TD></TR>"))) << composed.toStdString();
        ASSERT_TRUE(composed.contains(QStringLiteral("конец страницы")));

        const QStringList parts = Written(4096);
        EXPECT_EQ(parts.join(QString()), composed);
        // The table went out as it was built, never held whole.
        EXPECT_GT(parts.size(), 10) << parts.value(0).toStdString();
        qsizetype largest = 0;
        for (const QString& part : parts)
            largest = std::max(largest, part.size());
        EXPECT_LT(largest, composed.size() / 10);
    }
}

// An empty table may take its section with it: the page is the one composing
// gives, and the builder's report is reported once, as composing reports it;
// a table with rows reports it once too.
TEST_F(PageInPartsTest, EmptyTableGivesTheComposedPageAndReportsOnce)
{
    RowsRegister rowsRegister;
    rowsRegister.report = QStringLiteral("Ошибка чтения реестра");
    for (const int rows : {0, 2000}) {
        SCOPED_TRACE(rows);
        rowsRegister.rows = rows;
        MessageRecorder messages;
        const QString composed = doc.ComposePageHtml(0);
        ASSERT_EQ(messages.Texts(), QStringList{rowsRegister.report});
        messages.Clear();

        const QStringList parts = Written(4096);
        EXPECT_EQ(parts.join(QString()), composed);
        EXPECT_EQ(parts.size() == 1, rows == 0);
        EXPECT_EQ(messages.Texts(), QStringList{rowsRegister.report});
    }
}

} // namespace
