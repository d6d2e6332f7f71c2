// The binder fields editor's model: where a dragged field lands, the values
// of the binder table that follow the moved fields, and what OK, Cancel and a
// failed write leave in the document, its file and the table.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <map>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/bindertables.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "programb/binderfields.h"
#include "programb/bindernames.h"
#include "document/tervikdoc.h"

namespace binder_fields_test {

using progb::CBinderFieldsModel;

QString U(const char* text) { return QString::fromUtf8(text); }

// This name ties the fixture together: the table is created under it, the template path is derived
// from it, and the table's refusal message must contain it.
const QString kBinder = QStringLiteral("Договоры");

// The name of definition k as the test documents give it.
QString FieldName(int k)
{
    if (k == 0)
        return U("Номер");
    if (k == 1)
        return U("Дата");
    // The number begins at character 5, after "Поле ", and ExpectValuesUnderTheirFields reads it
    // back from there. "Поле 10" gives 10, so changing this pattern means changing that parser
    // too.
    return U("Поле %1").arg(k);
}

// A binder template with a first question page of `count` definitions
// (all in use).
void FillBinderDefinitions(CTervikDoc& doc, int count)
{
    doc.documentKind = DocKindRegister;
    SetStoredKind(doc.body, DocKindRegister);
    // The page added next must be section 0, because the tests and DefinitionNames read the
    // definitions through GetRaz(0).
    doc.body.dialogTree.sections.RemoveAll();
    CRaz& page = *doc.body.dialogTree.sections.Add();
    for (int k = 0; k < count; ++k) {
        CPar& definition = *page.paragraphs.Add();
        definition.header.flag = 1;
        definition.header.text1 = FieldName(k);
        definition.header.text2 = k == 0 ? U("{номер документа}") : (k == 1 ? U("{дата составления}") : QString());
    }
}

// The names of the first page's definitions in order.
QStringList DefinitionNames(const CTervikDoc& doc)
{
    QStringList names;
    // Without a first page the result is an empty list, not a failure.
    if (const CRaz* page = doc.body.dialogTree.GetRaz(0)) {
        for (const auto& definition : page->paragraphs)
            names << definition->header.text1;
    }
    return names;
}

// The order (original indexes) a model holds.
std::vector<int> Origins(const CBinderFieldsModel& model)
{
    std::vector<int> origins;
    for (int k = 0; k < model.Count(); ++k)
        origins.push_back(model.OriginalIndex(k));
    return origins;
}

// 0 … 29 with one index moved from `from` to `to`.
std::vector<int> IdentityWithMove(int from, int to)
{
    // Here `to` is the index after removal, which is also what Move returns. For 4 to 10, erasing
    // 4 shifts 5 … 10 down to indexes 4 … 9, and inserting at 10 puts 4 right behind 10. A `to` of
    // 29 inserts at the end of the 29 remaining entries.
    std::vector<int> order;
    for (int k = 0; k < 30; ++k)
        order.push_back(k);
    const int moved = order[size_t(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);
    return order;
}

// Dragging upwards lands at target + 1 (10 onto 4 gives 5). Dragging downwards lands at target
// itself, since taking the source out shifts the target up by one (4 onto 10 gives 10). Fields 0
// and 1 keep their places, so the lowest landing place is 2. A drop that changes nothing still
// returns the field's own index; -1 is kept for refusals.
TEST(BinderFieldsMoveRule, AFieldLandsDirectlyAfterTheFieldItIsDroppedOn)
{
    struct Case {
        const char* name;
        int source, target;
        int landed; // -1: refused
    };
    const Case cases[] = {
        {"field 10 onto field 4 becomes definition 5", 10, 4, 5},
        {"field 4 onto field 10 becomes definition 10", 4, 10, 10},
        {"dropped on the date field: the first free place", 7, 1, 2},
        {"the last field onto the date field", 29, 1, 2},
        {"the first free field onto the last", 2, 29, 29},
        {"onto itself: no change", 6, 6, 6},
        {"onto the field just above: no change", 6, 5, 6},
        {"nothing is dropped on the number field", 7, 0, -1},
        {"the number field is not dragged", 0, 5, -1},
        {"the date field is not dragged", 1, 5, -1},
        {"an index past the list", 30, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh document and model, so the moves don't add up and IsReordered
        // starts out false.
        CTervikDoc doc;
        FillBinderDefinitions(doc, 30);
        CBinderFieldsModel model(doc);
        EXPECT_EQ(model.Move(c.source, c.target), c.landed);
        if (c.landed < 0) {
            EXPECT_FALSE(model.IsReordered());
            continue;
        }
        // The definition at the landing place shows that the right field arrived; the complete
        // order shows that the others kept their sequence.
        EXPECT_EQ(model.Definition(c.landed).text1, FieldName(c.source));
        EXPECT_EQ(Origins(model), IdentityWithMove(c.source, c.landed));
    }
}

// Each of the markers {/}, {\} and {} turns into a space, and a run of markers and spaces shrinks
// to a single one. The result is not trimmed: "{/}{/}Итого" keeps one leading space.
TEST(BinderFieldsMoveRule, TheTreeShowsNamesWithoutTheHeadingMarkers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Дата{/}документа", "Дата документа"},
        {"Кому{\\}адресован", "Кому адресован"},
        {"Сумма{}руб.", "Сумма руб."},
        {"Срок {/} исполнения", "Срок исполнения"},
        {"{/}{/}Итого", " Итого"},
        {"Без меток", "Без меток"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(progb::BinderFieldTreeText(U(name)), U(shown)) << name;
}

// Every test starts with a binder table of two records, a saved template of 30 definitions and
// `doc` bound to that template's path. Tests edit through a model of `doc`, then compare the
// document, the file read back from disk and the table read back from the database.
class BinderFieldsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program and the register folder are set before the database path is asked for, and
        // the assertion below confirms that the path ends in the expected database name.
        AppContext().SetProgram(ProgramId::B);
        g_dataFolders.program = ProgramId::B;
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
        dbPath = g_dataFolders.GetRegisterDbPath();
        ASSERT_TRUE(dbPath.endsWith(QStringLiteral("archives.mdb"))) << dbPath.toStdString();
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        ASSERT_TRUE(CreateBinderTable(kBinder));
        templatePath = BinderTemplatePath(kBinder);
        FillBinderDefinitions(doc, 30);
        ASSERT_TRUE(doc.SaveFile(templatePath));
        // The path decides whether the document counts as the binder's template, so without it
        // Store would leave the table alone.
        doc.SetPathName(templatePath, false);
        // Two records whose every free column names its record and field.
        for (int record = 1; record <= 2; ++record) {
            // Column names, placeholders and values are matched by position, so the three lists
            // must grow together in the loop.
            QString columns = QStringLiteral("Number, NumberS");
            QString marks = QStringLiteral("?, ?");
            QVariantList values{record, QString::number(record)};
            for (int f = 1; f <= 28; ++f) {
                columns += QStringLiteral(", f%1").arg(f);
                marks += QStringLiteral(", ?");
                // Definitions 0 and 1 have no free column, so column f holds definition f + 1: f1
                // belongs to definition 2 and f28 to definition 29.
                values << ValueOf(record, f + 1);
            }
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(dbPath));
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + db.QuotedTable(kBinder) + QStringLiteral(" (")
                                       + columns + QStringLiteral(") VALUES (") + marks + QStringLiteral(")"),
                                   values));
        }
    }

    // The value record `record` holds for the field first defined at `definition`.
    static QString ValueOf(int record, int definition)
    {
        // The text names its own origin, for example "запись 1, Поле 10", so a value that ends up
        // in the wrong column or record can't pass for the right one.
        return U("запись %1, %2").arg(record).arg(FieldName(definition));
    }

    // Record → its 28 free columns in order.
    std::map<int, QStringList> TableValues()
    {
        std::map<int, QStringList> rows;
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ") + db.QuotedTable(kBinder)
                            + QStringLiteral(" ORDER BY Number")));
        // Fields are read by position: Number at 1, f1 at 5 and f28 at 32. A column added ahead of
        // them would shift these offsets.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QVariant number;
            rs.GetFieldValue(1, number);
            QStringList values;
            for (int f = 1; f <= 28; ++f)
                values << rs.GetFieldText(4 + f);
            rows[number.toInt()] = values;
        }
        return rows;
    }

    // Every free column holds the value of the field whose definition now
    // stands at its place in `names`.
    void ExpectValuesUnderTheirFields(const QStringList& names)
    {
        const std::map<int, QStringList> rows = TableValues();
        // An empty result would let the loop below pass without checking anything. A failure here
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(rows.size(), 2u);
        for (const auto& [record, values] : rows) {
            // Counting starts at 2 because the number and date fields have no free column; the
            // definition at place k answers for column f(k - 1).
            for (int k = 2; k < 30; ++k) {
                const int definition = names.at(k).mid(5).toInt(); // "Поле N"
                EXPECT_EQ(values.at(k - 2), ValueOf(record, definition)) << "record " << record << ", column f"
                                                                         << k - 1;
            }
        }
    }

    QStringList FileNames()
    {
        // A new document is loaded so that the names come from disk and not from the edited `doc`.
        CTervikDoc reloaded;
        EXPECT_TRUE(reloaded.LoadFile(templatePath));
        return DefinitionNames(reloaded);
    }

    QString dbPath;
    QString templatePath;
    CTervikDoc doc;
    // Collects the messages raised during a test, so a test can require silence on success and
    // exactly one report on failure.
    MessageRecorder messages;
};

TEST_F(BinderFieldsStoreTest, OkWritesTheFileAndTheValuesFollowTheMovedFields)
{
    // After both moves the original indexes run 0, 1, 3, 4, 10, 5, 6, 7, 8, 9, 11 … 29, 2. The
    // later calls use these new places: SetInUse(7) meets original field 7, while Rename(3) meets
    // original field 4. Column f3 must then hold the values of field 10, and f28 those of field 2.
    CBinderFieldsModel model(doc);
    ASSERT_EQ(model.Move(10, 4), 5);
    ASSERT_EQ(model.Move(2, 29), 29);
    model.SetInUse(7, false);
    ASSERT_TRUE(model.Rename(3, U("Контрагент")));
    // Built from the original indexes, since the model already shows the new name at place 3 and
    // the value check needs the numbered one.
    const QStringList unrenamedOrder = [&] {
        QStringList names;
        for (int k = 0; k < model.Count(); ++k)
            names << FieldName(model.OriginalIndex(k));
        return names;
    }();

    ASSERT_TRUE(model.Store(doc));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QStringLiteral(" | ")).toStdString();
    ExpectValuesUnderTheirFields(unrenamedOrder);

    QStringList expected = unrenamedOrder;
    expected[3] = U("Контрагент");
    EXPECT_EQ(DefinitionNames(doc), expected);
    EXPECT_EQ(FileNames(), expected);
    CTervikDoc reloaded;
    ASSERT_TRUE(reloaded.LoadFile(templatePath));
    // Place 7 was unticked; its neighbour at 8 shows that the other ticks stayed.
    EXPECT_EQ(reloaded.body.dialogTree.GetRaz(0)->GetPar(7)->header.flag, 0);
    EXPECT_EQ(reloaded.body.dialogTree.GetRaz(0)->GetPar(8)->header.flag, 1);
}

TEST_F(BinderFieldsStoreTest, OkGivesTicksTheFlagsOneAndZero)
{
    // Any tick state other than 0 and 1 is tested with 2: it reads as in use, and Store writes it
    // back as 1 although this field was never touched.
    doc.body.dialogTree.GetRaz(0)->GetPar(4)->header.flag = 2;
    doc.body.dialogTree.GetRaz(0)->GetPar(5)->header.flag = 0;
    CBinderFieldsModel model(doc);
    EXPECT_TRUE(model.InUse(4));
    EXPECT_FALSE(model.InUse(5));
    model.SetInUse(5, true);
    ASSERT_TRUE(model.Store(doc));
    EXPECT_EQ(doc.body.dialogTree.GetRaz(0)->GetPar(4)->header.flag, 1);
    EXPECT_EQ(doc.body.dialogTree.GetRaz(0)->GetPar(5)->header.flag, 1);
}

// The model works on its own copy. One edit of each kind is made, and none may reach the document
// before Store.
TEST_F(BinderFieldsStoreTest, CancelLeavesDocumentFileAndTableAsTheyWere)
{
    const QByteArray fileBefore = testenv::ReadFileBytes(templatePath);
    const auto tableBefore = TableValues();
    {
        CBinderFieldsModel model(doc);
        model.Move(12, 2);
        model.SetInUse(0, false);
        model.Rename(5, U("Другое имя"));
        model.SetProperties(6, QString(), U("{сумма}"), 3);
        // Dropped without Store, as the dialog's Cancel does.
    }
    QStringList names;
    for (int k = 0; k < 30; ++k)
        names << FieldName(k);
    EXPECT_EQ(DefinitionNames(doc), names);
    EXPECT_EQ(doc.body.dialogTree.GetRaz(0)->GetPar(0)->header.flag, 1);
    EXPECT_EQ(doc.body.dialogTree.GetRaz(0)->GetPar(6)->header.kind, 0);
    EXPECT_EQ(testenv::ReadFileBytes(templatePath), fileBefore);
    EXPECT_EQ(TableValues(), tableBefore);
}

// The order was changed, so a successful Store would have moved table values as well. When the
// template can't be written, document and table must both keep their former order, or values would
// stand under the wrong fields.
TEST_F(BinderFieldsStoreTest, AFailedWriteIsReportedAndChangesNothing)
{
    struct Case {
        const char* name;
        bool removeFile; // else the file is made read-only
    };
    const Case cases[] = {{"the file is gone", true}, {"the file is write-protected", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc.SaveFile(templatePath));
        QFile::setPermissions(templatePath, QFile::ReadOwner | QFile::WriteOwner);
        // Read before the file is removed, because the same bytes restore it at the end of the
        // case.
        const QByteArray fileBefore = testenv::ReadFileBytes(templatePath);
        if (c.removeFile) {
            ASSERT_TRUE(QFile::remove(templatePath));
        } else {
            ASSERT_TRUE(QFile::setPermissions(templatePath, QFile::ReadOwner));
        }
        const auto tableBefore = TableValues();
        const QStringList namesBefore = DefinitionNames(doc);
        messages.Clear();

        CBinderFieldsModel model(doc);
        ASSERT_EQ(model.Move(10, 4), 5);
        EXPECT_FALSE(model.Store(doc));
        EXPECT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(DefinitionNames(doc), namesBefore);
        EXPECT_EQ(TableValues(), tableBefore);
        if (c.removeFile) {
            // A failed Store must not create the missing file anew.
            EXPECT_FALSE(QFileInfo::exists(templatePath));
        } else {
            EXPECT_EQ(testenv::ReadFileBytes(templatePath), fileBefore);
        }
        // Write access is given back so that the file can be written again after the read-only
        // case.
        QFile::setPermissions(templatePath, QFile::ReadOwner | QFile::WriteOwner);
        if (c.removeFile) {
            ASSERT_TRUE(testenv::WriteFileBytes(templatePath, fileBefore));
        }
    }
}

TEST_F(BinderFieldsStoreTest, ATableThatRefusesTheMoveIsReportedAndNothingIsWritten)
{
    // A table of the binder's name without the free columns.
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        ASSERT_TRUE(db.DeleteTable(kBinder));
        // With only the first six field definitions the table can't take the moved values, so the
        // failure comes from the database while the template itself stays writable.
        ASSERT_TRUE(db.CreateTable(kBinder, BinderRecordFields().mid(0, 6)));
    }
    const QByteArray fileBefore = testenv::ReadFileBytes(templatePath);
    CBinderFieldsModel model(doc);
    ASSERT_EQ(model.Move(10, 4), 5);
    EXPECT_FALSE(model.Store(doc));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Texts().first().contains(kBinder));
    // Place 5 still holds its original field rather than field 10, so the refused move did not
    // reach the document either.
    EXPECT_EQ(DefinitionNames(doc).at(5), FieldName(5));
    EXPECT_EQ(testenv::ReadFileBytes(templatePath), fileBefore);
}

TEST_F(BinderFieldsStoreTest, OnlyTheBindersOwnTemplateMovesTheTableValues)
{
    // The same template saved elsewhere is not the binder's: its moves touch no table.
    const QString elsewhere = testenv::MakeTempFolder(QStringLiteral("other")) + kBinder + QStringLiteral(".adf");
    ASSERT_TRUE(doc.SaveFile(elsewhere));
    doc.SetPathName(elsewhere, false);
    // The file name matches the binder's, yet the result is empty: the folder counts too.
    EXPECT_TRUE(CBinderFieldsModel::BinderOfDocument(doc).isEmpty());
    const auto tableBefore = TableValues();
    CBinderFieldsModel model(doc);
    ASSERT_EQ(model.Move(10, 4), 5);
    ASSERT_TRUE(model.Store(doc));
    EXPECT_EQ(TableValues(), tableBefore);
    CTervikDoc reloaded;
    ASSERT_TRUE(reloaded.LoadFile(elsewhere));
    // The reordering itself is still saved; only the table step is left out.
    EXPECT_EQ(DefinitionNames(reloaded).at(5), FieldName(10));

    // Restoring the path alone makes the same document the binder's template again.
    doc.SetPathName(templatePath, false);
    EXPECT_EQ(CBinderFieldsModel::BinderOfDocument(doc), kBinder);
}

// A missing database is no error: Store succeeds without a message and must not create the
// database file.
TEST_F(BinderFieldsStoreTest, WithoutTheBinderDatabaseOnlyTheFileChanges)
{
    ASSERT_TRUE(QFile::remove(dbPath));
    CBinderFieldsModel model(doc);
    ASSERT_EQ(model.Move(4, 10), 10);
    ASSERT_TRUE(model.Store(doc));
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dbPath));
    EXPECT_EQ(FileNames().at(10), FieldName(4));
}

TEST(BinderFieldsEditing, NamesPropertiesAndShortPages)
{
    CTervikDoc doc;
    FillBinderDefinitions(doc, 30);
    SetLinkedBinder(doc.body, U("Входящие"));
    CBinderFieldsModel model(doc);
    EXPECT_EQ(model.Count(), 30);
    EXPECT_EQ(model.BinderLink(), U("Входящие"));

    // A name edited in the tree must not be empty; the properties dialog's may.
    EXPECT_FALSE(model.Rename(4, QString()));
    EXPECT_EQ(model.Definition(4).text1, FieldName(4));
    model.SetProperties(4, QString(), U("{город}"), 2);
    EXPECT_EQ(model.Definition(4).text1, QString());
    EXPECT_EQ(model.Definition(4).text2, U("{город}"));
    EXPECT_EQ(model.Definition(4).kind, 2);

    // A page of more than 30 definitions shows 30; a shorter one what it has.
    CTervikDoc longer;
    FillBinderDefinitions(longer, 33);
    EXPECT_EQ(CBinderFieldsModel(longer).Count(), 30);
    CTervikDoc shorter;
    FillBinderDefinitions(shorter, 12);
    CBinderFieldsModel shortModel(shorter);
    EXPECT_EQ(shortModel.Count(), 12);
    // Page length sets the limits: with 12 definitions, 11 is the last valid index, so it can be
    // dragged to place 2, while a target of 12 is refused.
    EXPECT_EQ(shortModel.Move(11, 1), 2);
    EXPECT_EQ(shortModel.Move(3, 12), -1);
    CTervikDoc empty;
    // A document without a first page gives an empty model.
    empty.body.dialogTree.sections.RemoveAll();
    EXPECT_EQ(CBinderFieldsModel(empty).Count(), 0);
}

} // namespace binder_fields_test
