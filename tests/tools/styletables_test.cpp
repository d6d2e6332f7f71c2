// tervik-tool dump and build on style table files (".dat"), and the shipped
// "stl.dat" of the installation tree.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/testenv.h"
#include "model/shell.h"
#include "model/shelljson.h"
#include "platform/archive.h"
#include "toolrun.h"

namespace {

using toolrun::RunTool;

// Text that does not parse is reported without stopping the test: the caller gets an empty object,
// "styleTables" then reads as an empty array, and the size assertion that follows ends the test.
QJsonObject Json(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// The name is joined on without a separator, so the folder path must already end in one.
QString Temp(const QString& name) { return testenv::MakeTempFolder(QStringLiteral("stltool")) + name; }

TEST(StyleTableTool, TheShippedFileHoldsThreeStylesPerTable)
{
    const toolrun::ToolResult dump = RunTool({QStringLiteral("dump"), QStringLiteral(TERVIK_DATA_DIR "/data/stl.dat")});
    ASSERT_EQ(dump.code, 0) << dump.err.toStdString();
    const QJsonArray tables = Json(dump.out).value(QStringLiteral("styleTables")).toArray();
    ASSERT_EQ(tables.size(), 2);
    for (const QJsonValue table : tables) {
        // Without this an empty table would pass, as the loop below would check nothing.
        ASSERT_EQ(table.toArray().size(), 3);
        for (const QJsonValue style : table.toArray()) {
            const QJsonObject s = style.toObject();
            EXPECT_FALSE(s.value(QStringLiteral("header")).toObject().value(QStringLiteral("text1")).toString().isEmpty());
            const QJsonArray items = s.value(QStringLiteral("items")).toArray();
            ASSERT_EQ(items.size(), 7);
            const QJsonObject format = items.at(1).toObject();
            const QString face = format.value(QStringLiteral("text3")).toString();
            // The blank after "Liberation" is part of the match: "Liberation Serif" passes,
            // "Liberation" alone does not.
            EXPECT_TRUE(face == QLatin1String("Times New Roman") || face.startsWith(QLatin1String("Liberation ")))
                << face.toStdString();
            // A missing or non-numeric val0 reads as 0 and so fails here too.
            EXPECT_GT(format.value(QStringLiteral("val0")).toInt(), 0);
            const int alignment = format.value(QStringLiteral("val3")).toInt();
            EXPECT_TRUE(alignment == 0 || alignment == 3); // what program A's style dialog offers
        }
    }
}

TEST(StyleTableTool, DumpShowsWhatIsStoredAndBuildWritesTheSameBytes)
{
    // A style of five items in table 1: dumped as five, built back byte for byte.
    QByteArray bytes;
    {
        CArchive ar(&bytes);
        // Table 0 has no style, so its count of 0 is followed at once by the count of table 1, and
        // then by that table's one style.
        ar << qint32(0) << qint32(1);
        CPar style;
        style.header.text1 = QStringLiteral("Короткий");
        // The items are numbered 0 to 4, so a lost or swapped one shows in the byte comparison at
        // the end.
        for (int i = 0; i < 5; ++i)
            style.items.Add()->val0 = uint16_t(i);
        // 12.5 has an exact binary form, so it survives JSON text and can be compared for equality
        // below.
        style.items[1].real2 = 12.5;
        style.Serialize(ar);
        ar.Close();
    }
    // The dump must succeed with this tail in place, and the rebuilt file must lack it. The text
    // is 27 bytes long, the number cut off in the last comparison: change both together.
    bytes.append("old bytes behind the tables");
    const QString path = Temp(QStringLiteral("stl.dat"));
    ASSERT_TRUE(testenv::WriteFileBytes(path, bytes));

    const toolrun::ToolResult dump = RunTool({QStringLiteral("dump"), path});
    ASSERT_EQ(dump.code, 0) << dump.err.toStdString();
    const QJsonArray tables = Json(dump.out).value(QStringLiteral("styleTables")).toArray();
    ASSERT_EQ(tables.size(), 2);
    EXPECT_TRUE(tables.at(0).toArray().isEmpty());
    const QJsonObject style = tables.at(1).toArray().at(0).toObject();
    EXPECT_EQ(style.value(QStringLiteral("items")).toArray().size(), 5);
    EXPECT_EQ(style.value(QStringLiteral("items")).toArray().at(1).toObject().value(QStringLiteral("real2")).toDouble(), 12.5);

    const QString json = Temp(QStringLiteral("stl.json"));
    // The dump goes to build exactly as printed, so what one command writes must be what the other
    // reads.
    ASSERT_TRUE(testenv::WriteFileBytes(json, dump.out));
    const QString rebuilt = Temp(QStringLiteral("stl.dat"));
    const toolrun::ToolResult build = RunTool({QStringLiteral("build"), json, rebuilt});
    ASSERT_EQ(build.code, 0) << build.err.toStdString();
    EXPECT_EQ(testenv::ReadFileBytes(rebuilt), bytes.left(bytes.size() - 27));
}

TEST(StyleTableTool, WrongInputIsRefusedWithoutWriting)
{
    // The error is only a fragment of the message. "styleTables[0][0]" names table 0, style 0,
    // both for an entry that is the number 1 and for a header whose val0 is -1.
    struct Case {
        const char* json;
        const char* error;
    } const cases[] = {
        {R"({"header": {}, "sections": []})", "styleTables"},
        {R"({"styleTables": [[]]})", "two arrays"},
        {R"({"styleTables": [[1], []]})", "styleTables[0][0]"},
        {R"({"styleTables": [[{"header": {"val0": -1}}], []]})", "styleTables[0][0]"},
    };
    for (const Case& c : cases) {
        const QString target = Temp(QStringLiteral("stl.dat"));
        const toolrun::ToolResult build = RunTool({QStringLiteral("build"), QStringLiteral("-"), target},
                                                  QByteArray(c.json));
        EXPECT_EQ(build.code, 1) << c.json;
        EXPECT_TRUE(build.Err().contains(QString::fromUtf8(c.error))) << build.err.toStdString();
        EXPECT_FALSE(QFile::exists(target)) << c.json;
    }

    const QString damaged = Temp(QStringLiteral("stl.dat"));
    // Four bytes give table 0 a count other than zero and only two more follow, so the file ends
    // before a style and the second count could be read.
    ASSERT_TRUE(testenv::WriteFileBytes(damaged, testenv::Hex("01 00 00 00 00 00")));
    const toolrun::ToolResult dump = RunTool({QStringLiteral("dump"), damaged});
    EXPECT_EQ(dump.code, 1);
    EXPECT_TRUE(dump.Err().contains(QStringLiteral("cannot read"))) << dump.err.toStdString();
}

} // namespace
