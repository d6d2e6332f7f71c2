/*
 * Checks how a document is read, stored, created and copied, mostly by comparing bytes and trees.
 * Sample bodies are filled by a helper and turned into file bytes through CBody and CArchive
 * directly, so the expected content does not depend on the document's own file methods. Those
 * bytes are written to a temporary file or fed to an archive, and the document's result is
 * compared with them or, as JSON, with another body. A message recorder is set up before the calls
 * whose reports matter, so that both a missing message and an extra one show up.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QFile>
#include <QJsonDocument>

#include "common/testenv.h"
#include "model/shelljson.h"
#include "model/templateroot.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "document/tervikdoc.h"

namespace {

QByteArray TreesJson(const CBody& body)
{
    QJsonObject json = BodyToJson(body);
    // The version tag is left out, so bodies that differ just in it compare equal.
    // CopyDocumentContent needs this: the source has "ADF4.5" and the copy an empty tag.
    json.remove(QStringLiteral("tag"));
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// Puts one value into each of the three trees at different depths: a section header, an item two
// levels below a section, and a paragraph header. It adds and does not clear, so for a predictable
// result the body has to be empty beforehand.
void FillSample(CBody& body, const QString& marker, uint16_t kind = 3)
{
    SetStoredKind(body, kind);
    body.settingsTree.sections.Add()->header.text1 = marker;
    body.bodyTree.sections.Add()->paragraphs.Add()->items.Add()->text2 = marker + QStringLiteral(" пункт");
    body.dialogTree.sections.Add()->paragraphs.Add()->header.text1 = QStringLiteral("Сумма");
}

// The bytes of a template file: the tag and the stored trees of a sample body.
QByteArray TemplateBytes(const QString& tag, const QString& marker, uint16_t kind = 3)
{
    CBody body;
    FillSample(body, marker, kind);
    QByteArray bytes;
    CArchive ar(&bytes);
    ar << tag;
    body.SerializeTrees(ar);
    ar.Close();
    return bytes;
}

// The default name matters to the failure tests, which look for "Договор.adf" in the message the
// user gets.
QString WriteTemp(const QByteArray& bytes, const QString& name = QStringLiteral("Договор.adf"))
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("doc")) + name;
    EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
    return path;
}

} // namespace

TEST(TervikDoc, NewDocumentState)
{
    const QDateTime before = QDateTime::currentDateTime();
    CTervikDoc doc;
    // The second of allowance covers a creation time kept in whole seconds, which could lie up to
    // 999 ms before the moment noted above.
    EXPECT_GE(doc.creationTime, before.addSecs(-1));
    EXPECT_LE(doc.creationTime, QDateTime::currentDateTime());
    EXPECT_EQ(doc.documentKind, 0);
    EXPECT_EQ(doc.highlightFields, 0);
    EXPECT_TRUE(doc.registrationNumber.isEmpty());
    EXPECT_TRUE(doc.filePath.isEmpty());
    EXPECT_EQ(doc.body.settingsTree.GetCount(), 0);
}

TEST(TervikDoc, SerializeCarriesTheDocumentKind)
{
    struct Case {
        uint16_t fileKind;
        DocumentKind docKind;
        DocumentKind after;
    };
    // The kind in the file normally wins, even an unknown one such as 9. A document that is
    // already DocKindArchived is the exception: it reads a file of kind 4 and stays archived.
    const Case cases[] = {
        {2, DocKindTemplate, DocKindRegister},
        {3, DocKindControl, DocKindTemplate},
        {4, DocKindArchived, DocKindArchived}, // an archived register document keeps its kind
        {9, DocKindTemplate, DocumentKind(9)},
    };
    for (const Case& c : cases) {
        CTervikDoc doc;
        doc.documentKind = c.docKind;
        CArchive ar(TemplateBytes(QStringLiteral("ADF4.0"), QStringLiteral("x"), c.fileKind));
        doc.Serialize(ar);
        EXPECT_EQ(doc.documentKind, c.after) << c.fileKind << "/" << c.docKind;
        // The body keeps the file's number in every case. In the archived row the tree says 4
        // while the document says DocKindArchived, so the two may differ after reading.
        EXPECT_EQ(StoredKind(doc.body), c.fileKind);
    }

    // Storing writes the document's kind into the root header.
    CTervikDoc doc;
    FillSample(doc.body, QStringLiteral("x"), 3);
    doc.documentKind = DocKindArchived;
    QByteArray bytes;
    CArchive out(&bytes);
    doc.Serialize(out);
    out.Close();
    // The body was filled with kind 3, but the expected bytes have 6, the value of
    // DocKindArchived, so the document's kind replaced the one in the tree. The tag "ADF4.0" is
    // written although none was ever read.
    EXPECT_EQ(bytes, TemplateBytes(QStringLiteral("ADF4.0"), QStringLiteral("x"), 6));
    EXPECT_EQ(doc.documentKind, DocKindArchived);
}

TEST(TervikDoc, LoadFileReadsATemplate)
{
    MessageRecorder recorder;
    const QString path = WriteTemp(TemplateBytes(QStringLiteral("ADF4.5"), QStringLiteral("файл"), 2));
    CTervikDoc doc;
    ASSERT_TRUE(doc.LoadFile(path));
    EXPECT_EQ(doc.filePath, path);
    EXPECT_EQ(doc.documentKind, DocKindRegister);
    EXPECT_EQ(doc.body.versionTag, QStringLiteral("ADF4.5"));
    EXPECT_EQ(doc.body.settingsTree.GetRaz(0)->header.text1, QStringLiteral("файл"));
    // Reading a file tagged "ADF4.5" succeeds without any message, and the tag is kept as read.
    EXPECT_TRUE(recorder.Messages().empty());
}

// Whatever makes a file unreadable: the load fails, the user hears of it once,
// and the document is as it was (nothing half-read, no path to save over).
TEST(TervikDoc, UnreadableFilesFailTheLoadAndLeaveTheDocument)
{
    const QByteArray good = TemplateBytes(QStringLiteral("ADF4.0"), QStringLiteral("файл"));
    struct Case {
        const char* name;
        QByteArray bytes; // empty with `missing`: no file at all
        bool missing;
        const char* message; // exact text, or null to test that it names the file
    };
    // The first three rows fail on the tag, the next three on missing bytes and the last on the
    // file itself. A null message means that the text is checked for the file's name instead of
    // being compared in full.
    const Case cases[] = {
        {"outdated", TemplateBytes(QStringLiteral("ADF3.0"), QStringLiteral("файл")), false, nullptr},
        {"newer", TemplateBytes(QStringLiteral("ADF5.0"), QStringLiteral("файл")), false,
         "Для работы с этим шаблоном нужно установить последнюю версию программы.\n"
         "Обновление доступно на сайте https://tervik.example/"},
        {"unknown", TemplateBytes(QStringLiteral("ADF9"), QStringLiteral("файл")), false, nullptr},
        {"truncated", good.left(good.size() - 3), false, nullptr},
        {"cut in the tag", good.left(5), false, nullptr},
        {"empty", QByteArray(), false, nullptr},
        {"missing", QByteArray(), true, nullptr},
    };
    for (const Case& c : cases) {
        MessageRecorder recorder;
        QString path = WriteTemp(c.bytes);
        if (c.missing) {
            QFile::remove(path);
            // The path gets an ending and keeps "Договор.adf" inside it, so the check for the
            // file's name in the message holds for this row too.
            path += QStringLiteral(".none");
        }
        CTervikDoc doc;
        // The document starts with content, a kind and a path of its own, so anything a failed
        // load clears or half replaces shows up in the comparisons below.
        FillSample(doc.body, QStringLiteral("было"), 5);
        doc.documentKind = DocKindControl;
        doc.filePath = QStringLiteral("/earlier/path.adf");
        const QByteArray before = TreesJson(doc.body);

        EXPECT_FALSE(doc.LoadFile(path)) << c.name;
        EXPECT_EQ(TreesJson(doc.body), before) << c.name;
        EXPECT_EQ(doc.documentKind, DocKindControl) << c.name;
        EXPECT_EQ(doc.filePath, QStringLiteral("/earlier/path.adf")) << c.name;
        // Fatal, because the checks after it take the first text, which does not exist in an empty
        // list.
        ASSERT_EQ(recorder.Messages().size(), 1u) << c.name << ": " << recorder.Texts().join(QLatin1Char('|')).toStdString();
        if (c.message) {
            EXPECT_EQ(recorder.Texts().first(), QString::fromUtf8(c.message)) << c.name;
        } else {
            EXPECT_TRUE(recorder.Texts().first().contains(QStringLiteral("Договор.adf"))) << c.name;
        }
        // Told in Russian, the format named where it is an older or unknown one.
        EXPECT_TRUE(recorder.Texts().first().contains(QRegularExpression(QStringLiteral("[А-Яа-я]{4}")))) << c.name;
        if (QByteArray(c.name) == "outdated")
            EXPECT_TRUE(recorder.Texts().first().contains(QStringLiteral("в устаревшем формате шаблона (ADF3.0)")));
        if (QByteArray(c.name) == "unknown")
            EXPECT_TRUE(recorder.Texts().first().contains(QStringLiteral("в неизвестном формате шаблона (ADF9)")));
        if (!c.missing) {
            EXPECT_EQ(testenv::ReadFileBytes(path), c.bytes) << c.name << ": the file is untouched";
        }
    }
}

TEST(TervikDoc, SaveFileWritesTheWholeFile)
{
    MessageRecorder recorder;
    // The old content has a marker of 2000 characters and is far longer than the new one. Were the
    // file not cut to its new length, the old tail would remain and the byte comparison would
    // fail.
    const QString path = WriteTemp(TemplateBytes(QStringLiteral("ADF4.0"), QString(2000, QChar(u'д'))));
    CTervikDoc doc;
    FillSample(doc.body, QStringLiteral("новое"), 3);
    doc.documentKind = DocKindTemplate;
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_EQ(testenv::ReadFileBytes(path), TemplateBytes(QStringLiteral("ADF4.0"), QStringLiteral("новое"), 3));
    EXPECT_EQ(doc.filePath, path);

    CTervikDoc reread;
    ASSERT_TRUE(reread.LoadFile(path));
    EXPECT_EQ(TreesJson(reread.body), TreesJson(doc.body));
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST(TervikDoc, FailedSaveIsReported)
{
    MessageRecorder recorder;
    // The folder "нет" is never created, so the file cannot be opened for writing.
    const QString path = testenv::MakeTempFolder(QStringLiteral("doc")) + QStringLiteral("нет/Договор.adf");
    CTervikDoc doc;
    EXPECT_FALSE(doc.SaveFile(path));
    // The path is taken over after a successful save; a failed one must not leave the document
    // pointing at a file that does not exist.
    EXPECT_TRUE(doc.filePath.isEmpty());
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_TRUE(recorder.Texts().first().contains(QStringLiteral("Договор.adf")));
}

TEST(TervikDoc, CreateTemplateFile)
{
    MessageRecorder recorder;
    // An existing longer file is emptied first.
    const QString path = WriteTemp(QByteArray(100000, 'z'), QStringLiteral("Новый.adf"));
    CTervikDoc doc;
    // Differs from the kind asked for below, so that it would show in the file's bytes if the
    // document's own kind were written.
    doc.documentKind = DocKindControl;
    ASSERT_TRUE(doc.CreateTemplateFile(3, path));
    EXPECT_TRUE(recorder.Messages().empty());

    CBody expected;
    expected.InitNewTemplate(3);
    QByteArray expectedBytes;
    {
        // The expected bytes come from a fresh body serialized on its own, without any document
        // taking part.
        CArchive ar(&expectedBytes);
        expected.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(testenv::ReadFileBytes(path), expectedBytes) << "the document's own kind does not reach the file";
    EXPECT_EQ(doc.body.versionTag, QStringLiteral("ADF4.0"));

    CTervikDoc reread;
    ASSERT_TRUE(reread.LoadFile(path));
    EXPECT_EQ(reread.documentKind, DocKindTemplate);
    EXPECT_EQ(reread.body.bodyTree.GetCount(), 3);
}

TEST(TervikDoc, CreateTemplateFileFailureIsReported)
{
    MessageRecorder recorder;
    const QString folder = testenv::MakeTempFolder(QStringLiteral("doc"));
    CTervikDoc doc;
    EXPECT_FALSE(doc.CreateTemplateFile(3, folder + QStringLiteral("нет/Новый.adf")));
    EXPECT_FALSE(doc.CreateTemplateFile(3, folder)) << "a folder is no file";
    EXPECT_EQ(recorder.Messages().size(), 2u);
    // After a successful creation the body has three sections, so 0 shows that the template is
    // built only once the file could be opened.
    EXPECT_EQ(doc.body.bodyTree.GetCount(), 0) << "nothing was made when the file could not be created";
}

TEST(TervikDoc, CopyDocumentContent)
{
    MessageRecorder recorder;
    CTervikDoc source;
    FillSample(source.body, QStringLiteral("источник"), 2);
    source.body.settingsTree.header.text4 = QStringLiteral("заголовок");
    // Values in the root headers too, since a copy of the sections alone would lose them.
    source.body.dialogTree.header.val3 = 17;
    source.body.versionTag = QStringLiteral("ADF4.5");
    source.body.calcVariables.items.Add()->text1 = QStringLiteral("ИТОГО");

    CTervikDoc target;
    FillSample(target.body, QStringLiteral("цель"), 3);
    // The sample adds one section, so the target has four against the source's one. Sections left
    // over after the copying would show in the JSON comparison.
    for (int i = 0; i < 3; ++i) // more sections than the source has
        target.body.bodyTree.sections.Add();
    target.documentKind = DocKindTemplate;

    ASSERT_TRUE(CopyDocumentContent(target, source));
    EXPECT_EQ(TreesJson(target.body), TreesJson(source.body));
    // The source's own documentKind was never set; the target's kind comes from the number 2
    // stored in the source's root header.
    EXPECT_EQ(target.documentKind, DocKindRegister);
    EXPECT_TRUE(target.body.versionTag.isEmpty()) << "the tag is not copied";
    EXPECT_EQ(target.body.GetCalcVariableCount(), 0) << "calculated variables are not copied";

    // The copy shares nothing with its source.
    source.body.bodyTree.GetRaz(0)->GetPar(0)->GetPun(0)->text2 = QStringLiteral("изменено");
    EXPECT_EQ(target.body.bodyTree.GetRaz(0)->GetPar(0)->GetPun(0)->text2, QStringLiteral("источник пункт"));

    // A document copied onto itself stays as it was.
    const QByteArray before = TreesJson(target.body);
    // Copying onto itself is the risky order: clearing the target first would also empty the
    // source.
    EXPECT_TRUE(CopyDocumentContent(target, target));
    EXPECT_EQ(TreesJson(target.body), before);
    EXPECT_TRUE(recorder.Messages().empty());
}

// Every new title reaches the listener at once, whoever sets it: the opening
// (the file name), the composer (without ".adf"), the register (an archived
// text's name). An unchanged title is not told again; a removed listener hears
// nothing.
TEST(TervikDoc, TitleChangesReachTheListener)
{
    MessageRecorder recorder;
    const QString path = WriteTemp(TemplateBytes(QStringLiteral("ADF4.5"), QStringLiteral("файл")));
    CTervikDoc doc;
    QStringList heard;
    doc.SetTitleListener([&](const QString& title) { heard << title; });
    ASSERT_TRUE(doc.SerializeFile(path, 1, false));
    doc.SetTitle(QStringLiteral("Договор"));
    doc.SetTitle(QStringLiteral("Договор"));
    doc.SetTitle(QStringLiteral("Договоры: Поставка"));
    // Four titles were set and three were heard, as the repeated "Договор" is not passed on. The
    // first comes from opening the file, which sets its name as the title.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("Договор.adf"), QStringLiteral("Договор"),
                                  QStringLiteral("Договоры: Поставка")}));
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Договоры: Поставка"));

    // An empty function takes the listener away. The title still changes afterwards, but the list
    // stays at three.
    doc.SetTitleListener({});
    doc.SetTitle(QStringLiteral("Реестр: ООО Ромашка"));
    EXPECT_EQ(heard.size(), 3);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Реестр: ООО Ромашка"));
}
