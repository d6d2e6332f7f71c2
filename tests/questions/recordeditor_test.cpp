// The record editor over a temporary database: the row kinds, the values in
// and out of their columns, saving on OK (one statement, value errors, a
// failed write, a vanished record), the ".dsc" layout file and table names
// that must not make one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/sharedfilelock.h"
#include "questions/headlessdialog.h"
#include "questions/listfile.h"
#include "questions/questionpickers.h"
#include "questions/recordeditor.h"
#include "questionstest.h"
#include "tervik_buildpaths.h"

using namespace qtest;

namespace {

const QString kTable = QStringLiteral("поставщики-оптовики");

class RecordEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NormalMetrics();
        savedDecimal = g_userSettings.decimalSeparator;
        g_userSettings.decimalSeparator = u',';
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("tables.mdb"));
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        ASSERT_TRUE(db.Open(path));
        const char* statements[] = {
            "CREATE TABLE \"поставщики-оптовики\" (uuid INTEGER PRIMARY KEY AUTOINCREMENT, "
            "\"название записи\" VARCHAR(255), \"дата договора\" DATETIME, \"сумма\" DOUBLE, "
            "\"количество\" INTEGER CHECK (\"количество\" >= 0), \"адрес\" VARCHAR(255), \"счёт\" VARCHAR(255))",
            "INSERT INTO \"поставщики-оптовики\" VALUES (1, 'ООО Ромашка', 45356.0, 1234.5, 12, "
            "'Москва, ул. Ленина', '123456789012345678901')",
            "INSERT INTO \"поставщики-оптовики\" VALUES (2, '05.03.2024', 45356.75, NULL, NULL, NULL, NULL)",
            "CREATE TABLE \"пустая\" (uuid INTEGER PRIMARY KEY AUTOINCREMENT)",
            "INSERT INTO \"пустая\" VALUES (7)",
        };
        for (const char* sql : statements)
            ASSERT_TRUE(db.Execute(QString::fromUtf8(sql))) << sql << qPrintable(db.LastError());
    }
    void TearDown() override { g_userSettings.decimalSeparator = savedDecimal; }

    // One row of the table as the sqlite3 program prints it ("|" between columns).
    QString SqliteRow(const QString& columns, int id)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-separator"), QStringLiteral("|"), path,
                      QStringLiteral("SELECT %1 FROM \"%2\" WHERE uuid=%3").arg(columns, kTable).arg(id)});
        EXPECT_TRUE(sqlite.waitForFinished(10000));
        EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().constData();
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    QString DscPath(const QString& table = kTable) const { return dir.filePath(table + QStringLiteral(".dsc")); }
    // The widths stored in a layout file: "width/label".
    static QString StoredWidths(const QString& file)
    {
        CShell layout;
        if (!layout.SerializeFile(file, 1) || layout.GetCount() != 1)
            return QStringLiteral("<none>");
        return QStringLiteral("%1/%2").arg(layout.GetRaz(0)->header.real1).arg(layout.GetRaz(0)->header.val5);
    }
    // Runs an editor of the record with one scripted step; the value it ended with.
    int Run(int id, CScriptedDialogRunner::Step step, const QString& table = kTable)
    {
        CScriptedDialogRunner runner;
        runner.Then(std::move(step));
        DynamicDlgFields2 editor(db, table, id, nullptr);
        EXPECT_TRUE(editor.IsLoaded()) << qPrintable(editor.LoadError());
        editor.DoModal();
        return editor.result;
    }

    QTemporaryDir dir;
    QString path;
    CDaoDatabase db;
    char16_t savedDecimal = u',';
    MessageRecorder messages;
};

// A row's kind comes from its column's type: a text column takes any text,
// whatever it looks like; a date or number row whose stored value the page's
// check would refuse is a plain row, so that it is saved back unchanged.
TEST(RecordEditorRules, RowKindsFollowTheColumnsType)
{
    struct Case {
        int row;
        const char* value;
        int type;
        int kind;
    } cases[] = {
        {0, "05.03.2024", dbDate, VarTypeText}, // the first row is always text
        {0, "12", dbLong, VarTypeText},
        {1, "05.03.2024", dbDate, VarTypeDate},
        {3, "5 марта 2024", dbDate, VarTypeDate},
        {1, "", dbDate, VarTypeDate},
        {1, "45356", dbDate, VarTypeList},      // a date number no date reads
        {1, "3,5", dbDouble, VarTypeNumber},    // a decimal comma
        {1, "", dbCurrency, VarTypeNumber},
        {1, "1e+20", dbDouble, VarTypeList},    // as a stored double is shown
        {1, "12", dbInteger, VarTypeNumber},
        // Text columns: dates, numbers and number-like texts are texts.
        {1, "05.03.2024", dbText, VarTypeList},
        {1, "40 05 654321", dbText, VarTypeList},
        {1, "40702810900000000001", dbText, VarTypeList},
        {1, "3,5", dbMemo, VarTypeList},
        {1, "Москва", dbText, VarTypeList},
        {1, "", dbText, VarTypeList},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordRowKind(c.row, QString::fromUtf8(c.value), c.type), c.kind)
            << c.row << " " << c.value << " " << c.type;
}

TEST(RecordEditorRules, ValuesFitTheirColumnsOrAreRefused)
{
    const char16_t saved = g_userSettings.decimalSeparator;
    g_userSettings.decimalSeparator = u',';
    struct Case {
        const char* text;
        int type;
        bool fits;
        QVariant value;
    } cases[] = {
        {"3,5", dbDouble, true, 3.5},
        {"1 234,5", dbCurrency, true, 1234.5},
        {"abc", dbDouble, false, {}},
        // Read whole by the one number reader, as every number is.
        {"1 2345", dbDouble, false, {}},
        {"1e5", dbDouble, false, {}},
        {"+5", dbLong, false, {}},
        {"\u22125", dbLong, false, {}},
        {"1e14", dbCurrency, false, {}},
        {"1,23456", dbCurrency, false, {}},
        {"1,2345", dbCurrency, true, 1.2345},
        {"1.234.567,89", dbCurrency, true, 1234567.89},
        {" 7", dbLong, true, qlonglong(7)},
        {"-0", dbDouble, true, 0.0},
        {"\uFF17", dbLong, true, qlonglong(7)},
        {"-1 234", dbLong, true, qlonglong(-1234)},
        {"12", dbLong, true, qlonglong(12)},
        {"12,5", dbLong, false, {}},
        {"70000", dbInteger, false, {}},
        {"256", dbByte, false, {}},
        {"05.03.2024", dbDate, true, 45356.0},
        {"31.02.2024", dbDate, false, {}},
        {"завтра", dbDate, false, {}},
        {"", dbDate, true, QVariant()},
        {"", dbText, true, QString()},
        {"любой текст", dbMemo, true, QStringLiteral("любой текст")},
    };
    for (const Case& c : cases) {
        QVariant value;
        QString why;
        const bool fits = RecordValueFromText(QString::fromUtf8(c.text), c.type, &value, &why);
        EXPECT_EQ(fits, c.fits) << c.text;
        if (fits && c.fits) {
            EXPECT_EQ(value.isNull(), c.value.isNull()) << c.text;
            if (!c.value.isNull()) {
                EXPECT_EQ(value, c.value) << c.text;
            }
        } else if (!fits) {
            EXPECT_FALSE(why.isEmpty()) << c.text;
        }
    }
    EXPECT_EQ(RecordValueText(45356.0, dbDate), QStringLiteral("05.03.2024"));
    EXPECT_EQ(RecordValueText(1234.5, dbDouble), QStringLiteral("1234,5"));
    EXPECT_EQ(RecordValueText(QVariant(), dbDate), QString());
    g_userSettings.decimalSeparator = u'.';
    EXPECT_EQ(RecordValueText(1234.5, dbDouble), QStringLiteral("1234.5"));
    QVariant value;
    EXPECT_TRUE(RecordValueFromText(QStringLiteral("7.25"), dbDouble, &value));
    EXPECT_EQ(value, QVariant(7.25));
    g_userSettings.decimalSeparator = saved;
}

TEST(RecordEditorRules, CaptionAndLayoutPath)
{
    EXPECT_EQ(RecordEditorCaption(QStringLiteral("ПОСТАВЩИКИ-оптовики москвы")),
              QStringLiteral(" Поставщики-Оптовики Москвы"));
    const QString db = QStringLiteral("/data/base/tables.mdb");
    EXPECT_EQ(RecordLayoutPath(db, QStringLiteral("физлицо")), QStringLiteral("/data/base/физлицо.dsc"));
    for (const char* unsafe : {"", ".", "..", "../вне", "a/b", "a\\b", "/etc/passwd", "два\nстроки"})
        EXPECT_TRUE(RecordLayoutPath(db, QString::fromUtf8(unsafe)).isEmpty()) << unsafe;
}

TEST_F(RecordEditorTest, ThePageIsBuiltFromTheRecord)
{
    DynamicDlgFields2 editor(db, QStringLiteral("ПОСТАВЩИКИ-ОПТОВИКИ"), 1, nullptr);
    ASSERT_TRUE(editor.IsLoaded());
    EXPECT_EQ(editor.tableName, kTable);
    const CRaz* page = editor.pages.GetRaz(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->header.text1, QStringLiteral(" Поставщики-Оптовики"));
    struct Row {
        const char* name;
        const char* value;
        int kind;
    } rows[] = {
        {"название записи", "ООО Ромашка", VarTypeText},
        {"дата договора", "05.03.2024", VarTypeDate},
        {"сумма", "1234,5", VarTypeNumber},
        {"количество", "12", VarTypeNumber},
        {"адрес", "Москва, ул. Ленина", VarTypeList},
        {"счёт", "123456789012345678901", VarTypeList},
    };
    ASSERT_EQ(page->GetParCount(), int(std::size(rows)));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        EXPECT_EQ(editor.GetFieldName(i), QString::fromUtf8(rows[i].name));
        EXPECT_EQ(editor.GetFieldLabel(i), QString::fromUtf8(rows[i].name));
        EXPECT_EQ(editor.GetFieldValue(i), QString::fromUtf8(rows[i].value));
        EXPECT_EQ(editor.GetFieldType(i), rows[i].kind) << rows[i].name;
    }

    // A date in the first row stays text; empty values of other rows are of
    // their column's kind.
    DynamicDlgFields2 second(db, kTable, 2, nullptr);
    ASSERT_TRUE(second.IsLoaded());
    EXPECT_EQ(second.GetFieldType(0), VarTypeText);
    EXPECT_EQ(second.GetFieldType(1), VarTypeDate);
    EXPECT_EQ(second.GetFieldType(2), VarTypeNumber);
    EXPECT_EQ(second.GetFieldType(4), VarTypeList);

    // A table of the key alone gives no rows; a missing record is no page.
    DynamicDlgFields2 keyOnly(db, QStringLiteral("пустая"), 7, nullptr);
    ASSERT_TRUE(keyOnly.IsLoaded());
    EXPECT_EQ(keyOnly.pages.GetRaz(0)->GetParCount(), 0);
    EXPECT_TRUE(keyOnly.SaveRecord(nullptr));
    DynamicDlgFields2 missing(db, kTable, 99, nullptr);
    EXPECT_FALSE(missing.IsLoaded());
    DynamicDlgFields2 noTable(db, QStringLiteral("нет такой"), 1, nullptr);
    EXPECT_FALSE(noTable.IsLoaded());
}

TEST_F(RecordEditorTest, TypedValuesAreStoredInTheirColumnsOnOk)
{
    const int result = Run(1, [](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(1), QStringLiteral("06.03.2024"));
        w.Type(dlgid::Value(2), QStringLiteral("7,25"));
        w.Type(dlgid::Value(4), QStringLiteral("г. Тверь, проспект Победы, дом 25, корпус 3"));
        w.Click(dlgid::kOk);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join('\n'));
    // Unchanged rows keep their stored values and types.
    EXPECT_EQ(SqliteRow(QStringLiteral("\"название записи\", \"дата договора\"=45357, \"сумма\", "
                                       "\"количество\", typeof(\"количество\"), \"адрес\", \"счёт\""),
                        1),
              QStringLiteral("ООО Ромашка|1|7.25|12|integer|г. Тверь, проспект Победы, дом 25, корпус 3|"
                             "123456789012345678901"));

    // A row left as it was keeps the stored value exactly (here a time of day
    // that the shown date does not carry).
    EXPECT_EQ(Run(2, [](CHeadlessDialogWindow& w, DynamicDialog&) {
                  w.Type(dlgid::Value(0), QStringLiteral("другое"));
                  w.Click(dlgid::kOk);
              }),
              1);
    EXPECT_EQ(SqliteRow(QStringLiteral("\"название записи\", \"дата договора\", \"сумма\" IS NULL"), 2),
              QStringLiteral("другое|45356.75|1"));

    // Cancel writes nothing.
    EXPECT_EQ(Run(1, [](CHeadlessDialogWindow& w, DynamicDialog&) {
                  w.Type(dlgid::Value(2), QStringLiteral("99"));
                  w.Click(dlgid::kCancel);
              }),
              2);
    EXPECT_EQ(SqliteRow(QStringLiteral("\"сумма\""), 1), QStringLiteral("7.25"));
}

TEST_F(RecordEditorTest, AValueThatDoesNotFitKeepsTheEditorOpenAndWritesNothing)
{
    int shownMessages = -1;
    const int result = Run(1, [&](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(0), QStringLiteral("ООО Лютик"));
        w.Type(dlgid::Value(2), QStringLiteral("много"));
        w.Type(dlgid::Value(3), QStringLiteral("2,5"));
        w.Click(dlgid::kOk);
        EXPECT_FALSE(w.ended);
        shownMessages = int(messages.Messages().size());
        w.Click(dlgid::kCancel);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(shownMessages, 1);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().contains(QStringLiteral("«сумма»")));
    EXPECT_TRUE(messages.Texts().first().contains(QStringLiteral("«количество»")));
    EXPECT_EQ(SqliteRow(QStringLiteral("\"название записи\", \"сумма\", \"количество\""), 1),
              QStringLiteral("ООО Ромашка|1234.5|12"));
}

TEST_F(RecordEditorTest, AFailingFieldLeavesTheWholeRecordUnchanged)
{
    // -3 is a whole number, but the column's own rule refuses it: the write
    // fails, is reported, and no other field of the record changes.
    const int result = Run(1, [&](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(0), QStringLiteral("ООО Лютик"));
        w.Type(dlgid::Value(3), QStringLiteral("-3"));
        w.Click(dlgid::kOk);
        EXPECT_FALSE(w.ended);
        w.Click(dlgid::kCancel);
    });
    EXPECT_EQ(result, 2);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(QStringLiteral("Запись не сохранена")));
    EXPECT_EQ(SqliteRow(QStringLiteral("\"название записи\", \"количество\""), 1), QStringLiteral("ООО Ромашка|12"));
    EXPECT_EQ(StoredWidths(DscPath()), QStringLiteral("500/150"));
}

TEST_F(RecordEditorTest, ARecordDeletedMeanwhileIsReported)
{
    const int result = Run(1, [&](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(0), QStringLiteral("ООО Лютик"));
        CDaoDatabase other;
        ASSERT_TRUE(other.Open(path));
        ASSERT_TRUE(other.Execute(QStringLiteral("DELETE FROM \"поставщики-оптовики\" WHERE uuid=1")));
        w.Click(dlgid::kOk);
    });
    EXPECT_EQ(result, 2);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(QStringLiteral("Запись не найдена")));
    EXPECT_EQ(SqliteRow(QStringLiteral("count(*)"), 1), QStringLiteral("0"));
    EXPECT_EQ(SqliteRow(QStringLiteral("\"название записи\""), 2), QStringLiteral("05.03.2024"));
}

TEST_F(RecordEditorTest, TheLayoutFileIsMadeWithDefaultsAndKeepsWidthsOnlyAfterOk)
{
    ASSERT_FALSE(QFile::exists(DscPath()));
    {
        DynamicDlgFields2 editor(db, kTable, 1, nullptr);
        EXPECT_EQ(StoredWidths(DscPath()), QStringLiteral("500/150"));
        EXPECT_EQ(editor.pages.GetRaz(0)->header.val5, 150);
    }
    // Widened by the left edge (the label column grows) and by the right edge.
    auto widen = [](CHeadlessDialogWindow& w, DynamicDialog&) {
        const int client = w.dialogWidth - IDialogWindow::kFrameWidth;
        w.DragEdge(SizingLeft, client + 40);
        w.DragEdge(SizingRight, client + 100);
    };
    QFile before(DscPath());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray defaults = before.readAll();
    before.close();
    EXPECT_EQ(Run(1, [&](CHeadlessDialogWindow& w, DynamicDialog& d) {
                  widen(w, d);
                  w.Click(dlgid::kCancel);
              }),
              2);
    QFile afterCancel(DscPath());
    ASSERT_TRUE(afterCancel.open(QIODevice::ReadOnly));
    EXPECT_EQ(afterCancel.readAll(), defaults);
    afterCancel.close();

    EXPECT_EQ(Run(1, [&](CHeadlessDialogWindow& w, DynamicDialog& d) {
                  widen(w, d);
                  w.Click(dlgid::kOk);
              }),
              1);
    const QString stored = StoredWidths(DscPath());
    EXPECT_GT(stored.section('/', 0, 0).toDouble(), 500 + 100);
    // The left edge widened the label column; the right edge left it alone.
    EXPECT_NEAR(stored.section('/', 1, 1).toInt(), 150 + 40, 1);
    DynamicDlgFields2 next(db, kTable, 1, nullptr);
    EXPECT_EQ(QStringLiteral("%1/%2").arg(next.pages.GetRaz(0)->header.real1).arg(next.pages.GetRaz(0)->header.val5),
              stored);
}

// An empty layout file is an empty layout: defaults, written on OK. One that
// is damaged, or is there but cannot be read, is shown with the defaults and
// never written over: OK tells so and leaves it as it was.
TEST_F(RecordEditorTest, ADamagedOrUnreadableLayoutFileIsNeverWrittenOver)
{
    const struct {
        const char* name;
        QByteArray content; // a folder at the layout's path when null
        bool rewritten;
        const char* told;
    } cases[] = {
        {"empty", QByteArray(""), true, nullptr},
        {"damaged", QByteArray("\x07\x00not a layout", 14), false, "повреж"},
        {"a folder", QByteArray(), false, "прочитать"},
    };
    for (const auto& c : cases) {
        messages.Clear();
        QFile::remove(DscPath());
        QDir(DscPath()).removeRecursively();
        if (c.content.isNull()) {
            ASSERT_TRUE(QDir().mkpath(DscPath()));
        } else {
            QFile file(DscPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.content);
            file.close();
        }
        {
            DynamicDlgFields2 editor(db, kTable, 1, nullptr);
            EXPECT_EQ(editor.pages.GetRaz(0)->header.real1, 500.0) << c.name;
            EXPECT_EQ(editor.pages.GetRaz(0)->header.val5, 150) << c.name;
        }
        EXPECT_TRUE(messages.Texts().isEmpty()) << c.name << ": opening tells nothing";
        EXPECT_EQ(Run(1, [](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::kOk); }), 1) << c.name;
        if (c.rewritten) {
            EXPECT_EQ(StoredWidths(DscPath()), QStringLiteral("500/150")) << c.name;
            EXPECT_TRUE(messages.Texts().isEmpty()) << c.name;
            continue;
        }
        if (c.content.isNull()) {
            EXPECT_TRUE(QFileInfo(DscPath()).isDir()) << c.name;
        } else {
            QFile file(DscPath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.content) << c.name;
        }
        ASSERT_EQ(messages.Texts().size(), 1) << c.name;
        EXPECT_EQ(messages.ShownUnderLock(), 0) << c.name << ": told once the layout's lock is let go";
        EXPECT_TRUE(messages.Texts().first().contains(QString::fromUtf8(c.told))) << messages.Texts().first().toStdString();
        EXPECT_TRUE(messages.Texts().first().contains(DscPath())) << messages.Texts().first().toStdString();
    }
    QDir(DscPath()).removeRecursively();
}

// Another program wrote the layout while the card was open: OK puts this
// card's widths into what the file holds now, under the file's lock, and
// keeps the rest of it.
TEST_F(RecordEditorTest, OkPutsTheWidthsIntoTheLayoutAsTheFileHoldsItNow)
{
    EXPECT_EQ(Run(1, [&](CHeadlessDialogWindow& w, DynamicDialog&) {
                  CShell other;
                  CRaz* first = other.sections.Add();
                  first->header.real1 = 700;
                  first->header.val5 = 200;
                  other.sections.Add()->header.text1 = QStringLiteral("чужой раздел");
                  ASSERT_TRUE(other.SerializeFile(DscPath(), 0));
                  const int client = w.dialogWidth - IDialogWindow::kFrameWidth;
                  w.DragEdge(SizingRight, client + 60);
                  w.Click(dlgid::kOk);
              }),
              1);
    CShell stored;
    ASSERT_TRUE(stored.SerializeFile(DscPath(), 1));
    ASSERT_EQ(stored.GetCount(), 2);
    EXPECT_GT(stored.GetRaz(0)->header.real1, 500 + 50);
    EXPECT_LT(stored.GetRaz(0)->header.real1, 700);
    EXPECT_EQ(stored.GetRaz(0)->header.val5, 150);
    EXPECT_EQ(stored.GetRaz(1)->header.text1, QStringLiteral("чужой раздел"));
    EXPECT_TRUE(CSharedFileLock(DscPath(), 0).IsHeld()) << "the lock is let go";
}

TEST_F(RecordEditorTest, ATableNameThatIsNoPlainFileNameStoresNoLayout)
{
    const QString outside = QStringLiteral("../вне");
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE \"../вне\" (uuid INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "\"название записи\" VARCHAR(255))")));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO \"../вне\" VALUES (1, 'запись')")));
    // The parent folder is the shared temporary folder, where tests running at
    // the same time make and remove files of their own: look only for ours.
    const auto outsideFiles = [this] {
        return QDir(dir.path() + QStringLiteral("/..")).entryList({QStringLiteral("*вне*")}, QDir::Files);
    };
    const QStringList before = outsideFiles();
    EXPECT_EQ(Run(
                  1,
                  [](CHeadlessDialogWindow& w, DynamicDialog&) {
                      const int client = w.dialogWidth - IDialogWindow::kFrameWidth;
                      w.DragEdge(SizingLeft, client + 40);
                      w.Type(dlgid::Value(0), QStringLiteral("другая"));
                      w.Click(dlgid::kOk);
                  },
                  outside),
              1);
    EXPECT_EQ(outsideFiles(), before);
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/../вне.dsc")));
    DynamicDlgFields2 again(db, outside, 1, nullptr);
    EXPECT_TRUE(again.layoutPath.isEmpty());
    EXPECT_EQ(again.pages.GetRaz(0)->header.val5, 150);
    EXPECT_EQ(again.GetFieldValue(0), QStringLiteral("другая"));
}

} // namespace

namespace {

class RecordingPickers : public IQuestionPickers {
public:
    bool PickDate(QObject*, const QString& text, QString& result) override
    {
        calls.append(QStringLiteral("date:") + text);
        result = QStringLiteral("12.02.2009");
        return true;
    }
    bool PickNumber(QObject*, const QString& text, QString& result) override
    {
        calls.append(QStringLiteral("number:") + text);
        result = QStringLiteral("2,75");
        return true;
    }
    bool PickListValue(QObject*, const QString& listName, const QString& text, const QString& caption,
                       QString& result) override
    {
        calls.append(QStringLiteral("list:%1:%2:%3").arg(listName, text, caption));
        result = QStringLiteral("Тверь");
        return true;
    }
    QString ChoosePictureFile(QObject*) override { return QString(); }
    QStringList calls;
};

TEST_F(RecordEditorTest, TheRowsUseTheWizardsPickersAndListFiles)
{
    TempDataFolders folders;
    RecordingPickers pickers;
    IQuestionPickers* const saved = SetQuestionPickers(&pickers);
    EXPECT_EQ(Run(1, [](CHeadlessDialogWindow& w, DynamicDialog&) {
                  w.Click(dlgid::Picker(1));
                  w.Click(dlgid::Picker(2));
                  w.Click(dlgid::Picker(4));
                  // A value typed into a list row joins the row's list when the row is left.
                  w.Type(dlgid::Value(5), QStringLiteral("40702810900000000001"));
                  w.Leave();
                  w.Click(dlgid::kOk);
              }),
              1);
    SetQuestionPickers(saved);
    EXPECT_EQ(pickers.calls, (QStringList{QStringLiteral("date:05.03.2024"), QStringLiteral("number:1234,5"),
                                          QStringLiteral("list:адрес:Москва, ул. Ленина:адрес")}));
    // 12 February 2009 is the date number 39856.
    EXPECT_EQ(SqliteRow(QStringLiteral("\"дата договора\", \"сумма\", \"адрес\", \"счёт\""), 1),
              QStringLiteral("39856|2.75|Тверь|40702810900000000001"));
    CValueList list;
    list.Open(QStringLiteral("счёт"));
    EXPECT_TRUE(list.Values().contains(QStringLiteral("40702810900000000001")));
}

} // namespace

namespace {

// The whole content of a database as the sqlite3 program dumps it.
QString SqliteDump(const QString& path)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
    EXPECT_TRUE(sqlite.waitForFinished(30000));
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().constData();
    return QString::fromUtf8(sqlite.readAllStandardOutput());
}

} // namespace

// Every record of the sample reference database, opened in the record editor
// and taken with OK, is saved back unchanged: no stored value is refused for
// looking like a number or a date («40 05 654321», a 20-digit account).
// Changing another row of such a record saves it, as often as it is opened.
TEST_F(RecordEditorTest, EveryRecordOfTheSampleDatabaseIsSavedBackUnchanged)
{
    const QString sample = dir.filePath(QStringLiteral("sample/tables.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sample).absolutePath()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TERVIK_DATA_DIR "/data/tables.mdb"), sample));
    QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner);
    CDaoDatabase database;
    ASSERT_TRUE(database.Open(sample));
    const QString before = SqliteDump(sample);
    int records = 0;
    for (const QString& table : database.GetTableNames()) {
        QList<CDaoFieldInfo> fields;
        ASSERT_TRUE(database.GetFields(table, fields));
        if (table.startsWith(QStringLiteral("MSys")) || fields.size() < 2)
            continue;
        QList<int> keys;
        CDaoRecordset rs(&database);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT ") + CDaoDatabase::QuoteIdentifier(fields.first().name)
                            + QStringLiteral(" FROM ") + database.QuotedTable(table)));
        for (; !rs.IsEOF(); rs.MoveNext())
            keys << rs.GetFieldValue(0).toInt();
        rs.Close();
        for (const int key : keys) {
            SCOPED_TRACE(table.toStdString() + " " + std::to_string(key));
            messages.Clear();
            CScriptedDialogRunner runner;
            runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::kOk); });
            DynamicDlgFields2 editor(database, table, key, nullptr);
            ASSERT_TRUE(editor.IsLoaded()) << qPrintable(editor.LoadError());
            editor.DoModal();
            EXPECT_EQ(editor.result, 1);
            EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join('\n'));
            ++records;
        }
    }
    EXPECT_GT(records, 2);
    EXPECT_EQ(SqliteDump(sample), before);

    // «Петрова Анна Сергеевна»: another first name, twice; the passport stays.
    for (const char* name : {"Аня", "Анна"}) {
        SCOPED_TRACE(name);
        messages.Clear();
        DynamicDlgFields2 editor(database, QStringLiteral("физлицо"), 2, nullptr);
        ASSERT_TRUE(editor.IsLoaded());
        int row = -1;
        for (int j = 1; j < editor.fields.size(); ++j)
            if (editor.fields.at(j).name == QStringLiteral("имя"))
                row = j - 1;
        ASSERT_GE(row, 0);
        CScriptedDialogRunner runner;
        runner.Then([&name, row](CHeadlessDialogWindow& w, DynamicDialog&) {
            w.Type(dlgid::Value(row), QString::fromUtf8(name));
            w.Click(dlgid::kOk);
        });
        editor.DoModal();
        EXPECT_EQ(editor.result, 1);
        EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join('\n'));
        CDaoRecordset rs(&database);
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT \"имя\", \"паспорт\" FROM \"физлицо\" WHERE uuid=2")));
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.GetFieldValue(0).toString(), QString::fromUtf8(name));
        EXPECT_EQ(rs.GetFieldValue(1).toString(), QStringLiteral("40 05 654321"));
    }
}

// Values an older build or another program left in a column of another type
// (a text in a number or date column, a fraction in a whole-number column, a
// double no number row reads, the date number 0): the record is taken back
// unchanged with OK, and a change of another row stores that row only.
TEST_F(RecordEditorTest, OddStoredValuesAreSavedBackUnchanged)
{
    const struct {
        int id;
        const char* values;
    } cases[] = {
        {11, "'текст', 'абв', '12abc', 'x', NULL, NULL"},
        {12, "'дробь', '31.02.2024', 1e20, 3.5, 'Москва', '00123'"},
        {13, "'ноль', 0, -0.0, 2147483648, '', ''"},
        {14, "'минус', -1.5, 0.30000000000000004, 99999999999999, NULL, '４０ ０５'"},
        {15, "'строка даты', '05.03.2024', '1 234,5', '٣', NULL, NULL"},
        // Number texts as typed: SQLite keeps them as texts in a number
        // column.
        {16, "'как набрано', ' 05.03.2024', '5,', '５', NULL, ' 7'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO \"%1\" VALUES (%2, %3)")
                                   .arg(kTable)
                                   .arg(c.id)
                                   .arg(QString::fromUtf8(c.values))))
            << qPrintable(db.LastError());
        const QString columns = QStringLiteral("quote(\"дата договора\"), quote(\"сумма\"), quote(\"количество\"), "
                                               "quote(\"счёт\")");
        const QString before = SqliteRow(columns, c.id);
        messages.Clear();
        EXPECT_EQ(Run(c.id, [](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::kOk); }), 1);
        EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join('\n'));
        EXPECT_EQ(SqliteRow(columns, c.id), before);
        // The address row (the fifth) changed: it alone is written.
        messages.Clear();
        EXPECT_EQ(Run(c.id,
                      [](CHeadlessDialogWindow& w, DynamicDialog&) {
                          w.Type(dlgid::Value(4), QStringLiteral("Самара, ул. Мира, д. 5"));
                          w.Click(dlgid::kOk);
                      }),
                  1);
        EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join('\n'));
        EXPECT_EQ(SqliteRow(columns, c.id), before);
        EXPECT_EQ(SqliteRow(QStringLiteral("\"адрес\""), c.id), QStringLiteral("Самара, ул. Мира, д. 5"));
    }
}
