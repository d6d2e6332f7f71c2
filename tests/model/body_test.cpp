/*
 * Checks how a CBody is written to and read from an archive: a version tag followed by the
 * settings, body and dialog trees. Helpers build a filled body, put any tag in front of its stored
 * trees and turn the trees into JSON for comparison. The tests then follow loading through its
 * outcomes: an accepted tag replaces the trees, a refused tag shows a message and throws while the
 * trees stay as they were, and a cut file ends in an end-of-file error without a message. The
 * remaining tests cover index checks on the calculated variables and the search for the clause
 * section.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <stdexcept>

#include "common/testenv.h"
#include "model/body.h"
#include "model/shelljson.h"
#include "model/templateroot.h"
#include "platform/notifier.h"

using testenv::Hex;

namespace {

// The stored form of one tree without content. A new body writes it three times after the tag.
const char* kEmptyTree = "0000 0000 0000 FFFEFF00 FFFEFF00 FFFEFF00 0000 0000 0000 0000 0000 0000"
                         "0000000000000000 0000000000000000 FFFEFF00 FFFEFF00 00000000";

// The three trees as JSON (the tag left out).
QByteArray TreesJson(const CBody& body)
{
    // The tag is left out because loading changes it even when the template is refused, whereas
    // the trees must then stay equal.
    QJsonObject json = BodyToJson(body);
    json.remove(QStringLiteral("tag"));
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// A body with a little content in every tree.
void FillSample(CBody& body, const QString& marker)
{
    // The marker ends up in the settings tree, where a test can read whether the content is that
    // of the file or what the body held before.
    SetStoredKind(body, 3);
    body.settingsTree.sections.Add()->header.text1 = marker;
    CRaz& part = *body.bodyTree.sections.Add();
    part.header.text2 = QStringLiteral("Текст {Сумма}");
    part.paragraphs.Add()->items.Add()->text1 = QStringLiteral("Пункт");
    body.dialogTree.sections.Add()->paragraphs.Add()->header.text1 = QStringLiteral("Сумма");
}

// The tag followed by the stored trees of a sample body.
QByteArray FileWithTag(const QString& tag, const QString& marker = QStringLiteral("из файла"))
{
    // The tag is written by hand and only the trees by the body, because Serialize stores the
    // current tag and could not produce a file with an old or unknown one.
    CBody body;
    FillSample(body, marker);
    QByteArray bytes;
    CArchive ar(&bytes);
    ar << tag;
    body.SerializeTrees(ar);
    ar.Close();
    return bytes;
}

// Takes the body by non-const reference because storing also sets its versionTag.
QByteArray Stored(CBody& body)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    return bytes;
}

} // namespace

TEST(Body, NewBodyStoresAsTagAndThreeEmptyTrees)
{
    CBody body;
    EXPECT_TRUE(body.versionTag.isEmpty());
    const QByteArray bytes = Stored(body);
    // A prefix of three bytes, a length byte of 6 and six two-byte characters, so 4 + 12 = 16
    // bytes.
    const QByteArray tag = Hex("FFFEFF06 4100 4400 4600 3400 2E00 3000");
    EXPECT_EQ(tag.size(), 16);
    EXPECT_EQ(bytes, tag + Hex(kEmptyTree) + Hex(kEmptyTree) + Hex(kEmptyTree));
    EXPECT_EQ(body.versionTag, QStringLiteral("ADF4.0"));
}

TEST(Body, VersionTags)
{
    struct Case {
        const char* tag;
        const char* message; // null: read without a message
    };
    // The tag is compared exactly: lower case or one blank at the end already makes it unknown.
    // The message quotes the unknown tag "ADF6.0" but not the three malformed ones.
    const Case cases[] = {
        {"ADF4.0", nullptr},
        {"ADF4.5", nullptr},
        {"ADF3.0", "Шаблон записан в устаревшем формате шаблона (ADF3.0) и не может быть открыт."},
        {"ADF5.0", "Для работы с этим шаблоном нужно установить последнюю версию программы.\n"
         "Обновление доступно на сайте https://tervik.example/"},
        {"adf4.0", "Шаблон записан в неизвестном формате шаблона и не может быть открыт."},
        {"ADF4.0 ", "Шаблон записан в неизвестном формате шаблона и не может быть открыт."},
        {"", "Шаблон записан в неизвестном формате шаблона и не может быть открыт."},
        {"ADF6.0", "Шаблон записан в неизвестном формате шаблона (ADF6.0) и не может быть открыт."},
    };
    for (const Case& c : cases) {
        const QString tag = QString::fromUtf8(c.tag);
        MessageRecorder recorder;
        CBody body;
        FillSample(body, QStringLiteral("было"));
        const QByteArray before = TreesJson(body);

        // Complete trees follow whichever tag is used, so a refusal can only come from the tag.
        CArchive ar(FileWithTag(tag));
        bool refused = false;
        try {
            body.Serialize(ar);
        } catch (const CTemplateVersionException& e) {
            refused = true;
            EXPECT_EQ(e.tag, tag) << c.tag;
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema) << c.tag;
        }
        EXPECT_EQ(body.versionTag, tag) << c.tag;
        if (!c.message) {
            EXPECT_FALSE(refused) << c.tag;
            EXPECT_TRUE(recorder.Messages().empty()) << c.tag;
            // The body held one section marked "было" and the file brings one marked "из файла".
            // Adding instead of replacing would leave the old marker first and a count of 2.
            EXPECT_EQ(body.settingsTree.GetRaz(0)->header.text1, QStringLiteral("из файла")) << c.tag;
            EXPECT_EQ(body.settingsTree.GetCount(), 1) << c.tag << ": the trees are replaced, not added to";
        } else {
            EXPECT_TRUE(refused) << c.tag << ": a refused tag must fail the load";
            ASSERT_EQ(recorder.Messages().size(), 1u) << c.tag;
            EXPECT_EQ(recorder.Messages()[0].text, QString::fromUtf8(c.message)) << c.tag;
            EXPECT_EQ(recorder.Messages()[0].buttons, MsgButtons::Ok) << c.tag;
            EXPECT_EQ(TreesJson(body), before) << c.tag << ": the trees keep what they held";
        }
    }
}

TEST(Body, RefusedTagAloneGivesTheRefusalNotAnEndOfFile)
{
    MessageRecorder recorder;
    QByteArray bytes;
    {
        // The archive ends right after the tag. The refusal must therefore come before any tree is
        // read, or the load would fail with an end of file.
        CArchive ar(&bytes);
        ar << QStringLiteral("ADF3.0");
        ar.Close();
    }
    CBody body;
    CArchive ar(bytes);
    EXPECT_THROW(body.Serialize(ar), CTemplateVersionException);
    EXPECT_EQ(recorder.Texts(),
              QStringList{QStringLiteral("Шаблон записан в устаревшем формате шаблона (ADF3.0) и не может быть открыт.")});
}

TEST(Body, StoreAlwaysWritesTheCurrentTag)
{
    CBody body;
    CArchive ar(FileWithTag(QStringLiteral("ADF4.5")));
    body.Serialize(ar);
    EXPECT_EQ(body.versionTag, QStringLiteral("ADF4.5"));
    // The content read under "ADF4.5" is stored byte for byte like the same sample under "ADF4.0",
    // so only the tag changes.
    EXPECT_EQ(Stored(body), FileWithTag(QStringLiteral("ADF4.0")));
    EXPECT_EQ(body.versionTag, QStringLiteral("ADF4.0"));
}

TEST(Body, TruncatedTemplateRaisesEndOfFile)
{
    const QByteArray whole = FileWithTag(QStringLiteral("ADF4.0"));
    // The cuts fall on an empty file, inside the tag, exactly behind its 16 bytes, within the
    // trees and one byte before the end.
    for (int cut : {0, 3, 16, 40, int(whole.size()) / 2, int(whole.size()) - 1}) {
        MessageRecorder recorder;
        CBody body;
        CArchive ar(whole.left(cut));
        // A version exception is caught separately, so that a short file mistaken for a refused
        // tag is not confused with the expected end of file.
        try {
            body.Serialize(ar);
            ADD_FAILURE() << "cut at " << cut << " loaded";
        } catch (const CTemplateVersionException&) {
            ADD_FAILURE() << "cut at " << cut << " taken for a refused tag";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "cut at " << cut;
        }
        EXPECT_TRUE(recorder.Messages().empty()) << "cut at " << cut;
    }
}

TEST(Body, CalculatedVariables)
{
    CBody body;
    EXPECT_EQ(body.GetCalcVariableCount(), 0);
    EXPECT_THROW(body.GetCalcVariable(0), std::invalid_argument);
    body.calcVariables.items.Add()->text1 = QStringLiteral("ИТОГО");
    body.calcVariables.items.Add()->text1 = QStringLiteral("НДС");
    EXPECT_EQ(body.GetCalcVariable(1).text1, QStringLiteral("НДС"));
    EXPECT_THROW(body.GetCalcVariable(-1), std::invalid_argument);
    EXPECT_THROW(body.GetCalcVariable(2), std::invalid_argument);
    // Cut down to 16 bits, 65536 would become the valid index 0, so this shows that the index is
    // checked at full width.
    EXPECT_THROW(body.GetCalcVariable(65536), std::invalid_argument);

    // They never reach the file.
    CBody empty;
    EXPECT_EQ(Stored(body), Stored(empty));
}

TEST(Body, FindClauseSection)
{
    struct Case {
        std::vector<int> kinds;
        int expected;
    };
    // The result is the index of the first section of kind 1, as in {0, 0, 2, 1} giving 3. A
    // result of 0 is ambiguous: it stands for a match in the first section and also for no match
    // or no sections at all.
    const Case cases[] = {{{}, 0}, {{0, 0, 0}, 0}, {{1, 0}, 0}, {{0, 1, 1}, 1}, {{0, 0, 2, 1}, 3}};
    for (const Case& c : cases) {
        CBody body;
        for (int kind : c.kinds)
            body.bodyTree.sections.Add()->header.kind = uint16_t(kind);
        EXPECT_EQ(body.FindClauseSection(), c.expected) << ::testing::PrintToString(c.kinds);
    }
}
