// The ".adf" association: the MIME type, the desktop entry and the user's default
// for that one type.
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

#include "common/testenv.h"
#include "model/association.h"
#include "platform/program.h"

namespace {

// Points both XDG folders at temporary ones, so the tests never write into the real desktop
// settings of the user who runs them.
class AssociationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // For an unset variable qgetenv gives an empty value. TearDown then puts it back as empty,
        // which the XDG base directory rules treat like unset.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            m_saved.push_back({name, qgetenv(name)});
        NewFolders();
    }
    // Fresh, empty configuration and data folders.
    void NewFolders()
    {
        // The two subfolders are only named here, not created. A test that needs a list to exist
        // beforehand has to make the configuration folder itself.
        const QString root = testenv::MakeTempFolder(QStringLiteral("assoc"));
        m_data = root + QStringLiteral("data/");
        m_config = root + QStringLiteral("config/");
        qputenv("XDG_DATA_HOME", m_data.toUtf8());
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
        // The current program is process-wide, and a test here switches it to B.
        SetCurrentProgram(ProgramId::A);
    }

    QString DesktopText(const QString& file) const
    {
        return QString::fromUtf8(testenv::ReadFileBytes(m_data + QStringLiteral("applications/") + file));
    }
    QString MimeAppsText() const { return QString::fromUtf8(testenv::ReadFileBytes(m_config + QStringLiteral("mimeapps.list"))); }

    // The names are string literals, so keeping bare pointers to them is enough.
    std::vector<std::pair<const char*, QByteArray>> m_saved;
    QString m_data;
    QString m_config;
};

TEST_F(AssociationTest, ExecQuotesTheProgramPath)
{
    struct Case {
        QString path;
        QString exec;
    };
    // Inside the quotes a double quote, dollar sign, backtick and backslash each get a backslash
    // in front, and a percent sign is doubled because a single one starts a field code. So the
    // "%f" within the third path becomes "%%f" and stays text, while the "%f" after the closing
    // quote is the field code that the desktop replaces with the opened file.
    const Case cases[] = {
        {QStringLiteral("/usr/bin/tervik"), QStringLiteral("\"/usr/bin/tervik\" %f")},
        {QStringLiteral("/opt/Мои программы/tervik"), QStringLiteral("\"/opt/Мои программы/tervik\" %f")},
        {QStringLiteral("/opt/a\"b$c`d\\e%f/tervik"), QStringLiteral("\"/opt/a\\\"b\\$c\\`d\\\\e%%f/tervik\" %f")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdfDesktopExec(c.path), c.exec) << c.path.toStdString();
}

TEST_F(AssociationTest, WritesTheTypeTheEntryAndTheDefaultOfBothPrograms)
{
    // The list starts with a comment, the default of another type, a foreign default for the
    // template type and a second group, so that any loss or reordering of the user's own lines
    // shows up in the comparison.
    const QString other = QStringLiteral(
        "# mine\n[Default Applications]\ntext/plain=gedit.desktop;\n"
        "application/x-tervik-adf=someoneelse.desktop;\n\n[Added Associations]\nimage/png=gimp.desktop;\n");
    QDir().mkpath(m_config);
    ASSERT_TRUE(testenv::WriteFileBytes(m_config + QStringLiteral("mimeapps.list"), other.toUtf8()));

    // Both programs write into the same folders. The pass for B therefore starts from the default
    // that A has just set and must replace it, not add a second line.
    for (ProgramId program : {ProgramId::A, ProgramId::B}) {
        SCOPED_TRACE(program == ProgramId::A ? "program A" : "program B");
        const QString file = program == ProgramId::A ? QStringLiteral("tervik.desktop") : QStringLiteral("tervikdoc.desktop");
        EXPECT_EQ(AdfDesktopFileName(program), file);
        // Taking off the 8 characters of ".desktop" leaves the program's name, for example
        // "/opt/Тервик 2/bin/tervik". The blank and the Cyrillic letters in the path make the
        // quoting matter.
        const QString programPath = QStringLiteral("/opt/Тервик 2/bin/") + file.chopped(8);
        WriteAdfAssociation(program, programPath);

        // The desktop entry reads back as such: the open command passes the file as one argument.
        QSettings entry(m_data + QStringLiteral("applications/") + file, QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        EXPECT_EQ(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
        EXPECT_EQ(entry.value(QStringLiteral("Name")).toString(), ApplicationTitle(program));
        // QSettings takes the quotes off a value when it reads it, so the Exec line is compared in
        // the raw text. The line breaks in the pattern make sure it is a whole line.
        const QString text = DesktopText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + programPath + QStringLiteral("\" %f\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nMimeType=application/x-tervik-adf;\n")));

        const QString mime = QString::fromUtf8(testenv::ReadFileBytes(m_data + QStringLiteral("mime/packages/tervik-adf.xml")));
        EXPECT_TRUE(mime.contains(QStringLiteral("<mime-type type=\"application/x-tervik-adf\">")));
        EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.adf\" case-sensitive=\"false\"/>")));

        // Only the template type's default changes; every other line stays.
        const QString expected = QStringLiteral(
            "# mine\n[Default Applications]\ntext/plain=gedit.desktop;\n"
            "application/x-tervik-adf=%1;\n\n[Added Associations]\nimage/png=gimp.desktop;\n").arg(file);
        EXPECT_EQ(MimeAppsText(), expected);

        // A second start leaves the same files.
        const QString before = DesktopText(file);
        WriteAdfAssociation(program, programPath);
        EXPECT_EQ(DesktopText(file), before);
        EXPECT_EQ(MimeAppsText(), expected);
    }
}

TEST_F(AssociationTest, MakesTheDefaultsListWhenThereIsNone)
{
    struct Case {
        const char* what;
        // No value means that the file is not created at all, which differs from an empty list.
        std::optional<QString> before;
        QString after;
    };
    const QString line = QStringLiteral("application/x-tervik-adf=tervik.desktop;\n");
    // A missing list is created with just the group. A missing group goes to the end after a blank
    // line. In an existing group the new line comes directly under the heading, and a last line
    // without a line break gets one.
    const Case cases[] = {
        {"no list", std::nullopt, QStringLiteral("[Default Applications]\n") + line},
        {"list without the group", QStringLiteral("[Added Associations]\nimage/png=gimp.desktop;\n"),
         QStringLiteral("[Added Associations]\nimage/png=gimp.desktop;\n\n[Default Applications]\n") + line},
        {"group without the type", QStringLiteral("[Default Applications]\ntext/plain=gedit.desktop;"),
         QStringLiteral("[Default Applications]\n") + line + QStringLiteral("text/plain=gedit.desktop;\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list written by the previous case would otherwise be the starting point of this one.
        NewFolders();
        if (c.before) {
            QDir().mkpath(m_config);
            ASSERT_TRUE(testenv::WriteFileBytes(m_config + QStringLiteral("mimeapps.list"), c.before->toUtf8()));
        }
        WriteAdfAssociation(ProgramId::A, QStringLiteral("/usr/bin/tervik"));
        EXPECT_EQ(MimeAppsText(), c.after);
    }
}

TEST_F(AssociationTest, RegisterAdfFileTypeNamesTheRunningProgram)
{
    SetCurrentProgram(ProgramId::B);
    QObject owner;
    // The QPointer turns null if the process object is deleted, so the checks below cannot use a
    // dangling pointer.
    const QPointer<QProcess> refresh = RegisterAdfFileType(&owner);
    // The rebuild of the MIME database writes into this test's folders: it is
    // over before the test ends, and it built the database of the type.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        // Where the tool is installed, a null result means that the refresh was not started.
        // Without the tool this block is skipped and only the written files are checked.
        ASSERT_FALSE(refresh.isNull());
        ASSERT_TRUE(refresh->waitForFinished(60000));
        EXPECT_EQ(refresh->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(refresh->exitCode(), 0);
        EXPECT_TRUE(QFileInfo::exists(m_data + QStringLiteral("mime/mime.cache")));
        EXPECT_TRUE(QString::fromUtf8(testenv::ReadFileBytes(m_data + QStringLiteral("mime/globs2")))
                        .contains(QStringLiteral(":application/x-tervik-adf:*.adf")));
    }
    // The call was given no program or path, so the names of B found here must come from the
    // current program set above.
    const QString text = DesktopText(QStringLiteral("tervikdoc.desktop"));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + AdfProgramPath(ProgramId::B) + QStringLiteral("\" %f")));
    EXPECT_TRUE(AdfProgramPath(ProgramId::B).endsWith(QStringLiteral("/tervikdoc")));
    EXPECT_TRUE(MimeAppsText().contains(QStringLiteral("application/x-tervik-adf=tervikdoc.desktop;")));
}

} // namespace
