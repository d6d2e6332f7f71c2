// A converted document as a template, the template file, and the converter
// program run as the library runs it.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/docxmaker.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "converter/docxtemplate.h"
#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"
#include "tervik_buildpaths.h"

namespace {

using docxmaker::Para;

// w:sz counts half-points, so 28 means 14 points, the size the first test expects in a clause's
// val0. Heading paragraphs refer to the style by its id H1, while its name is "heading 1"; the id
// and the name differ on purpose in the markup, so both must stay linked through this one w:style
// element.
const QByteArray kHeadingStyle =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"H1\"><w:name w:val=\"heading 1\"/></w:style>";

// A template read back from its file; false when it cannot be read.
bool LoadTemplate(const QString& path, CBody& body)
{
    // Reads the whole file first and then loads the body from memory. A file that does not open
    // and bytes the archive rejects both end as false, so callers assert on the result before they
    // look into the body.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        CArchive archive(file.readAll());
        body.Serialize(archive);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

// Text before the first heading, two headings starting groups, a table.
QByteArray SampleBody()
{
    // Page sizes here are in twentieths of a point, 1440 to the inch. 11906 by 16838 comes to 210
    // by 297 mm, and the margins 1134, 850, 567 and 1701 to 20, 15, 10 and 30 mm, each after
    // rounding. The tests below check those millimetres, so change both together.
    return Para("Вступление") + Para("Предмет договора", "<w:pStyle w:val=\"H1\"/><w:jc w:val=\"center\"/>") +
           Para("Продавец передает товар.", "<w:jc w:val=\"both\"/>") +
           "<w:tbl><w:tr><w:tc>" + Para("ячейка") + "</w:tc></w:tr></w:tbl>" + Para("Цена", "<w:pStyle w:val=\"H1\"/>") +
           Para("Очень длинный текст пункта, который не помещается в название пункта целиком") +
           "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
           "<w:pgMar w:top=\"1134\" w:right=\"850\" w:bottom=\"567\" w:left=\"1701\"/></w:sectPr>";
}

// Checks the body in memory, straight after ReadDocx and BuildDocxTemplate, without writing a
// template file. The converter program test runs the same sample through the file as well.
TEST(DocxTemplate, HeadingsStartGroupsParagraphsBecomeClauses)
{
    // The title field puts the file name between quotes of its own, so quotes inside the name
    // would end the value early. A name containing them shows that they are dropped.
    const QString path = testenv::MakeTempFolder(QStringLiteral("tpl")) + QStringLiteral("Договор \"купли\".docx");
    ASSERT_TRUE(docxmaker::WriteDocx(path, SampleBody(), kHeadingStyle));
    DocxDocument document;
    QString why;
    ASSERT_TRUE(ReadDocx(path, document, &why)) << qPrintable(why);
    CBody body;
    BuildDocxTemplate(document, DocxTemplateName(path), body);

    EXPECT_EQ(StoredKind(body), 3) << "a template";
    EXPECT_EQ(body.bodyTree.sections[0].header.text2, QStringLiteral("{название документа = \"Договор купли\"}"))
        << "named after the file, quotes left out of the field";
    EXPECT_TRUE(body.bodyTree.sections[2].header.text2.isEmpty()) << "no placeholder signature";

    // The index is asserted because it is used as a subscript next. The other tests take
    // sections[1] directly and rely on the clause section standing there.
    const int s = body.FindClauseSection();
    ASSERT_EQ(s, 1);
    const CRaz& clauses = body.bodyTree.sections[s];
    // Three groups: one for the text before any heading and one for each of the two H1 paragraphs.
    // The count must hold before the groups are reached by index.
    ASSERT_EQ(clauses.paragraphs.GetSize(), 3);

    const CPar& intro = clauses.paragraphs[0];
    EXPECT_TRUE(intro.header.text2.isEmpty()) << "text before the first heading: a group without a heading";
    ASSERT_EQ(intro.items.GetSize(), 1);
    EXPECT_EQ(intro.items[0].text2, QStringLiteral("Вступление"));

    const CPar& subject = clauses.paragraphs[1];
    EXPECT_EQ(subject.header.text1, QStringLiteral("Предмет договора"));
    EXPECT_EQ(subject.header.text2, QStringLiteral("Предмет договора"));
    // val3 carries the alignment taken from w:jc: "center" gives 1 here, and "both" gives 3 for
    // the clause below.
    EXPECT_EQ(subject.header.val3, 1) << "centred";
    EXPECT_EQ(subject.header.val2, 1) << "a heading is bold";
    EXPECT_EQ(subject.header.flag, 1);
    // The paragraph and the table that follows it are both items of this group, as a table does
    // not start a group of its own.
    ASSERT_EQ(subject.items.GetSize(), 2);
    const CPun& clause = subject.items[0];
    EXPECT_EQ(clause.text2, QStringLiteral("Продавец передает товар."));
    // text2 is the full text of a clause and text1 its short name. These 24 characters fit, so the
    // two are equal; the long clause under the last heading shows the cut.
    EXPECT_EQ(clause.text1, QStringLiteral("Продавец передает товар."));
    EXPECT_EQ(clause.kind, 0) << "numbering style 0";
    EXPECT_EQ(clause.flag, 1) << "shown";
    EXPECT_EQ(clause.val3, 3) << "justified";
    EXPECT_EQ(clause.val0, 14) << "the document's default size";
    // A table is named by a number instead of by the text of its cells, and its text is stored as
    // table markup.
    EXPECT_EQ(subject.items[1].text1, QStringLiteral("Таблица 1"));
    EXPECT_TRUE(subject.items[1].text2.startsWith(QStringLiteral("<TABLE ")));
    EXPECT_TRUE(subject.items[1].text2.endsWith(QStringLiteral("</TD></TR></TABLE>")));

    const CPar& price = clauses.paragraphs[2];
    ASSERT_EQ(price.items.GetSize(), 1);
    // The name keeps 38 characters here. The next word would bring it to 49, which is over the
    // limit, so the name ends before that word and not inside it.
    EXPECT_EQ(price.items[0].text1, QStringLiteral("Очень длинный текст пункта, который не")) << "cut at a word";

    const CPun& page = body.settingsTree.sections[0].header;
    // 11906 twentieths of a point are about 210.009 mm, which this comparison would not accept as
    // 210. The stored width must therefore already be rounded.
    EXPECT_DOUBLE_EQ(page.real1, 210.0);
    EXPECT_EQ(page.val0, 297);
    EXPECT_EQ(page.val4, 20) << "top";
    EXPECT_EQ(page.val3, 15) << "right";
    EXPECT_EQ(page.val2, 10) << "bottom";
    EXPECT_EQ(page.val5, 30) << "left";
}

// A document without blocks still has to give a clause section with one group, though an empty
// one, and page settings although no page size was read.
TEST(DocxTemplate, EmptyDocumentKeepsOneGroupAndTheNewTemplatePage)
{
    DocxDocument document;
    CBody body;
    BuildDocxTemplate(document, QStringLiteral("Пусто"), body);
    CBody fresh;
    // The expected page values come from a new template of the same kind, 3, instead of constants,
    // so the test follows a change of the defaults.
    fresh.InitNewTemplate(3);
    const CRaz& clauses = body.bodyTree.sections[1];
    ASSERT_EQ(clauses.paragraphs.GetSize(), 1);
    EXPECT_EQ(clauses.paragraphs[0].items.GetSize(), 0);
    EXPECT_EQ(body.settingsTree.sections[0].header.real1, fresh.settingsTree.sections[0].header.real1);
    EXPECT_EQ(body.settingsTree.sections[0].header.val4, fresh.settingsTree.sections[0].header.val4);
}

// A template converted from Word into a folder of the office group that
// does not pass its group on (not setgid), by a user whose own group is
// another: it gets the folder's group and the group's write, as any new file
// made there, whatever the mask; the other office user can write it.
TEST(DocxTemplate, ANewTemplateGetsTheFoldersGroupAndRights)
{
    // The child below takes on other user and group ids, which only root may do.
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to an office user needs root";
    const QString folder = testenv::MakeOfficeFolder(QStringLiteral("docx-office"));
    // Mode 0775 has no setgid bit, so the system gives a new file the group of its creator. The
    // folder's group can then only come from the code that writes the file.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0775), 0);
    const QString adf = folder + QStringLiteral("Договор.adf");
    // The second file is written by WriteFileWhole beside the template, so that the template can
    // be held to the same group and mode as an ordinary file.
    const QString plain = folder + QStringLiteral("Рядом.adf");
    DocxDocument document;
    document.blocks.resize(1);
    document.blocks[0].html = document.blocks[0].plain = QStringLiteral("Текст");
    CBody body;
    BuildDocxTemplate(document, QStringLiteral("Договор"), body);
    // The ids are given up in a child because a process that has dropped root cannot take it back,
    // and the parent needs root for the second office user. The child must end through EndChild:
    // returning would run the rest of the test twice.
    const pid_t child = fork();
    if (child == 0) {
        const gid_t office = gid_t(testenv::kOfficeGroup);
        // This mask would turn 0664 into 0644. The 0664 expected below shows that the group's
        // write permission is set in spite of it.
        umask(022);
        // The groups are set before the user, as setresuid drops the right to change them. The
        // office group stays only as a supplementary group, which is what allows the owner to give
        // a file to it. Exit code 77 tells a failed change of ids from a failed write, which gives
        // 1.
        if (setgroups(1, &office) != 0 || setresgid(40009, 40009, 40009) != 0
            || setresuid(testenv::kOfficeUsers[0], testenv::kOfficeUsers[0], testenv::kOfficeUsers[0]) != 0)
            testenv::EndChild(77);
        QString why;
        testenv::EndChild(WriteDocxTemplate(body, adf, TemplateWrite::NewFileOnly, &why)
                                  && WriteFileWhole(plain, QByteArray("adf"))
                              ? 0
                              : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The printed status is the raw wait value, where the exit code stands in the high byte: 256
    // means a write failed and 19712 (77 times 256) means the ids could not be changed.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const QString& path : {plain, adf}) {
        SCOPED_TRACE(path.toStdString());
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_gid, gid_t(testenv::kOfficeGroup));
        // The mask 07777 drops the file type but keeps the setuid, setgid and sticky bits, so none
        // of these may be set either.
        EXPECT_EQ(st.st_mode & 07777, 0664u) << std::oct << (st.st_mode & 07777);
    }
    // User 1 writes a file that user 0 made, which works only through the group. This comes after
    // the checks of mode and group because it replaces the template's content.
    const testenv::ChildRun other = testenv::RunAsOfficeUser(1, 022, [&] {
        return QByteArray(WriteFileWhole(adf, QByteArray("changed")) ? "written" : "refused");
    });
    EXPECT_EQ(other.out, QByteArray("written"));
}

// A group holds at most 65,535 clauses in the file: a longer run of text goes
// on in a further group, and the template is written and read back whole.
TEST(DocxTemplate, LongTextGoesOnInAFurtherGroup)
{
    DocxDocument document;
    // Two more than the 65,535 a group can hold, so the further group gets exactly two clauses,
    // those of blocks 65535 and 65536.
    document.blocks.resize(65537);
    // Each text is its block's own index, so a clause lost or moved at the border between the
    // groups shows up in the last check.
    for (size_t i = 0; i < document.blocks.size(); ++i)
        document.blocks[i].html = document.blocks[i].plain = QString::number(i);
    CBody body;
    BuildDocxTemplate(document, QStringLiteral("Длинный"), body);
    const QString path = testenv::MakeTempFolder(QStringLiteral("long")) + QStringLiteral("Длинный.adf");
    QString why;
    ASSERT_TRUE(WriteDocxTemplate(body, path, TemplateWrite::NewFileOnly, &why)) << qPrintable(why);
    CBody loaded;
    ASSERT_TRUE(LoadTemplate(path, loaded));
    const CRaz& clauses = loaded.bodyTree.sections[1];
    ASSERT_EQ(clauses.paragraphs.GetSize(), 2);
    EXPECT_EQ(clauses.paragraphs[0].items.GetSize(), 65535);
    ASSERT_EQ(clauses.paragraphs[1].items.GetSize(), 2);
    EXPECT_EQ(clauses.paragraphs[1].items[1].text2, QStringLiteral("65536"));
}

TEST(DocxTemplate, TemplatePathBesideTheWordFile)
{
    // The rows cover an extension in capitals, a dot inside the name, where only the last suffix
    // may go, and a bare file name, whose template path starts with "./".
    struct Case {
        const char* docx;
        const char* adf;
        const char* name;
    } cases[] = {
        {"/tmp/Договор.docx", "/tmp/Договор.adf", "Договор"},
        {"/tmp/папка/Акт.DOCX", "/tmp/папка/Акт.adf", "Акт"},
        {"/tmp/v1.2 Устав.docx", "/tmp/v1.2 Устав.adf", "v1.2 Устав"},
        {"Файл.docx", "./Файл.adf", "Файл"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocxTemplatePath(QString::fromUtf8(c.docx)), QString::fromUtf8(c.adf));
        EXPECT_EQ(DocxTemplateName(QString::fromUtf8(c.docx)), QString::fromUtf8(c.name));
    }
}

// The same source and target are used first with NewFileOnly and then with Replace, so the order
// matters: the first call must leave "old" in place for the second to replace.
TEST(DocxTemplate, WriteNeverOverAnExistingFileUnlessReplacing)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("write"));
    const QString docx = folder + QStringLiteral("Акт.docx");
    ASSERT_TRUE(docxmaker::WriteDocx(docx, Para("Текст акта")));
    const QString adf = folder + QStringLiteral("Акт.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(adf, "old"));

    QString why;
    EXPECT_FALSE(ConvertDocxFile(docx, adf, TemplateWrite::NewFileOnly, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("exists"))) << qPrintable(why);
    EXPECT_EQ(testenv::ReadFileBytes(adf), QByteArray("old"));

    ASSERT_TRUE(ConvertDocxFile(docx, adf, TemplateWrite::Replace, &why)) << qPrintable(why);
    CBody body;
    ASSERT_TRUE(LoadTemplate(adf, body));
    EXPECT_EQ(body.bodyTree.sections[1].paragraphs[0].items[0].text2, QStringLiteral("Текст акта"));

    // A folder that does not exist: nothing written, no reservation left.
    const QString missing = folder + QStringLiteral("нет/Акт.adf");
    // Both modes must fail here, since Replace does not create a folder either.
    EXPECT_FALSE(ConvertDocxFile(docx, missing, TemplateWrite::NewFileOnly, &why));
    EXPECT_FALSE(ConvertDocxFile(docx, missing, TemplateWrite::Replace, &why));
    EXPECT_FALSE(QFileInfo::exists(missing));

    // An unreadable Word file writes nothing, not even an empty file.
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("Плохой.docx"), "no zip"));
    EXPECT_FALSE(ConvertDocxFile(folder + QStringLiteral("Плохой.docx"), folder + QStringLiteral("Плохой.adf"),
                                 TemplateWrite::NewFileOnly, &why));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Плохой.adf")));
}

// A code of -1 stands for a converter that did not start, did not finish in time or crashed. No
// expected exit code equals it, so such a run fails the caller's check.
struct ConverterRun {
    int code = -1;
    QString err;
};

ConverterRun RunConverter(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(TERVIK_CONVERTER_PATH), args);
    ConverterRun run;
    if (!process.waitForStarted(60000) || !process.waitForFinished(60000))
        return run;
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QByteArray err = process.readAllStandardError();
    run.err = QString::fromUtf8(err);
    // Every finished run is checked for sanitizer output, including those that are expected to
    // fail, where an exit code alone could hide it.
    testenv::ExpectNoSanitizerReport(QStringLiteral("the converter ") + args.join(QLatin1Char(' ')), run.code, err);
    return run;
}

// The converter as the library starts it: the Word file its only argument,
// the template beside it.
TEST(ConverterProgram, WritesTheTemplateBesideTheWordFileOnce)
{
    // Built where the library looks for it, with the file the library checks
    // before it starts it.
    CDataFolders folders;
    folders.programFolder = GetProgramFolder() + QStringLiteral("/");
    // Canonical paths resolve links and "..", so two spellings of one file compare equal. They are
    // empty for a missing file, which is why the next check also asks for an executable.
    EXPECT_EQ(QFileInfo(folders.GetConverterPath()).canonicalFilePath(),
              QFileInfo(QStringLiteral(TERVIK_CONVERTER_PATH)).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(folders.GetConverterPath()).isExecutable());
    EXPECT_TRUE(IsFileReadable(folders.GetDialogLibraryPath())) << qPrintable(folders.GetDialogLibraryPath());

    const QString folder = testenv::MakeTempFolder(QStringLiteral("prog"));
    const QString docx = folder + QStringLiteral("Договор поставки.docx");
    ASSERT_TRUE(docxmaker::WriteDocx(docx, SampleBody(), kHeadingStyle));
    const QString adf = folder + QStringLiteral("Договор поставки.adf");

    ConverterRun run = RunConverter({docx});
    ASSERT_EQ(run.code, 0) << qPrintable(run.err);
    CBody body;
    ASSERT_TRUE(LoadTemplate(adf, body));
    EXPECT_EQ(body.bodyTree.sections[0].header.text2, QStringLiteral("{название документа = \"Договор поставки\"}"));
    EXPECT_EQ(body.bodyTree.sections[1].paragraphs.GetSize(), 3);

    // Again: the template stays as it is.
    const QByteArray written = testenv::ReadFileBytes(adf);
    // The source now has other text, so a second conversion that did write would leave different
    // bytes.
    ASSERT_TRUE(docxmaker::WriteDocx(docx, Para("другой")));
    run = RunConverter({docx});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("exists"))) << qPrintable(run.err);
    EXPECT_EQ(testenv::ReadFileBytes(adf), written);

    // A file that is no Word document: exit 1, a message, nothing written.
    const QString bad = folder + QStringLiteral("Письмо.docx");
    ASSERT_TRUE(testenv::WriteFileBytes(bad, "просто текст"));
    run = RunConverter({bad});
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Письмо.adf")));
    // A missing source is a failed conversion, exit code 1, and not bad usage, exit code 2.
    run = RunConverter({folder + QStringLiteral("нет такого.docx")});
    EXPECT_EQ(run.code, 1);

    // Bad usage.
    EXPECT_EQ(RunConverter({}).code, 2);
    // The first argument alone would be valid; it is the second that makes this bad usage. An
    // empty argument, in the next run, counts as bad usage too.
    EXPECT_EQ(RunConverter({docx, bad}).code, 2);
    EXPECT_EQ(RunConverter({QString()}).code, 2);
}

// A ".docx" that LibreOffice Writer made from a page the test writes: Writer's
// own styles, numbering and tables are read. Skipped where LibreOffice is not
// installed, except on a CI machine.
TEST(ConverterProgram, ReadsAWriterMadeDocument)
{
    QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    // This comes before the skip, as a skipped test would pass unnoticed on a CI machine. FAIL and
    // GTEST_SKIP both leave the test.
    if (office.isEmpty() && qEnvironmentVariableIsSet("CI"))
        FAIL() << "LibreOffice is not installed (scripts/setup.sh installs it)";
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";

    const QString folder = testenv::MakeTempFolder(QStringLiteral("writer"));
    // A profile of its own keeps this run apart from the user's settings and from a LibreOffice
    // that is already open. The option takes a URL, not a path.
    const QString profile = QUrl::fromLocalFile(testenv::MakeTempFolder(QStringLiteral("lo-profile"))).toString();
    const QString html = folder + QStringLiteral("Договор аренды.html");
    ASSERT_TRUE(testenv::WriteFileBytes(
        html, "<html><head><meta charset=\"utf-8\"></head><body>"
              "<h1>Предмет договора</h1>"
              "<p>Арендодатель передает <b>помещение</b> в <i>аренду</i> &amp; {не поле}.</p>"
              "<p align=\"center\">По центру</p>"
              "<ol><li>Первое условие</li><li>Второе условие</li></ol>"
              "<table border=\"1\"><tr><td>Арендодатель</td><td>Арендатор</td></tr></table>"
              "<h2>Срок</h2><p>строка<br>следующая</p></body></html>"));
    QProcess process;
    process.setWorkingDirectory(folder);
    // The arguments go to the program as a list without a shell, so the spaces in the filter name
    // and the file name need no quoting. The output keeps the base name of the page, with the
    // extension docx.
    process.start(office, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                           QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                           QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("--outdir"), folder, html});
    ASSERT_TRUE(process.waitForFinished(180000));
    const QString docx = folder + QStringLiteral("Договор аренды.docx");
    ASSERT_TRUE(QFileInfo::exists(docx)) << process.readAllStandardError().constData();

    const ConverterRun run = RunConverter({docx});
    ASSERT_EQ(run.code, 0) << qPrintable(run.err);
    CBody body;
    ASSERT_TRUE(LoadTemplate(folder + QStringLiteral("Договор аренды.adf"), body));
    const CRaz& clauses = body.bodyTree.sections[1];
    // Groups and clauses are collected and searched by content, not by index, so the test does not
    // depend on how Writer splits the page into paragraphs.
    QStringList groups, texts;
    for (const auto& group : clauses.paragraphs) {
        groups << group->header.text1;
        for (const auto& clause : group->items)
            texts << clause->text2;
    }
    EXPECT_TRUE(groups.contains(QStringLiteral("Предмет договора"))) << qPrintable(groups.join(u'|'));
    EXPECT_TRUE(groups.contains(QStringLiteral("Срок"))) << qPrintable(groups.join(u'|'));
    const QString all = texts.join(u'|');
    EXPECT_TRUE(all.contains(QStringLiteral("<B>помещение</B>"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("<I>аренду</I>"))) << qPrintable(all);
    // Braces mark fields in a template, as in the title, so braces of the source text are stored
    // as the character references 123 and 125 and do not read as a field.
    EXPECT_TRUE(all.contains(QStringLiteral("&amp; &#123;не поле&#125;"))) << qPrintable(all);
    // In a Word file list numbers come from the numbering definitions and not from the paragraph
    // text, so the converter has to work them out and put them before the clause.
    EXPECT_TRUE(all.contains(QStringLiteral("1. Первое условие"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("2. Второе условие"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("<TD VALIGN=TOP>Арендодатель</TD><TD VALIGN=TOP>Арендатор</TD>")))
        << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("строка<BR>следующая"))) << qPrintable(all);
    // Text and alignment must match in the same clause; a centred paragraph elsewhere does not
    // count.
    bool centred = false;
    for (const auto& group : clauses.paragraphs)
        for (const auto& clause : group->items)
            centred = centred || (clause->text2 == QStringLiteral("По центру") && clause->val3 == 1);
    EXPECT_TRUE(centred);
    EXPECT_GT(body.settingsTree.sections[0].header.real1, 100.0) << "the page size was read";
}

} // namespace

// A template converted from Word is never written at a folder's lock file,
// by its name or by another name of it: the write is refused before its
// name is reserved, so that nothing is made or removed in the folder even
// for a moment (the folder's time stays as it was), and the lock file keeps
// its inode and bytes.
TEST(DocxTemplate, TheLockFileIsRefusedBeforeItsNameIsTaken)
{
    DocxDocument document;
    document.blocks.resize(1);
    document.blocks[0].html = document.blocks[0].plain = QStringLiteral("Текст");
    CBody body;
    BuildDocxTemplate(document, QStringLiteral("Договор"), body);
    const QString folder = testenv::MakeTempFolder(QStringLiteral("docx-lock"));
    // Two folders for two situations: in the first no lock file exists and only the name is
    // refused, in the second CSharedFileLock has left a real one.
    const QString held = testenv::MakeTempFolder(QStringLiteral("docx-lock-held"));
    ASSERT_TRUE(testenv::WriteFileBytes(held + QStringLiteral("Банки.lst"), "значение\n"));
    { const CSharedFileLock made(held + QStringLiteral("Банки.lst")); ASSERT_TRUE(made.IsHeld()); }
    const QString lockPath = held + QLatin1String(CSharedFileLock::kLockFileName);
    // The link has an ordinary template name but leads to the lock file, so a check of the name
    // alone would let it through.
    ASSERT_TRUE(QFile::link(lockPath, held + QStringLiteral("ссылка.adf")));
    for (const QString& path : {folder + QLatin1String(CSharedFileLock::kLockFileName), lockPath,
                                held + QStringLiteral("ссылка.adf")}) {
        SCOPED_TRACE(path.toStdString());
        // Replace is tried as well, since permission to overwrite a template must not extend to
        // the lock file.
        for (const TemplateWrite mode : {TemplateWrite::NewFileOnly, TemplateWrite::Replace}) {
            struct stat before {};
            const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
            // The folder's time is set far back, to second 1000000000, so that making or removing
            // an entry, however briefly, would move it to the present. With a recent time the
            // change could be too small to see.
            const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, dir.constData(), past, 0), 0);
            ASSERT_EQ(stat(dir.constData(), &before), 0);
            struct stat lockBefore {};
            // stat follows links, so for the link these are the inode and size of the lock file
            // itself. The result is false only for the folder without a lock file.
            const bool lockThere = stat(QFile::encodeName(path).constData(), &lockBefore) == 0;
            QString why;
            EXPECT_FALSE(WriteDocxTemplate(body, path, mode, &why));
            EXPECT_TRUE(why.contains(QStringLiteral("файл блокировки"))) << why.toStdString();
            struct stat after {};
            ASSERT_EQ(stat(dir.constData(), &after), 0);
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "nothing was made or removed in the folder";
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            struct stat lockAfter {};
            // A refused write must neither create the lock file where it was absent nor remove it
            // where it was present.
            EXPECT_EQ(stat(QFile::encodeName(path).constData(), &lockAfter) == 0, lockThere);
            if (lockThere) {
                // Putting a new file in its place by a rename would change the inode, and
                // processes holding the old one would no longer share a lock with newcomers.
                EXPECT_EQ(lockAfter.st_ino, lockBefore.st_ino);
                EXPECT_EQ(lockAfter.st_size, lockBefore.st_size);
            }
        }
    }
}
