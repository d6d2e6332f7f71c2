// The parameters of the register page, the register extract and the control
// journal: what each reads from the document, what it stores and where,
// what is carried through unchanged, the register template "Реестр.adf"
// written (or refused), and the control journal's refresh.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QVariant>
#include <functional>
#include <memory>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "model/shelljson.h"
#include "model/templateroot.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/program.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "register/controlschedule.h"
#include "register/pageparameters.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tests/register/registerpagefixture.h"
#include "tests/register/registertestutil.h"

namespace page_parameters_test {

// The case tables below hold their Cyrillic text as plain char pointers, which are read here as
// UTF-8, so the file has to stay in that encoding for the comparisons to hold.
QString U(const char* text) { return QString::fromUtf8(text); }

using regpage::BodyText;
using regpage::Column;
using regpage::DayNumber;
using regpage::FillRegisterPage;
using regpage::Section;

// Gives each test its own settings folder and register folder. The parameter models under test
// read a document when they are constructed and write it back only in Store, so a test prepares
// the document first, then builds the model, edits its fields and stores. Texts shown to the user
// land in the recorder, and most tests end by checking it, because a quiet run is part of the
// expected result.
class PageParametersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        // The day of the last control refresh is kept in the settings, and a day found there stops
        // a second refresh for it, so tests sharing one folder would influence each other.
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("paramsettings")));
        folder = testenv::MakeTempFolder(QStringLiteral("registerfolder"));
        g_dataFolders.registerFolder = folder;
        // The folder and the file name are joined without a separator, so the folder path has to
        // end with one.
        templatePath = folder + U("Реестр.adf");
    }
    void TearDown() override
    {
        // The register path and the settings folder are process-wide state and would otherwise
        // carry over into the next test.
        SetRegisterDbPath(QString());
        CSettingsStore::SetSettingsFolder(QString());
    }

    // Writes "Реестр.adf" as a register page with the prefix's captions.
    void WriteRegisterTemplate(const QString& prefix)
    {
        // A whole page is saved, not just captions. The prefix tells the sources apart later: a
        // test that fills the template and its document with different prefixes can see from a
        // caption which of the two it came from.
        CTervikDoc file;
        FillRegisterPage(file, prefix);
        ASSERT_TRUE(file.SaveFile(templatePath));
    }

    // "Реестр.adf" read back.
    std::unique_ptr<CTervikDoc> ReadRegisterTemplate()
    {
        auto doc = std::make_unique<CTervikDoc>();
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // only recorded and the caller goes on with whatever the document then holds.
        EXPECT_TRUE(doc->LoadFile(templatePath));
        return doc;
    }

    QString folder;
    QString templatePath;
    MessageRecorder messages;
};

// ---- the register page ------------------------------------------------------------------

TEST_F(PageParametersTest, RegisterPageReadsEveryParameterFromItsPlace)
{
    // The snapshot below is taken after the subtitle switch is set, so the final comparison covers
    // the model's reading alone. With the switch at 1 the edit shows the kept text from text1, not
    // the placeholder from text2.
    CTervikDoc doc;
    FillRegisterPage(doc, U("Столбец "));
    Section(doc, 1).number = 1;
    const QByteArray before = BodyText(doc);

    CRegisterPageParameters model(doc);
    EXPECT_EQ(model.title, U("РЕЕСТР ДОКУМЕНТОВ"));
    EXPECT_EQ(model.subtitle, U("{ПЕРИОДЖУРНАЛА}"));
    EXPECT_EQ(model.titleSectionName, U("Заголовок"));
    EXPECT_EQ(model.keptSubtitle, U("Подзаголовок, набранный ранее"));
    EXPECT_TRUE(model.subtitleTyped);
    EXPECT_EQ(model.SubtitleEditText(), U("Подзаголовок, набранный ранее"));
    EXPECT_EQ(model.periodStart, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_EQ(model.periodEnd, QDateTime(QDate(2024, 12, 31), QTime(18, 30)));
    EXPECT_EQ(model.selection, 1);
    EXPECT_TRUE(model.supplements);
    for (int i = 0; i < kOptionalColumnCount; ++i) {
        // Optional column i is paragraph i + 2, because paragraphs 0 and 1, the number and the
        // date, are not optional. The page is filled with every third paragraph off: i = 0 is
        // paragraph 2 and shown, i = 1 is paragraph 3 and hidden.
        SCOPED_TRACE(i);
        EXPECT_EQ(model.columns[size_t(i)].caption, U("Столбец ") + QString::number(i + 2));
        EXPECT_EQ(model.columns[size_t(i)].shown, (i + 2) % 3 != 0);
    }
    // Reading changes nothing, not even the title section's number.
    EXPECT_EQ(BodyText(doc), before);
}

TEST_F(PageParametersTest, RegisterPageStoresIntoTheDocumentAndSavesTheRegisterTemplate)
{
    // Store succeeds only if the template is already there. Its old captions differ from the
    // document's, so the check of the file fails if the save did not replace them.
    WriteRegisterTemplate(U("Старый "));
    CTervikDoc doc;
    FillRegisterPage(doc, U("Столбец "));
    CRegisterPageParameters model(doc);
    model.title = U("Реестр договоров");
    model.subtitle = U("за 2025 год");
    // Only the date part is replaced. The end of the period keeps its 18:30, which the check below
    // expects back in real2.
    model.periodStart.setDate(QDate(2025, 1, 1));
    model.periodEnd.setDate(QDate(2025, 12, 31));
    model.selection = 2;
    model.supplements = false;
    // These are the two ends of the optional range: index 0 is paragraph 2 and index 9 is
    // paragraph 11. Both start as shown, so the first changes flag and caption and the second only
    // its caption.
    model.columns[0] = {false, U("Название")};
    model.columns[9] = {true, U("Номер дела")};
    ASSERT_TRUE(model.Store());

    // One check serves both the document in memory and the file read back, since the register page
    // stores everything into the document and then saves that same document as the template.
    auto check = [](CTervikDoc& stored) {
        EXPECT_EQ(Section(stored, 0).text2, U("Реестр договоров"));
        EXPECT_EQ(Section(stored, 0).text1, U("Заголовок"));
        EXPECT_EQ(Section(stored, 0).number, 0);
        EXPECT_EQ(Section(stored, 1).text2, U("за 2025 год"));
        EXPECT_EQ(Section(stored, 1).text1, U("Подзаголовок, набранный ранее"));
        EXPECT_EQ(Section(stored, 1).number, 0);
        const CPun& root = stored.body.settingsTree.header;
        EXPECT_EQ(root.real1, DayNumber(QDate(2025, 1, 1)));
        // The picked day keeps the stored time of day.
        EXPECT_EQ(root.real2, DayNumber(QDate(2025, 12, 31), QTime(18, 30)));
        EXPECT_EQ(root.val1, 2);
        EXPECT_EQ(root.val2, 0);
        EXPECT_EQ(Column(stored, 2).text1, U("Название"));
        EXPECT_EQ(Column(stored, 2).flag, 0);
        EXPECT_EQ(Column(stored, 11).text1, U("Номер дела"));
        EXPECT_EQ(Column(stored, 11).flag, 1);
        // Number and date are never touched.
        EXPECT_EQ(Column(stored, 0).text1, U("Столбец 0"));
        EXPECT_EQ(Column(stored, 0).flag, 0);
        EXPECT_EQ(Column(stored, 1).text1, U("Столбец 1"));
        EXPECT_EQ(Column(stored, 1).flag, 1);
    };
    {
        SCOPED_TRACE("document");
        check(doc);
    }
    {
        SCOPED_TRACE("Реестр.adf");
        check(*ReadRegisterTemplate());
    }
    // The document takes over the template's path through the successful save; after a failed one
    // its path stays empty.
    EXPECT_EQ(doc.GetPathName(), templatePath);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(PageParametersTest, RegisterPageCarriesTheHiddenSubtitleThrough)
{
    WriteRegisterTemplate(U("Старый "));
    // Only the value 1 means a typed subtitle. Anything else reads as not typed and is normalised
    // on storing, so 5 and 65535 both come back as 0, while the kept text in text1 survives in
    // each case.
    const struct Case {
        uint16_t stored;
        bool typed;
        uint16_t storedBack;
    } cases[] = {{0, false, 0}, {1, true, 1}, {5, false, 0}, {65535, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CTervikDoc doc;
        FillRegisterPage(doc, U("Столбец "));
        Section(doc, 1).number = c.stored;
        CRegisterPageParameters model(doc);
        EXPECT_EQ(model.subtitleTyped, c.typed);
        EXPECT_EQ(model.SubtitleEditText(), c.typed ? U("Подзаголовок, набранный ранее") : U("формируется программой"));
        ASSERT_TRUE(model.Store());
        EXPECT_EQ(Section(doc, 1).number, c.storedBack);
        EXPECT_EQ(Section(doc, 1).text1, U("Подзаголовок, набранный ранее"));
        EXPECT_EQ(Section(doc, 0).text1, U("Заголовок"));
    }
}

TEST_F(PageParametersTest, SelectionOutsideTheButtonsStaysUnlessOneIsChosen)
{
    WriteRegisterTemplate(U("Старый "));
    const struct Case {
        // The model keeps the raw stored number, and the button is derived from it only for
        // display. So 7 shows no button and is stored back as 7, but becomes 1 once button 1 is
        // chosen.
        uint16_t stored;
        int button;  // the radio button shown (-1: none)
        int chosen;  // what the user chose (-1: nothing)
        uint16_t storedBack;
    } cases[] = {
        {0, 0, -1, 0}, {2, 2, -1, 2}, {2, 2, 0, 0}, {7, -1, -1, 7}, {7, -1, 1, 1}, {65535, -1, -1, 65535},
    };
    for (const Case& c : cases) {
        // The stored value alone does not identify a case, as 2 and 7 each occur twice, so the
        // choice is added to the trace.
        SCOPED_TRACE(testing::Message() << c.stored << " chosen " << c.chosen);
        CTervikDoc doc;
        FillRegisterPage(doc, U("Столбец "));
        doc.body.settingsTree.header.val1 = c.stored;
        CRegisterPageParameters model(doc);
        // With three buttons the values 0 to 2 map to themselves; 7 and 65535 lie outside and give
        // -1.
        EXPECT_EQ(SelectionButton(model.selection, 3), c.button);
        if (c.chosen >= 0)
            model.selection = c.chosen;
        ASSERT_TRUE(model.Store());
        EXPECT_EQ(doc.body.settingsTree.header.val1, c.storedBack);
    }
}

TEST_F(PageParametersTest, RegisterPageWithoutItsTemplateFileReportsTheFailedSave)
{
    // "Реестр.adf" is never created by the register page's parameters.
    CTervikDoc doc;
    FillRegisterPage(doc, U("Столбец "));
    CRegisterPageParameters model(doc);
    model.title = U("Новый заголовок");
    // The parameters go into the document before the save is tried, so a false result does not
    // mean that the document is unchanged.
    EXPECT_FALSE(model.Store());
    EXPECT_FALSE(QFileInfo::exists(templatePath));
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().at(0).contains(U("Не удалось сохранить файл"))) << messages.Texts().at(0).toStdString();
    // The page is composed from the document, which holds the parameters.
    EXPECT_EQ(Section(doc, 0).text2, U("Новый заголовок"));
    EXPECT_TRUE(doc.GetPathName().isEmpty());
}

TEST_F(PageParametersTest, ExtractDocumentsAreKnownByTitleOrKind)
{
    // Either the kind or the title is enough. The title has to match as a whole and in its letter
    // case, apart from an optional extension that may be in either case: an added "(копия)" or a
    // small first letter is not accepted.
    const struct Case {
        const char* title;
        DocumentKind kind;
        bool extract;
    } cases[] = {
        {"Выписка из реестра", DocKindRegister, true},
        {"Выписка из реестра.adf", DocKindRegister, true},
        {"Выписка из реестра.ADF", DocKindRegister, true},
        {"Реестр", DocKindExtract, true},
        {"Реестр", DocKindRegister, false},
        {"Реестр.adf", DocKindRegister, false},
        {"Выписка из реестра (копия)", DocKindRegister, false},
        {"выписка из реестра", DocKindRegister, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CTervikDoc doc;
        doc.SetTitle(U(c.title));
        doc.documentKind = c.kind;
        EXPECT_EQ(IsRegisterExtractDocument(doc), c.extract);
    }
}

// ---- the register extract ---------------------------------------------------------------

TEST_F(PageParametersTest, ExtractTakesCaptionsFromTheRegisterTemplateAndFlagsFromItself)
{
    WriteRegisterTemplate(U("Реестр "));
    CTervikDoc extract;
    FillRegisterPage(extract, U("Выписка "));
    // Leaves only paragraph 4 shown, which is optional column 2. The template has other paragraphs
    // on as well, such as 2 and 5, so flags taken from the template by mistake would fail the loop
    // below.
    for (int i = 2; i < 12; ++i)
        Column(extract, i).flag = i == 4 ? 1 : 0;
    Section(extract, 1).number = 1;

    CExtractParameters model(extract);
    EXPECT_TRUE(model.TemplateRead());
    EXPECT_EQ(model.title, U("РЕЕСТР ДОКУМЕНТОВ"));
    EXPECT_EQ(model.subtitle, U("{ПЕРИОДЖУРНАЛА}"));
    EXPECT_TRUE(model.subtitleTyped);
    // Unlike the register page, which shows the kept text1, the extract shows text2 when the
    // subtitle is typed.
    EXPECT_EQ(model.SubtitleEditText(), U("{ПЕРИОДЖУРНАЛА}"));
    for (int i = 0; i < kOptionalColumnCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.columns[size_t(i)].caption, U("Реестр ") + QString::number(i + 2));
        EXPECT_EQ(model.columns[size_t(i)].shown, i == 2);
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(PageParametersTest, ExtractStoresCaptionsInTheRegisterTemplateAndTheRestInItself)
{
    WriteRegisterTemplate(U("Реестр "));
    const QString extractPath = folder + U("Выписка из реестра.adf");
    CTervikDoc extract;
    FillRegisterPage(extract, U("Выписка "));
    ASSERT_TRUE(extract.SaveFile(extractPath));
    // The extract has a file of its own here, so comparing these bytes after Store proves that the
    // change stayed in memory.
    const QByteArray extractFile = testenv::ReadFileBytes(extractPath);
    // A value other than 0 and 1 shows that the field is passed on as it is and not rebuilt from a
    // yes-or-no switch.
    extract.body.settingsTree.header.val2 = 7;

    CExtractParameters model(extract);
    model.title = U("Выписка по договорам");
    model.subtitleTyped = true;
    model.subtitle = U("с 1 марта");
    model.periodStart.setDate(QDate(2025, 3, 1));
    model.periodEnd.setDate(QDate(2025, 3, 31));
    model.selection = 0;
    // Index 1 is paragraph 3, which starts hidden, and index 3 is paragraph 5, which starts shown.
    // Both flags are turned round, so a flag written to the template instead of the extract would
    // be noticed.
    model.columns[1] = {true, U("Сторона договора")};
    model.columns[3] = {false, U("Сумма")};
    ASSERT_EQ(model.Store(), CExtractParameters::StoreResult::Stored);

    // The extract: everything but the captions; it is not saved.
    EXPECT_EQ(Section(extract, 0).text2, U("Выписка по договорам"));
    EXPECT_EQ(Section(extract, 0).number, 0);
    EXPECT_EQ(Section(extract, 1).text2, U("с 1 марта"));
    EXPECT_EQ(Section(extract, 1).number, 1);
    EXPECT_EQ(Section(extract, 1).text1, U("Подзаголовок, набранный ранее"));
    const CPun& root = extract.body.settingsTree.header;
    EXPECT_EQ(root.real1, DayNumber(QDate(2025, 3, 1)));
    EXPECT_EQ(root.real2, DayNumber(QDate(2025, 3, 31), QTime(18, 30)));
    EXPECT_EQ(root.val1, 0);
    EXPECT_EQ(root.val2, 7); // the hidden supplementary switch passes through
    EXPECT_EQ(Column(extract, 3).flag, 1);
    EXPECT_EQ(Column(extract, 5).flag, 0);
    EXPECT_EQ(Column(extract, 3).text1, U("Выписка 3"));
    EXPECT_EQ(Column(extract, 5).text1, U("Выписка 5"));
    EXPECT_EQ(testenv::ReadFileBytes(extractPath), extractFile);

    // The register template: only the captions.
    std::unique_ptr<CTervikDoc> stored = ReadRegisterTemplate();
    EXPECT_EQ(Column(*stored, 3).text1, U("Сторона договора"));
    EXPECT_EQ(Column(*stored, 5).text1, U("Сумма"));
    EXPECT_EQ(Column(*stored, 4).text1, U("Реестр 4"));
    // Its flags stay (paragraph 3 off, 5 on).
    EXPECT_EQ(Column(*stored, 3).flag, 0);
    EXPECT_EQ(Column(*stored, 5).flag, 1);
    EXPECT_EQ(Section(*stored, 0).text2, U("РЕЕСТР ДОКУМЕНТОВ"));
    // The model's selection was set to 0, so the 1 left here shows that the selection did not
    // reach the template.
    EXPECT_EQ(stored->body.settingsTree.header.val1, 1);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(PageParametersTest, ExtractSubtitleIsStoredOnlyWhileTyped)
{
    WriteRegisterTemplate(U("Реестр "));
    CTervikDoc extract;
    FillRegisterPage(extract, U("Выписка "));
    Section(extract, 1).number = 1;
    CExtractParameters model(extract);
    // The text is edited first and the switch taken off afterwards. Store then has to drop the
    // edit and leave the earlier text2 in place, with the number back at 0.
    model.subtitle = U("набрано и снято");
    model.subtitleTyped = false;
    EXPECT_EQ(model.SubtitleEditText(), U("формируется программой"));
    ASSERT_EQ(model.Store(), CExtractParameters::StoreResult::Stored);
    EXPECT_EQ(Section(extract, 1).text2, U("{ПЕРИОДЖУРНАЛА}"));
    EXPECT_EQ(Section(extract, 1).number, 0);
}

TEST_F(PageParametersTest, ExtractWithoutAUsableRegisterTemplateUsesItsOwnCaptionsAndWritesNothing)
{
    WriteRegisterTemplate(U("Реестр "));
    // The write-protected case reuses the bytes of a good template, so the permissions are the
    // only thing that can make it unusable.
    const QByteArray goodTemplate = testenv::ReadFileBytes(templatePath);
    const struct Case {
        const char* why;
        QByteArray file; // empty: no file
        bool writeProtected;
        bool reported;
    } cases[] = {
        {"missing", QByteArray(), false, false},
        {"damaged", QByteArray("not a template at all"), false, true},
        {"write-protected", goodTemplate, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The file may be read-only from an earlier case, and some platforms refuse to delete or
        // overwrite such a file. The first pass also removes the template written above, so that
        // the "missing" case really has none.
        QFile::setPermissions(templatePath, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(templatePath);
        messages.Clear();
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(testenv::WriteFileBytes(templatePath, c.file));
        }
        if (c.writeProtected) {
            ASSERT_TRUE(QFile::setPermissions(templatePath, QFile::ReadOwner | QFile::ReadGroup));
        }
        CTervikDoc extract;
        FillRegisterPage(extract, U("Выписка "));
        CExtractParameters model(extract);
        EXPECT_FALSE(model.TemplateRead());
        EXPECT_EQ(model.columns[0].caption, U("Выписка 2"));
        EXPECT_EQ(messages.Texts().size(), c.reported ? 1 : 0) << messages.Texts().join(U(" | ")).toStdString();
        model.title = U("Другая выписка");
        model.columns[0] = {false, U("Не сохранится")};
        // Storing still succeeds. The title and the flag reach the extract, while the edited
        // caption is dropped, because captions belong to the template and that was not usable when
        // the model was built.
        ASSERT_EQ(model.Store(), CExtractParameters::StoreResult::Stored);
        EXPECT_EQ(Section(extract, 0).text2, U("Другая выписка"));
        EXPECT_EQ(Column(extract, 2).flag, 0);
        EXPECT_EQ(Column(extract, 2).text1, U("Выписка 2"));
        // In the missing case both sides are empty, which relies on the reader giving an empty
        // array for a file that is not there; a template created by Store would show up as a
        // difference.
        EXPECT_EQ(testenv::ReadFileBytes(templatePath), c.file);
    }
    QFile::setPermissions(templatePath, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(PageParametersTest, ExtractWhoseRegisterTemplateWentAwayStoresNothing)
{
    WriteRegisterTemplate(U("Реестр "));
    CTervikDoc extract;
    FillRegisterPage(extract, U("Выписка "));
    const QByteArray before = BodyText(extract);
    CExtractParameters model(extract);
    // This differs from a template that was unusable from the start: the model took its captions
    // from the file and so needs it again in Store. When it is gone, Store gives up before writing
    // anything, instead of falling back to the extract's own captions.
    ASSERT_TRUE(model.TemplateRead());
    ASSERT_TRUE(QFile::remove(templatePath));
    model.title = U("Не сохранится");
    model.columns[2].shown = false;
    EXPECT_EQ(model.Store(), CExtractParameters::StoreResult::TemplateMissing);
    EXPECT_EQ(messages.Texts(), QStringList{U("Файл с данными реестра не найден")});
    EXPECT_FALSE(QFileInfo::exists(templatePath));
    // Nothing reached the extract, so cancelling now leaves it as it was.
    EXPECT_EQ(BodyText(extract), before);
}

// ---- the control journal ----------------------------------------------------------------

class ControlJournalParametersTest : public PageParametersTest {
protected:
    void SetUp() override
    {
        // The base part runs first, so the settings folder is already the test's own before the
        // register is set up. The owner is then set before the table is made, because the table
        // belongs to the current owner.
        PageParametersTest::SetUp();
        registerPath = regtest::MakeRegisterFile();
        ASSERT_FALSE(registerPath.isEmpty());
        g_registerOwner = 100009;
        ASSERT_TRUE(EnsureRegisterTable());
        doc.documentKind = DocKindControl;
        SetStoredKind(doc.body, DocKindControl);
        doc.body.settingsTree.header.val1 = 1;
        for (const char* text : {"КОНТРОЛЬ ИСПОЛНЕНИЯ", "на сегодня"})
            doc.body.bodyTree.sections.Add()->header.text2 = U(text);
        // The time of day is deliberately not midnight, so a test can see that choosing another
        // day keeps it.
        doc.creationTime = QDateTime(QDate(2024, 6, 5), QTime(14, 45));
    }

    // A weekly record whose control date is Friday 14 June 2024.
    qint64 AddWeeklyRecord()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(registerPath));
        // Temp_contr starts at 1 January 2000, a day no refresh in these tests would compute, so a
        // different value read later proves that the refresh wrote the record.
        EXPECT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + QuotedRegisterTable()
                                   + QStringLiteral(" (Number, KontragentID, Set_contr, Temp_contr, Choice) "
                                                    "VALUES (1, 0, ?, ?, 2)"),
                               {DayNumber(QDate(2024, 6, 14)), DayNumber(QDate(2000, 1, 1))}));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT MAX(BookID) FROM ") + QuotedRegisterTable()));
        return rs.GetFieldValue(0).toLongLong();
    }

    // Reads Temp_contr through a fresh connection, so it sees what is in the file. A value that is
    // not a usable date gives a null QDate, which equals none of the expected days.
    QDate NextDate(qint64 id)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(registerPath));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Temp_contr FROM ") + QuotedRegisterTable()
                                + QStringLiteral(" WHERE BookID=?"),
                            {id}));
        return DateFromOleDate(rs.GetFieldValue(0).toDouble()).value_or(QDate());
    }

    QString registerPath;
    CTervikDoc doc;
};

TEST_F(ControlJournalParametersTest, StoresTheParametersAndRefreshesForTheChosenDay)
{
    const qint64 id = AddWeeklyRecord();
    CControlJournalParameters model(doc);
    EXPECT_EQ(model.title, U("КОНТРОЛЬ ИСПОЛНЕНИЯ"));
    EXPECT_EQ(model.subtitle, U("на сегодня"));
    EXPECT_EQ(model.currentDate, QDate(2024, 6, 5));
    EXPECT_EQ(model.period, 1);

    model.title = U("Контроль договоров");
    model.subtitle = U("на понедельник");
    model.currentDate = QDate(2024, 6, 10);
    model.period = 3;
    EXPECT_EQ(model.Store(), CControlJournalParameters::StoreResult::Refreshed);
    EXPECT_EQ(Section(doc, 0).text2, U("Контроль договоров"));
    EXPECT_EQ(Section(doc, 1).text2, U("на понедельник"));
    EXPECT_EQ(doc.body.settingsTree.header.val1, 3);
    EXPECT_EQ(doc.creationTime, QDateTime(QDate(2024, 6, 10), QTime(14, 45)));
    EXPECT_EQ(doc.documentDate.GetDate(), QDate(2024, 6, 10));
    // Weekly on Fridays, seen from Monday 10 June: Friday 14 June.
    EXPECT_EQ(NextDate(id), QDate(2024, 6, 14));
    // The day is packed as year, month and day digits: 2024 * 10000 + 6 * 100 + 10 = 20240610.
    EXPECT_EQ(CSettingsStore().GetNumber(QString::fromLatin1(kLastUpdateControlSetting)), 20240610u);

    // Back to Wednesday 5 June: the next Friday is 7 June.
    CControlJournalParameters again(doc);
    // The chosen day now lies before the last refreshed one and the refresh still has to run, so
    // the stored day may only be tested for equality, not for being later.
    again.currentDate = QDate(2024, 6, 5);
    EXPECT_EQ(again.Store(), CControlJournalParameters::StoreResult::Refreshed);
    EXPECT_EQ(NextDate(id), QDate(2024, 6, 7));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ControlJournalParametersTest, PeriodOutsideTheButtonsStaysUnlessOneIsChosen)
{
    const struct Case {
        uint16_t stored;
        int button, chosen;
        uint16_t storedBack;
    } cases[] = {{0, 0, -1, 0}, {3, 3, -1, 3}, {3, 3, 1, 1}, {4, -1, -1, 4}, {9, -1, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " chosen " << c.chosen);
        doc.body.settingsTree.header.val1 = c.stored;
        CControlJournalParameters model(doc);
        EXPECT_EQ(SelectionButton(model.period, 4), c.button);
        if (c.chosen >= 0)
            model.period = c.chosen;
        model.Store();
        EXPECT_EQ(doc.body.settingsTree.header.val1, c.storedBack);
    }
}

TEST_F(ControlJournalParametersTest, TheDayAlreadyRefreshedIsNotRefreshedAgain)
{
    const qint64 id = AddWeeklyRecord();
    // 5 June is the day the fixture gives the document, so the Store below asks for a day that is
    // already recorded as done.
    ASSERT_TRUE(RefreshControlDates(QDate(2024, 6, 5)));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(registerPath));
    // Puts the marker date back behind the refresh. A second run would replace it with a Friday in
    // June, so finding it unchanged shows that the work was skipped, although Store still answers
    // Refreshed.
    ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE ") + QuotedRegisterTable() + QStringLiteral(" SET Temp_contr=?"),
                           {DayNumber(QDate(2000, 1, 1))}));
    db.Close();
    CControlJournalParameters model(doc);
    EXPECT_EQ(model.Store(), CControlJournalParameters::StoreResult::Refreshed);
    EXPECT_EQ(NextDate(id), QDate(2000, 1, 1));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ControlJournalParametersTest, ARefreshThatCannotRunIsReportedAndTheParametersStay)
{
    const struct Case {
        const char* why;
        std::function<void(const QString& path)> breakRegister;
        const char* message; // null: the database's own description
    } cases[] = {
        {"no register file", [](const QString& path) { QFile::remove(path); }, "Файл с данными реестра не найден"},
        {"not a database",
         [](const QString& path) {
             // The case before has already removed the file, so this call may find nothing to
             // remove; its result does not matter, as the garbage is written next either way.
             QFile::remove(path);
             testenv::WriteFileBytes(path, QByteArray(4096, 'x'));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        messages.Clear();
        c.breakRegister(registerPath);
        CControlJournalParameters model(doc);
        model.title = U("Контроль");
        // No other step of this test uses this day, so the setting can hold it only if a failed
        // refresh was wrongly recorded as done, which would keep a later attempt from running. The
        // title and the date are stored before the refresh, so they remain.
        model.currentDate = QDate(2024, 7, 1);
        EXPECT_EQ(model.Store(), CControlJournalParameters::StoreResult::RefreshFailed);
        ASSERT_EQ(messages.Texts().size(), 1);
        if (c.message)
            EXPECT_EQ(messages.Texts().at(0), U(c.message));
        else
            EXPECT_FALSE(messages.Texts().at(0).isEmpty());
        EXPECT_EQ(Section(doc, 0).text2, U("Контроль"));
        EXPECT_EQ(doc.creationTime.date(), QDate(2024, 7, 1));
        EXPECT_NE(CSettingsStore().GetNumber(QString::fromLatin1(kLastUpdateControlSetting)), 20240701u);
    }
}

TEST_F(ControlJournalParametersTest, AnOwnerWithoutATableHasNothingToRefresh)
{
    // The fixture made a table for owner 100009 only. Switching the owner afterwards leaves the
    // register file in place but without a table for 77, which counts as a refresh with nothing to
    // do and not as a failure.
    g_registerOwner = 77;
    CControlJournalParameters model(doc);
    EXPECT_EQ(model.Store(), CControlJournalParameters::StoreResult::Refreshed);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

} // namespace page_parameters_test
