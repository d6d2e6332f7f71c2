#pragma once
// A binder in a temporary binder database and a binder page document over it,
// for the tests of the binder page and program B's binder services.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

#include "common/testenv.h"
#include "library/bindertables.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "document/tervikdoc.h"

namespace binder_fixture {

inline QString U(const char* text) { return QString::fromUtf8(text); }

inline const QString& BinderName()
{
    static const QString name = QString::fromUtf8("Договоры");
    return name;
}

inline double Day(int y, int m, int d, int hour = 0, int minute = 0)
{
    return *OleDateFromDateTime(QDateTime(QDate(y, m, d), QTime(hour, minute)));
}

// One record to put in a binder table.
struct Record {
    int number = 0;
    QVariant numberText;
    QVariant date;
    QStringList fields; // f1, f2, …
};

class BinderFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        g_dataFolders.program = ProgramId::B;
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
        dbPath = g_dataFolders.GetRegisterDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        ASSERT_TRUE(CreateBinderTable(BinderName()));
        doc = std::make_unique<CTervikDoc>();
        MakeBinderPage(*doc, DocKindRegister);
    }

    // A binder page of the kind: period March 2024, a title section and the
    // table section (Tahoma 9 pt, 5 mm before), and the column records № (1),
    // Дата{/}документа (1), Документ (1), Примечание (2, no header); the
    // other 26 columns hidden.
    static void MakeBinderPage(CTervikDoc& page, DocumentKind kind)
    {
        page.SetTitle(BinderName());
        page.documentKind = kind;
        SetStoredKind(page.body, uint16_t(kind));
        page.body.settingsTree.header.real1 = Day(2024, 3, 1);
        page.body.settingsTree.header.real2 = Day(2024, 3, 31);

        page.body.bodyTree.sections.RemoveAll();
        CRaz* title = page.body.bodyTree.sections.Add();
        title->header.kind = 0;
        title->header.text2 = U("ЖУРНАЛ");
        CRaz* table = page.body.bodyTree.sections.Add();
        table->header.kind = 1;
        table->header.text2 = U("{таблица журнала}");
        table->header.text3 = QStringLiteral("Tahoma");
        table->header.val0 = 9;
        table->header.val4 = 5;

        page.body.dialogTree.sections.RemoveAll();
        CRaz* columns = page.body.dialogTree.sections.Add();
        for (int i = 0; i < 30; ++i)
            columns->paragraphs.Add();
        const std::pair<const char*, int> shown[] = {
            {"№", 1}, {"Дата{/}документа", 1}, {"Документ", 1}, {"Примечание", 2}};
        for (int i = 0; i < 4; ++i) {
            columns->paragraphs[i].header.text1 = U(shown[i].first);
            columns->paragraphs[i].header.flag = uint16_t(shown[i].second);
        }
    }

    CPun& Column(int index) { return doc->body.dialogTree.sections[0].paragraphs[index].header; }
    CPun& TableTypography() { return doc->body.bodyTree.sections[1].header; }

    // Adds the record to the table; returns its BookID.
    int Add(const Record& record, const QString& table = BinderName())
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        QString sql = QStringLiteral("INSERT INTO ") + db.QuotedTable(table) + QStringLiteral(" (Number, NumberS, Date");
        QString marks = QStringLiteral("?, ?, ?");
        QVariantList values{record.number, record.numberText, record.date};
        for (int i = 0; i < record.fields.size(); ++i) {
            sql += QStringLiteral(", f%1").arg(i + 1);
            marks += QStringLiteral(", ?");
            values << record.fields.at(i);
        }
        sql += QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
        EXPECT_TRUE(db.Execute(sql, values)) << db.LastError().toStdString();
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT MAX(BookID) FROM ") + db.QuotedTable(table)));
        return rs.GetFieldValue(0).toInt();
    }

    // The value of a field of a record.
    QVariant Field(int bookId, const QString& field, const QString& table = BinderName())
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ") + db.QuotedTable(table) + QStringLiteral(" WHERE BookID=?"),
                            {bookId}));
        return rs.IsEOF() ? QVariant() : rs.GetFieldValue(field);
    }

    QString dbPath;
    std::unique_ptr<CTervikDoc> doc;
    MessageRecorder messages;
};

// The BookIDs of the rows of a page, in order (from their Direc handlers).
inline QList<int> RowIds(const QString& html)
{
    QList<int> ids;
    static const QRegularExpression direc(QStringLiteral("window\\.external\\.Direc\\((\\d+)\\)"));
    QRegularExpressionMatchIterator it = direc.globalMatch(html);
    while (it.hasNext())
        ids << it.next().captured(1).toInt();
    return ids;
}

} // namespace binder_fixture
