// The autosave copy's life: written beside the file after changes, put back
// over the file at the next opening, deleted when the file holds the work.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <optional>

#include "common/testenv.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"
#include "document/tervikdoc.h"

namespace {

class AutosaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_dataFolders.program = ProgramId::A;
        g_appState = CAppState();
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
        folder = testenv::MakeTempFolder(QStringLiteral("docs"));
        path = folder + QStringLiteral("Договор.adf");
        CTervikDoc maker;
        ASSERT_TRUE(maker.CreateTemplateFile(DocKindTemplate, path));
        original = testenv::ReadFileBytes(path);
    }
    void TearDown() override
    {
        g_dataFolders.libraryMap.remove(QStringLiteral("Пошаговое руководство"));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_dataFolders.program = ProgramId::A;
        g_appState = CAppState();
    }

    QString CopyPath(const char* prefix = "~@") const
    {
        return folder + QString::fromLatin1(prefix) + QStringLiteral("Договор.adf");
    }

    // Sets a file's modification time (the file opened for it, as Qt asks).
    static bool SetModified(const QString& file, const QDateTime& time)
    {
        QFile f(file);
        return f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime);
    }

    // The answer of the first question of a document read from a file.
    static QString AnswerIn(const QString& file)
    {
        CTervikDoc doc;
        if (!doc.LoadFile(file))
            return QStringLiteral("<unreadable>");
        return doc.body.dialogTree.sections[0].paragraphs[0].header.text2;
    }

    // Opens the template and changes its first answer, as the questions do.
    void OpenAndChange(CTervikDoc& doc, const QString& answer)
    {
        ASSERT_TRUE(doc.SerializeFile(path, 1, true));
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = answer;
        doc.m_bEditBufferChanged = 1;
    }

    // The bytes of a copy that another program wrote: the template with
    // another answer.
    QByteArray ForeignCopy(const QString& answer) const
    {
        const QString other = folder + QStringLiteral("другая/Договор.adf");
        QDir().mkpath(folder + QStringLiteral("другая"));
        CTervikDoc doc;
        if (!doc.LoadFile(path))
            return QByteArray();
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = answer;
        if (!doc.SaveFile(other))
            return QByteArray();
        return testenv::ReadFileBytes(other);
    }

    QString folder;
    QString path;
    QByteArray original;
};

} // namespace

TEST_F(AutosaveTest, ChangedDocumentIsWrittenAtCloseAndTheCopyGoes)
{
    MessageRecorder messages;
    CTervikDoc doc;
    OpenAndChange(doc, QStringLiteral("ООО «Ромашка»"));
    ASSERT_TRUE(doc.AutoSave());
    EXPECT_EQ(AnswerIn(CopyPath()), QStringLiteral("ООО «Ромашка»"));
    EXPECT_EQ(testenv::ReadFileBytes(path), original); // the file itself waits for the close

    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_EQ(AnswerIn(path), QStringLiteral("ООО «Ромашка»"));
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    EXPECT_EQ(doc.m_bEditBufferChanged, 0);
    EXPECT_EQ(GetRecentFile(0), path); // a template moves to the top of the list
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();
}

TEST_F(AutosaveTest, UnchangedDocumentWritesNothing)
{
    CTervikDoc doc;
    ASSERT_TRUE(doc.SerializeFile(path, 1, false));
    ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addDays(-1)));
    const QDateTime before = QFileInfo(path).lastModified();
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_EQ(QFileInfo(path).lastModified(), before);
    EXPECT_EQ(testenv::ReadFileBytes(path), original);
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
}

TEST_F(AutosaveTest, CopyLeftByAnAbnormalEndIsPutBackAtTheNextOpening)
{
    {
        CTervikDoc doc;
        OpenAndChange(doc, QStringLiteral("после сбоя"));
        ASSERT_TRUE(doc.AutoSave());
        // The program ends without closing the document.
    }
    ASSERT_TRUE(QFileInfo::exists(CopyPath()));
    ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-60)));

    CTervikDoc reopened;
    ASSERT_TRUE(reopened.SerializeFile(path, 1, true));
    EXPECT_EQ(reopened.body.dialogTree.sections[0].paragraphs[0].header.text2, QStringLiteral("после сбоя"));
    EXPECT_EQ(AnswerIn(path), QStringLiteral("после сбоя"));
    EXPECT_TRUE(QFileInfo::exists(CopyPath())); // until the next autosave or close
    EXPECT_TRUE(reopened.OnCloseDocument());
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
}

TEST_F(AutosaveTest, CopyThatDoesNotLoadNeverReplacesTheFile)
{
    // A copy written whole, then damaged as a crash mid-write or a full disk
    // leaves it: cut off, or with a tag no program reads.
    QByteArray whole;
    {
        CTervikDoc doc;
        OpenAndChange(doc, QStringLiteral("после сбоя"));
        ASSERT_TRUE(doc.AutoSave());
        whole = testenv::ReadFileBytes(CopyPath());
        ASSERT_TRUE(QFile::remove(CopyPath()));
    }
    ASSERT_GT(whole.size(), 64);
    QByteArray otherTag = whole;
    const qsizetype tagAt = otherTag.indexOf(QByteArray("4\0.\0"));
    ASSERT_GE(tagAt, 0);
    otherTag[tagAt] = '9';
    struct Case {
        const char* what;
        ProgramId program;
        QByteArray copy;
    };
    const Case cases[] = {
        {"A: cut off", ProgramId::A, whole.left(whole.size() / 3)},
        {"A: unknown tag", ProgramId::A, otherTag},
        {"B: cut off", ProgramId::B, whole.left(whole.size() / 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentProgram(c.program);
        g_dataFolders.program = c.program;
        const QString copyPath = CopyPath(c.program == ProgramId::A ? "~@" : "~$");
        const QString aside = folder + QStringLiteral("Договор (повреждённая копия автосохранения).adf");
        QFile::remove(aside);
        ASSERT_TRUE(testenv::WriteFileBytes(copyPath, c.copy));
        ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-60)));

        MessageRecorder messages;
        CTervikDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // The file is kept and opens as it was.
        EXPECT_EQ(testenv::ReadFileBytes(path), original);
        EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[0].header.text2, AnswerIn(path));
        // The copy is kept under another name and no longer offered.
        EXPECT_FALSE(QFileInfo::exists(copyPath));
        EXPECT_EQ(testenv::ReadFileBytes(aside), c.copy);
        // The user is told once, with both names.
        ASSERT_EQ(messages.Texts().size(), 1) << messages.Texts().join(u'|').toStdString();
        EXPECT_TRUE(messages.Texts()[0].contains(path));
        EXPECT_TRUE(messages.Texts()[0].contains(aside));
        EXPECT_FALSE(messages.Texts()[0].contains(QStringLiteral("не может быть открыт")));
    }
}

// A newer copy the user cannot read (mode 000) is told of at opening and set
// aside: working on the template and closing it (program A «Закрыть», program
// B's tab) writes the template and deletes only the new copy; the old one's
// contents stay in the set-aside file.
TEST_F(AutosaveTest, CopyThatCannotBeReadSurvivesOpeningWorkAndClose)
{
    for (ProgramId program : {ProgramId::A, ProgramId::B}) {
        SCOPED_TRACE(program == ProgramId::A ? "A" : "B");
        const QString shared = testenv::MakeSharedFolder(QStringLiteral("unreadable-doc"));
        const QString file = shared + QStringLiteral("Договор.adf");
        const QString copy = shared + (program == ProgramId::A ? QStringLiteral("~@") : QStringLiteral("~$")) +
                             QStringLiteral("Договор.adf");
        const QString aside = shared + QStringLiteral("Договор (нечитаемая копия автосохранения).adf");
        ASSERT_TRUE(testenv::WriteFileBytes(file, original));
        QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
        ASSERT_TRUE(SetModified(file, QDateTime::currentDateTime().addSecs(-3600)));
        const QByteArray lost = original + QByteArrayLiteral("работа из копии");
        ASSERT_TRUE(testenv::WriteFileBytes(copy, lost));
        ASSERT_TRUE(QFile::setPermissions(copy, QFileDevice::Permissions()));

        const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
            SetCurrentProgram(program);
            g_dataFolders.program = program;
            g_appState.autosaveTemplate = 1; // program B writes a changed template without asking
            MessageRecorder messages;
            QStringList steps = {QStringLiteral("started")};
            {
                CTervikDoc doc;
                if (!doc.OnOpenDocument(file))
                    return QByteArrayLiteral("not opened");
                steps << QString::number(messages.Texts().size());
                doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("новая работа");
                doc.m_bEditBufferChanged = 1;
                steps << (doc.AutoSave() ? QStringLiteral("autosaved") : QStringLiteral("autosave failed"));
                steps << (doc.OnCloseDocument() ? QStringLiteral("closed") : QStringLiteral("not closed"));
            }
            return (steps.join(QChar(0x1f)) + QChar(0x1e) + messages.Texts().join(QChar(0x1f))).toUtf8();
        });
        if (run.code == 3) {
            GTEST_SKIP() << "this test program cannot run a process without reading rights";
        }
        ASSERT_EQ(run.code, 0);
        const QStringList parts = QString::fromUtf8(run.out).split(QChar(0x1e));
        ASSERT_EQ(parts.size(), 2) << run.out.constData();
        // Told once, at opening, before any work; the work is written at close.
        EXPECT_EQ(parts[0].split(QChar(0x1f)),
                  (QStringList{QStringLiteral("started"), QStringLiteral("1"), QStringLiteral("autosaved"),
                               QStringLiteral("closed")}));
        const QStringList messages = parts[1].split(QChar(0x1f), Qt::SkipEmptyParts);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(aside)) << messages[0].toStdString();
        EXPECT_EQ(AnswerIn(file), QStringLiteral("новая работа"));
        EXPECT_FALSE(QFileInfo::exists(copy));
        QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(testenv::ReadFileBytes(aside), lost) << "the unreadable copy's contents are kept";
    }
}

TEST_F(AutosaveTest, ReadOnlyFileIsNotWrittenAndTheWorkStaysInTheCopy)
{
    MessageRecorder messages;
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    CTervikDoc doc;
    OpenAndChange(doc, QStringLiteral("изменено"));
    EXPECT_EQ(doc.m_bReadOnly, 1);
    ASSERT_TRUE(doc.AutoSave());

    // The close says that the file was not written and what to do; the
    // document stays open until the user chooses to close without saving.
    EXPECT_FALSE(doc.OnCloseDocument());
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_EQ(testenv::ReadFileBytes(path), original);
    ASSERT_EQ(messages.Texts().size(), 2);
    EXPECT_TRUE(messages.Texts().at(0).startsWith(QStringLiteral("Не удалось сохранить файл")))
        << messages.Texts().at(0).toStdString();
    EXPECT_TRUE(messages.Texts().at(1).contains(QStringLiteral("закройте документ снова"))
                && messages.Texts().at(1).contains(CopyPath()))
        << messages.Texts().at(1).toStdString();
    messages.QueueReply(MsgReply::Ok);
    messages.QueueReply(MsgReply::Yes);
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_EQ(testenv::ReadFileBytes(path), original);
    EXPECT_EQ(AnswerIn(CopyPath()), QStringLiteral("изменено"));
}

// A newer copy beside a write-protected template (program A) is offered at
// opening: Да opens the copy's work, Нет the template; the template is never
// written, and its copy stays at close, the only place of that work.
TEST_F(AutosaveTest, NewerCopyOfAWriteProtectedTemplateIsOfferedAndKept)
{
    // The copy's record says its work is on the file as it is: it is offered
    // even when its time stands before the file's (a coarse clock, a touch).
    for (const bool copyDatedBefore : {false, true})
    for (const MsgReply reply : {MsgReply::Yes, MsgReply::No}) {
        SCOPED_TRACE(reply == MsgReply::Yes ? "Да" : "Нет");
        SCOPED_TRACE(copyDatedBefore ? "the copy dated before the file" : "the copy newer");
        {
            CTervikDoc doc;
            OpenAndChange(doc, QStringLiteral("работа в копии"));
            ASSERT_TRUE(doc.AutoSave());
        }
        ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
        if (copyDatedBefore)
            ASSERT_TRUE(SetModified(CopyPath(), QDateTime::currentDateTime().addSecs(-7200)));
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const QByteArray copyBytes = testenv::ReadFileBytes(CopyPath());
        MessageRecorder messages;
        messages.QueueReply(reply);
        CTervikDoc doc;
        ASSERT_TRUE(doc.SerializeFile(path, 1, true));
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("защищен от записи")));
        EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[0].header.text2,
                  reply == MsgReply::Yes ? QStringLiteral("работа в копии") : AnswerIn(path));
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_EQ(doc.filePath, path);
        EXPECT_TRUE(doc.OnCloseDocument());
        EXPECT_EQ(testenv::ReadFileBytes(path), original);
        EXPECT_EQ(testenv::ReadFileBytes(CopyPath()), copyBytes) << "the copy stays at close";
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ASSERT_TRUE(QFile::remove(CopyPath()));
    }
}

// Program B: a newer copy that this document did not write appears beside
// the open document: one that does not load, or another program's that loads.
// Every way of saving (the key and the ribbon, closing, storing through the
// document's file) checks it first: it is set aside under a name that says
// what it is and the user is told; it is never read into the file and then
// written over, nor deleted after the save.
TEST_F(AutosaveTest, EverySavePathChecksTheCopyFirst)
{
    SetCurrentProgram(ProgramId::B);
    g_dataFolders.program = ProgramId::B;
    g_appState.autosaveTemplate = 1; // a changed template is written without a question
    const struct Copy {
        const char* what;
        QByteArray bytes;
        QString aside;
    } copies[] = {
        {"damaged", QByteArrayLiteral("ADF4.0 обрывок"), folder + QStringLiteral("Договор (повреждённая копия автосохранения).adf")},
        {"another's", ForeignCopy(QStringLiteral("работа другой программы")),
         folder + QStringLiteral("Договор (более новая копия автосохранения).adf")},
    };
    struct Step {
        const char* name;
        std::function<bool(CTervikDoc&)> save;
    };
    const Step steps[] = {
        // The key and the ribbon's «Сохранить документ»: the file, then the copy goes.
        {"Ctrl+S",
         [](CTervikDoc& doc) {
             const bool saved = doc.SaveFile(doc.filePath);
             if (saved)
                 doc.DeleteAutoSaveCopy();
             return saved;
         }},
        {"close", [](CTervikDoc& doc) { return doc.OnCloseDocument(); }},
        {"store", [this](CTervikDoc& doc) { return doc.SerializeFile(path, 0, false); }},
    };
    for (const Copy& copy : copies) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(copy.what) + ", " + step.name);
            CTervikDoc doc;
            OpenAndChange(doc, QStringLiteral("новая работа"));
            ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
            ASSERT_TRUE(testenv::WriteFileBytes(CopyPath("~$"), copy.bytes));
            MessageRecorder messages;
            EXPECT_TRUE(step.save(doc));
            EXPECT_EQ(AnswerIn(path), QStringLiteral("новая работа"));
            EXPECT_EQ(testenv::ReadFileBytes(copy.aside), copy.bytes);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts()[0].contains(copy.aside)) << messages.Texts()[0].toStdString();
            EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("Файл сохраняется из открытого документа")))
                << messages.Texts()[0].toStdString();
            ASSERT_TRUE(QFile::remove(copy.aside));
        }
    }
}

// Every autosave (after an answer, filing, leaving «Правка», a card's OK, a
// structure edit, printing: all of them write through CTervikDoc::AutoSave)
// checks the copy it is about to write over, in both programs: its own copy
// is rewritten without a word; a newer copy it did not write (damaged, or
// another program's that loads) is set aside under a name that says what it
// is, and the user is told once. Closing never deletes such a copy either.
TEST_F(AutosaveTest, AutosaveNeverWritesOverACopyItDidNotWrite)
{
    for (ProgramId program : {ProgramId::A, ProgramId::B}) {
        SetCurrentProgram(program);
        g_dataFolders.program = program;
        g_appState.autosaveTemplate = 1;
        const char* prefix = program == ProgramId::A ? "~@" : "~$";
        const struct Copy {
            const char* what;
            QByteArray bytes;
            QString aside;
        } copies[] = {
            {"damaged", QByteArrayLiteral("ADF4.0 обрывок"),
             folder + QStringLiteral("Договор (повреждённая копия автосохранения).adf")},
            {"another's", ForeignCopy(QStringLiteral("работа другой программы")),
             folder + QStringLiteral("Договор (более новая копия автосохранения).adf")},
        };
        for (const Copy& copy : copies) {
            SCOPED_TRACE(std::string(program == ProgramId::A ? "A, " : "B, ") + copy.what);
            MessageRecorder messages;
            CTervikDoc doc;
            OpenAndChange(doc, QStringLiteral("моя работа"));
            ASSERT_TRUE(doc.AutoSave());
            ASSERT_TRUE(doc.AutoSave()); // its own copy, rewritten without a word
            EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();

            // Another writer's copy takes the place of this document's.
            ASSERT_TRUE(testenv::WriteFileBytes(CopyPath(prefix), copy.bytes));
            ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
            doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("ещё работа");
            EXPECT_TRUE(doc.AutoSave());
            EXPECT_EQ(AnswerIn(CopyPath(prefix)), QStringLiteral("ещё работа"));
            EXPECT_EQ(testenv::ReadFileBytes(copy.aside), copy.bytes);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts()[0].contains(copy.aside)) << messages.Texts()[0].toStdString();
            EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("Копия автосохранения записывается заново")))
                << messages.Texts()[0].toStdString();
            EXPECT_TRUE(doc.AutoSave());
            EXPECT_EQ(messages.Texts().size(), 1) << "told once";

            // A copy that appears while the document is unchanged is not
            // deleted when it closes.
            ASSERT_TRUE(doc.OnCloseDocument());
            EXPECT_EQ(AnswerIn(path), QStringLiteral("ещё работа"));
            EXPECT_FALSE(QFileInfo::exists(CopyPath(prefix)));
            CTervikDoc unchanged;
            ASSERT_TRUE(unchanged.SerializeFile(path, 1, false));
            ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
            ASSERT_TRUE(testenv::WriteFileBytes(CopyPath(prefix), copy.bytes));
            EXPECT_TRUE(unchanged.OnCloseDocument());
            EXPECT_EQ(testenv::ReadFileBytes(CopyPath(prefix)), copy.bytes);
            EXPECT_EQ(testenv::ReadFileBytes(copy.aside), copy.bytes);
            ASSERT_TRUE(QFile::remove(CopyPath(prefix)));
            ASSERT_TRUE(QFile::remove(copy.aside));
            ASSERT_TRUE(testenv::WriteFileBytes(path, original));
        }
    }
}

// Programs with one template open autosave at once: each writes its own
// copy, so the last work of each is in a copy of its own, every one of them
// loads, and nothing is set aside. The programs run together: a program
// that ends without closing its document has ended abnormally, and the next
// opening rightly puts its copy back over the file (or sets a further one
// aside), so each stays open until every one has done its last step.
TEST_F(AutosaveTest, ProgramsAutosavingOneTemplateAtOnceLoseNoWork)
{
    constexpr int kPrograms = 3;
    constexpr int kRounds = 12;
    g_appState.autosaveTemplate = 1;
    ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
    const auto last = [](int program) {
        return QStringLiteral("работа программы %1, шаг %2").arg(program).arg(kRounds - 1);
    };
    int start[2];
    int done[2];
    int release[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(done), 0);
    ASSERT_EQ(pipe(release), 0);
    std::vector<pid_t> children;
    for (int program = 0; program < kPrograms; ++program) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(start[1]);
            close(done[0]);
            close(release[1]);
            char go = 0;
            (void)!read(start[0], &go, 1); // all start when the pipe closes
            MessageRecorder messages;
            CTervikDoc doc;
            bool saved = doc.SerializeFile(path, 1, false);
            for (int round = 0; saved && round < kRounds; ++round) {
                doc.body.dialogTree.sections[0].paragraphs[0].header.text2 =
                    QStringLiteral("работа программы %1, шаг %2").arg(program).arg(round);
                doc.m_bEditBufferChanged = 1;
                saved = doc.AutoSave();
            }
            (void)!write(done[1], "d", 1);
            (void)!read(release[0], &go, 1); // all end when the pipe closes
            testenv::EndChild(saved ? 0 : 1);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    close(done[1]);
    close(release[0]);
    for (int program = 0; program < kPrograms; ++program) {
        char d = 0;
        if (read(done[0], &d, 1) != 1)
            break; // a program ended early: its exit status says why
    }
    close(done[0]);
    close(release[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an autosave failed";
    }

    QStringList kept;
    for (const QString& copy : AutoSaveCopiesOf(path))
        kept << AnswerIn(copy);
    EXPECT_EQ(kept.size(), kPrograms);
    EXPECT_FALSE(kept.contains(QStringLiteral("<unreadable>"))) << kept.join(u'|').toStdString();
    for (int program = 0; program < kPrograms; ++program)
        EXPECT_TRUE(kept.contains(last(program))) << last(program).toStdString() << " in " << kept.join(u'|').toStdString();
    // Every copy's lock is let go.
    for (const QString& copy : AutoSaveCopiesOf(path))
        EXPECT_TRUE(CSharedFileLock(copy, 0).IsHeld()) << copy.toStdString();
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*копия автосохранения*")}, QDir::Files), QStringList());
}

// Program A: «Нет» to «…более новая копия… Открыть копию?» declines to open
// the copy, not to discard it: the next change's autosave sets it aside and
// says where. «Да» takes the copy's work in; the autosave then rewrites it.
TEST_F(AutosaveTest, DeclinedNewerCopyIsSetAsideBeforeTheNextAutosave)
{
    const QString aside = folder + QStringLiteral("Договор (более новая копия автосохранения).adf");
    for (const MsgReply reply : {MsgReply::No, MsgReply::Yes}) {
        SCOPED_TRACE(reply == MsgReply::Yes ? "Да" : "Нет");
        {
            CTervikDoc doc;
            OpenAndChange(doc, QStringLiteral("работа в копии"));
            ASSERT_TRUE(doc.AutoSave());
        }
        ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const QByteArray declined = testenv::ReadFileBytes(CopyPath());
        MessageRecorder messages;
        messages.QueueReply(reply);
        CTervikDoc doc;
        ASSERT_TRUE(doc.SerializeFile(path, 1, true));
        ASSERT_EQ(messages.Texts().size(), 1);
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("другой ответ");
        doc.m_bEditBufferChanged = 1;
        EXPECT_TRUE(doc.AutoSave());
        EXPECT_EQ(AnswerIn(CopyPath()), QStringLiteral("другой ответ"));
        if (reply == MsgReply::No) {
            EXPECT_EQ(testenv::ReadFileBytes(aside), declined);
            ASSERT_EQ(messages.Texts().size(), 2);
            EXPECT_TRUE(messages.Texts()[1].contains(aside)) << messages.Texts()[1].toStdString();
        } else {
            EXPECT_FALSE(QFileInfo::exists(aside));
            EXPECT_EQ(messages.Texts().size(), 1);
        }
        // The file cannot be written: closed without saving when the user says so.
        messages.QueueReply(MsgReply::Ok);
        messages.QueueReply(MsgReply::Yes);
        EXPECT_TRUE(doc.OnCloseDocument());
        EXPECT_EQ(testenv::ReadFileBytes(path), original);
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QFile::remove(CopyPath());
        QFile::remove(aside);
    }
}

TEST_F(AutosaveTest, FailedAutosaveIsReportedAndChangesNothingElse)
{
    MessageRecorder messages;
    CTervikDoc doc;
    OpenAndChange(doc, QStringLiteral("x"));
    ASSERT_TRUE(QDir().mkpath(CopyPath())); // a folder where the copy should go
    EXPECT_FALSE(doc.AutoSave());
    ASSERT_EQ(messages.Texts().size(), 1);
    // The file, the reason and what was kept.
    EXPECT_EQ(messages.Texts().at(0),
              QStringLiteral("Не удалось выполнить операцию автосохранения в файле ") +
                  QDir::toNativeSeparators(CopyPath()) +
                  QStringLiteral("\nПричина: это папка, а не файл.\nИзменения остаются в открытом документе: "
                                 "сохраните его, чтобы они не пропали."));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_EQ(doc.GetPathName(), path);
}

// A document whose file is write-protected (its folder is not) is told so:
// the file is blamed, not its folder, and it keeps its bytes.
TEST_F(AutosaveTest, SavingAWriteProtectedFileBlamesTheFile)
{
    MessageRecorder messages;
    CTervikDoc doc;
    OpenAndChange(doc, QStringLiteral("x"));
    const QByteArray before = testenv::ReadFileBytes(path);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_FALSE(doc.SaveFile(path));
    ::chmod(QFile::encodeName(path).constData(), 0644);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Не удалось сохранить файл \"%1\".\nПричина: файл защищен от "
                                                              "записи: его права (-r--r--r-- ")
                                                   .arg(QDir::toNativeSeparators(path))))
        << messages.Texts()[0].toStdString();
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
}

// A copy refused by its own rights or by its folder is told with the reason
// the system gave; the changes stay in the document.
TEST_F(AutosaveTest, FailedAutosaveTellsWhyTheCopyWasNotWritten)
{
    const QString shared = testenv::MakeSharedFolder(QStringLiteral("autosave-why"));
    const QString document = shared + QStringLiteral("Договор.adf");
    ASSERT_TRUE(QFile::copy(path, document));
    ASSERT_EQ(::chmod(QFile::encodeName(document).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0555), 0);
    const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
        MessageRecorder recorded;
        CTervikDoc doc;
        if (!doc.SerializeFile(document, 1, true))
            return QByteArray("not opened");
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("ответ");
        doc.m_bEditBufferChanged = 1;
        const bool saved = doc.AutoSave();
        QStringList out{saved ? QStringLiteral("saved") : QStringLiteral("not saved"),
                        QString::number(doc.m_bEditBufferChanged)};
        out << recorded.Texts();
        return out.join(QChar(0x1f)).toUtf8();
    });
    ::chmod(QFile::encodeName(shared).constData(), 0777);
    if (run.code == 3)
        GTEST_SKIP() << "this test program cannot run a process as another user";
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList out = QString::fromUtf8(run.out).split(QChar(0x1f));
    ASSERT_EQ(out.size(), 3) << out.join(u'\n').toStdString();
    EXPECT_EQ(out[0], QStringLiteral("not saved"));
    EXPECT_EQ(out[1], QStringLiteral("1"));
    EXPECT_TRUE(out[2].startsWith(QStringLiteral("Не удалось выполнить операцию автосохранения в файле %1")
                                      .arg(shared)))
        << out[2].toStdString();
    EXPECT_TRUE(out[2].contains(QStringLiteral("\nПричина: не удалось создать новую версию файла рядом с ним в папке")))
        << out[2].toStdString();
    EXPECT_TRUE(out[2].endsWith(QStringLiteral(".\nИзменения остаются в открытом документе: сохраните его, чтобы они "
                                               "не пропали.")))
        << out[2].toStdString();
}

TEST_F(AutosaveTest, DocumentWithoutAPathHasNoCopy)
{
    CTervikDoc doc;
    EXPECT_TRUE(doc.AutoSaveCopyPath().isEmpty());
    EXPECT_FALSE(doc.AutoSave());
    doc.m_bEditBufferChanged = 1;
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({QStringLiteral("Договор.adf")}));
}

TEST_F(AutosaveTest, RenamingKeepsTheCopyWithTheNewName)
{
    MessageRecorder messages;
    CTervikDoc doc;
    OpenAndChange(doc, QStringLiteral("переименовано"));
    EXPECT_TRUE(doc.RenameAutoSaveCopy(QStringLiteral("Новый договор")));
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    EXPECT_EQ(AnswerIn(folder + QStringLiteral("~@Новый договор.adf")), QStringLiteral("переименовано"));

    // A name that would lead out of the folder is refused; the copy stays.
    EXPECT_FALSE(doc.RenameAutoSaveCopy(QStringLiteral("../чужой")));
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(QStringLiteral("Не удалось переименовать копию автосохранения \"")))
        << messages.Texts().first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(CopyPath()));
}

// A document renamed with its file keeps judging its crash copy by what the
// file holds: another program's save of the renamed file that keeps its time
// and size is not gone over by the copy at the next opening.
TEST_F(AutosaveTest, RenamedDocumentsCrashCopyIsJudgedByTheRenamedFile)
{
    const QString renamed = folder + QStringLiteral("Новый договор.adf");
    const QString newCopy = folder + QStringLiteral("~@Новый договор.adf");
    const QString aside = folder + QStringLiteral("Новый договор (несохранённая копия автосохранения).adf");
    const QByteArray read = ForeignCopy(QStringLiteral("прочитано, шаг 9"));
    const QByteArray othersSave = ForeignCopy(QStringLiteral("сохранено, шаг 0"));
    ASSERT_EQ(read.size(), othersSave.size());
    ASSERT_TRUE(testenv::WriteFileBytes(path, read));
    {
        CTervikDoc doc;
        OpenAndChange(doc, QStringLiteral("работа до сбоя"));
        ASSERT_TRUE(doc.AutoSave());
        // The organiser renames the file, then the document and its copy.
        ASSERT_TRUE(QFile::rename(path, renamed));
        ASSERT_TRUE(doc.RenameAutoSaveCopy(QStringLiteral("Новый договор")));
        doc.SetPathName(renamed, false);
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("работа после переименования");
        ASSERT_TRUE(doc.AutoSave());
        // The program ends without closing the document.
    }
    ASSERT_TRUE(SetModified(renamed, QDateTime::currentDateTime().addSecs(-3600)));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(renamed).constData(), &before), 0);
    ASSERT_TRUE(testenv::WriteFileBytes(renamed, othersSave));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(renamed).constData(), times, 0), 0);
    const QByteArray copyBytes = testenv::ReadFileBytes(newCopy);

    MessageRecorder messages;
    CTervikDoc reopened;
    ASSERT_TRUE(reopened.SerializeFile(renamed, 1, false));
    EXPECT_EQ(testenv::ReadFileBytes(renamed), othersSave);
    EXPECT_EQ(testenv::ReadFileBytes(aside), copyBytes);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains(aside)) << messages.Texts()[0].toStdString();
    EXPECT_TRUE(reopened.OnCloseDocument());
}

TEST_F(AutosaveTest, ArchivedTextClosesThroughTheArchiveQuestion)
{
    class Cancelling : public IRegisterServices {
    public:
        bool SaveArchivedTextIfModified(CTervikDoc&) override
        {
            ++asked;
            return false;
        }
        int asked = 0;
    } reg;
    IRegisterServices* previous = CTervikDoc::SetRegisterServices(&reg);
    CTervikDoc doc;
    doc.documentKind = DocKindArchived;
    EXPECT_TRUE(doc.OnCloseDocument());
    SetStoredViewMode(doc.body, ViewModeEditText);
    EXPECT_FALSE(doc.OnCloseDocument());
    EXPECT_EQ(reg.asked, 1);
    CTervikDoc::SetRegisterServices(previous);
    // The empty register never keeps a window open.
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(AutosaveTest, ProgramBAsksBeforeWritingAChangedTemplate)
{
    SetCurrentProgram(ProgramId::B);
    g_dataFolders.program = ProgramId::B;
    g_appState.autosaveTemplate = 0;
    struct Case {
        MsgReply reply;
        bool closes;
        bool written;
    };
    const Case cases[] = {
        {MsgReply::Cancel, false, false},
        {MsgReply::No, true, false},
        {MsgReply::Yes, true, true},
    };
    for (const Case& c : cases) {
        testenv::WriteFileBytes(path, original);
        MessageRecorder messages;
        messages.QueueReply(c.reply);
        g_appState.closeCancelled = 0;
        CTervikDoc doc;
        OpenAndChange(doc, QStringLiteral("B"));
        ASSERT_TRUE(doc.AutoSave());
        EXPECT_TRUE(QFileInfo::exists(CopyPath("~$")));
        EXPECT_EQ(doc.OnCloseDocument(), c.closes) << int(c.reply);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("Сохранить \"Договор\" ?"));
        EXPECT_EQ(messages.Messages()[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(g_appState.closeCancelled, c.closes ? 0 : 1);
        EXPECT_EQ(AnswerIn(path) == QStringLiteral("B"), c.written) << int(c.reply);
        EXPECT_EQ(QFileInfo::exists(CopyPath("~$")), !c.closes) << int(c.reply);
        QFile::remove(CopyPath("~$"));
    }

    // With the automatic switch on, the file is written without a question.
    g_appState.autosaveTemplate = 1;
    MessageRecorder messages;
    CTervikDoc doc;
    OpenAndChange(doc, QStringLiteral("молча"));
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(AnswerIn(path), QStringLiteral("молча"));
}

// On a full disk (here: a file size limit that the new version passes by a
// few bytes), saving
// and closing say that the file was not saved, and both the file and the
// autosave copy stay whole.
TEST_F(AutosaveTest, SaveThatTheDiskRefusesKeepsTheFileAndTheCopy)
{
    const QString answer(20000, QChar(u'ж')); // 40 KB in the file
    CTervikDoc doc;
    OpenAndChange(doc, answer);
    ASSERT_TRUE(doc.AutoSave());
    const QByteArray copy = testenv::ReadFileBytes(CopyPath());
    ASSERT_GT(copy.size(), 40000);
    // All but the last bytes of the new version fit: only its final flush fails.
    const qint64 limit = copy.size() - 16;
    ASSERT_GT(limit, original.size());

    struct Step {
        const char* name;
        std::function<bool()> run;
    };
    const Step steps[] = {
        {"Ctrl+S", [&] { return doc.SaveFile(path); }},
        {"close", [&] { return doc.OnCloseDocument(); }},
        {"autosave", [&] { return doc.AutoSave(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::optional<QByteArray> said = testenv::RunWithFileSizeLimit(limit, [&] {
            MessageRecorder messages;
            const bool done = step.run();
            return QByteArray(done ? "done\n" : "failed\n") + messages.Texts().join(u'\n').toUtf8();
        });
        ASSERT_TRUE(said.has_value());
        const QString text = QString::fromUtf8(*said);
        EXPECT_TRUE(text.startsWith(QStringLiteral("failed\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Не удалось")) && text.contains(QStringLiteral("Договор.adf")))
            << text.toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(path), original);
        EXPECT_EQ(testenv::ReadFileBytes(CopyPath()), copy);
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        files.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".lock")); });
        EXPECT_EQ(files, QStringList({QStringLiteral("~@Договор.adf"), QStringLiteral("~@Договор.adf.base"),
                                      QStringLiteral("Договор.adf")}));
    }
}

// Every way a changed document closes writes its file first; when that write
// fails (a file another program made write-protected after the opening, or a
// file removed meanwhile) the close says so and what to do, and the document
// stays open with its work, marked changed, the file as it was. Only «Да» to
// closing without saving closes it. Before the question the work is written
// into the autosave copy, with the edit made since the last autosave (or
// without any), and the question names the copy only when it holds that
// work; a copy that cannot be written (a folder in its place) is said, and
// the question says the changes are lost. A copy written into a folder that
// takes the file («Сохранить как...») holds the work.
TEST_F(AutosaveTest, ACloseWhoseSaveFailsLeavesTheDocumentOpen)
{
    const struct Case {
        const char* what;
        ProgramId program;
        int autosaveTemplate; // program B: 0 asks «Сохранить …?» first
        bool removed;         // the file is removed, else made write-protected
        bool autosaved;       // an autosave copy was written before the last edit
        bool copyBlocked;     // a folder stands in the copy's place: no copy can be written
        std::vector<const char*> before; // the messages before the question, each by its start
    } cases[] = {
        {"program A, write-protected meanwhile", ProgramId::A, 1, false, true, false, {"Не удалось сохранить файл"}},
        {"program A, no autosave before", ProgramId::A, 1, false, false, false, {"Не удалось сохранить файл"}},
        {"program A, removed meanwhile", ProgramId::A, 1, true, true, false, {}},
        {"program A, no copy can be written", ProgramId::A, 1, false, false, true, {"Не удалось сохранить файл"}},
        {"program B, written without a question", ProgramId::B, 1, false, true, false, {"Не удалось сохранить файл"}},
        {"program B, «Да» to «Сохранить …?»", ProgramId::B, 0, false, true, false,
         {"Сохранить \"Договор\" ?", "Не удалось сохранить файл"}},
        {"program B, no autosave before", ProgramId::B, 1, false, false, false, {"Не удалось сохранить файл"}},
        {"program B, no copy can be written", ProgramId::B, 1, true, false, true, {}},
    };
    // How each program lets the user keep the work: program A has no
    // «Сохранить как...».
    auto hintOf = [](ProgramId program) {
        return program == ProgramId::A ? QStringLiteral("закройте документ снова")
                                       : QStringLiteral("командой «Сохранить как...»");
    };
    const QString edited = QStringLiteral("правка после автосохранения");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentProgram(c.program);
        g_dataFolders.program = c.program;
        g_appState.autosaveTemplate = c.autosaveTemplate;
        const char* prefix = c.program == ProgramId::A ? "~@" : "~$";
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(testenv::WriteFileBytes(path, original));
        if (c.copyBlocked) {
            ASSERT_TRUE(QDir().mkpath(CopyPath(prefix)));
        }
        CTervikDoc doc;
        {
            MessageRecorder opening; // a folder in the copy's place is told at opening
            OpenAndChange(doc, QStringLiteral("несохранённая работа"));
        }
        if (c.autosaved) {
            ASSERT_TRUE(doc.AutoSave());
        }
        // A later edit that no autosave followed.
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = edited;
        if (c.removed) {
            ASSERT_TRUE(QFile::remove(path));
        }
        else {
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }

        // Enter (the box's default button, «Нет») keeps it open as «Нет» does.
        for (const std::optional<MsgReply> answer : {std::optional<MsgReply>(), std::optional(MsgReply::No),
                                                     std::optional(MsgReply::Yes)}) {
            const MsgReply reply = answer.value_or(MsgReply::No);
            SCOPED_TRACE(!answer ? "Enter" : reply == MsgReply::Yes ? "closed without saving" : "kept open");
            MessageRecorder messages;
            for (const char* message : c.before)
                messages.QueueReply(QByteArray(message).startsWith("Сохранить") ? MsgReply::Yes : MsgReply::Ok);
            if (answer) {
                messages.QueueReply(*answer);
            }
            else {
                messages.QueueEnter();
            }
            g_appState.closeCancelled = 0;
            EXPECT_EQ(doc.OnCloseDocument(), reply == MsgReply::Yes);
            const QStringList texts = messages.Texts();
            ASSERT_EQ(texts.size(), qsizetype(c.before.size()) + 1) << texts.join('|').toStdString();
            for (size_t i = 0; i < c.before.size(); ++i)
                EXPECT_TRUE(texts[qsizetype(i)].startsWith(QString::fromUtf8(c.before[i]))) << texts[qsizetype(i)].toStdString();
            const MessageRequest& question = messages.Messages().back();
            EXPECT_EQ(question.buttons, MsgButtons::YesNo);
            EXPECT_EQ(question.defaultReply, std::optional(MsgReply::No));
            EXPECT_TRUE(question.text.contains(path)) << question.text.toStdString();
            EXPECT_TRUE(question.text.contains(hintOf(c.program))) << question.text.toStdString();
            EXPECT_TRUE(question.text.contains(QStringLiteral("Закрыть документ без сохранения?")));
            EXPECT_EQ(question.text.contains(QStringLiteral("останутся только в копии автосохранения \"")
                                             + CopyPath(prefix)),
                      !c.copyBlocked)
                << question.text.toStdString();
            EXPECT_EQ(question.text.contains(QStringLiteral("Изменения будут потеряны")), c.copyBlocked);
            EXPECT_EQ(question.text.contains(QStringLiteral("Не удалось выполнить операцию автосохранения в файле ")
                                             + CopyPath(prefix)),
                      c.copyBlocked)
                << question.text.toStdString();
            if (c.removed) {
                EXPECT_FALSE(QFileInfo::exists(path));
            }
            else {
                EXPECT_EQ(testenv::ReadFileBytes(path), original);
            }
            // What the question says is kept is in the copy, read back:
            // the last edit too.
            if (c.copyBlocked) {
                EXPECT_TRUE(QFileInfo(CopyPath(prefix)).isDir());
            }
            else {
                EXPECT_EQ(AnswerIn(CopyPath(prefix)), edited);
            }
            if (reply == MsgReply::No) {
                EXPECT_EQ(doc.m_bEditBufferChanged, 1);
                EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[0].header.text2, edited);
                // A copy elsewhere («Сохранить как...») keeps the work.
                const QString elsewhere = testenv::MakeTempFolder(QStringLiteral("elsewhere")) + QStringLiteral("Договор.adf");
                const QString own = doc.filePath;
                ASSERT_TRUE(doc.SaveFile(elsewhere));
                doc.filePath = own;
                EXPECT_EQ(AnswerIn(elsewhere), edited);
            }
        }
        if (c.copyBlocked) {
            QDir(CopyPath(prefix)).removeRecursively();
        }
        else {
            // Closed without saving: the copy stays with the work, and the
            // next opening puts it back.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if (c.removed) {
                ASSERT_TRUE(testenv::WriteFileBytes(path, original));
            }
            MessageRecorder reopening;
            CTervikDoc reopened;
            ASSERT_TRUE(reopened.SerializeFile(path, 1, false));
            EXPECT_EQ(reopened.body.dialogTree.sections[0].paragraphs[0].header.text2, edited);
            EXPECT_TRUE(reopened.OnCloseDocument());
            QFile::remove(CopyPath(prefix));
            QFile::remove(CopyPath(prefix) + QStringLiteral(".base"));
        }
    }
}

// A template of the step-by-step guide is read, never written back: not at
// close (program B writes a changed template without asking), not by «Сохранить»,
// not through an autosave copy, and an old copy beside it is not put back over
// it. «Сохранить как» writes the work into another file.
TEST_F(AutosaveTest, GuideTemplateIsNeverWrittenBack)
{
    // The guide as the installation puts it, below the templates folder.
    const QString templates = testenv::MakeTempFolder(QStringLiteral("templates"));
    const QString guideFolder = templates + QStringLiteral("Пошаговое руководство/");
    const QString guide = guideFolder + QStringLiteral("Составление документа.adf");
    const QString other = folder + QStringLiteral("Мой документ.adf");
    ASSERT_TRUE(QDir().mkpath(guideFolder));
    ASSERT_TRUE(testenv::WriteFileBytes(guideFolder + QStringLiteral("Пошаговое руководство.ltr"), "x"));
    ASSERT_TRUE(testenv::WriteFileBytes(guide, original));
    const QString savedTemplates = g_dataFolders.templatesFolder;
    g_dataFolders.templatesFolder = templates;
    // Each program names its own way to keep the work: program A has no
    // «Сохранить как», its library makes a copy.
    struct Case {
        const char* what;
        ProgramId program;
        const char* prefix;
        QStringList named;
        QStringList notNamed;
    };
    const Case cases[] = {
        {"A", ProgramId::A, "~@", {QStringLiteral("«Копировать»"), QStringLiteral("«Вставить»"), QStringLiteral("«Библиотека шаблонов»")},
         {QStringLiteral("Сохранить как")}},
        {"B", ProgramId::B, "~$", {QStringLiteral("«Сохранить как»")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentProgram(c.program);
        g_dataFolders.program = c.program;
        g_appState.autosaveTemplate = 1;
        const QString copy = guideFolder + QString::fromLatin1(c.prefix) + QStringLiteral("Составление документа.adf");
        // A copy left beside the guide (by an older run) stays where it is.
        ASSERT_TRUE(testenv::WriteFileBytes(copy, original + "x"));
        ASSERT_TRUE(SetModified(guide, QDateTime::currentDateTime().addSecs(-60)));
        QFile::remove(other);

        MessageRecorder messages;
        CTervikDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(guide));
        EXPECT_EQ(testenv::ReadFileBytes(guide), original);
        EXPECT_EQ(doc.m_bReadOnly, 1);
        ASSERT_TRUE(QFile::remove(copy));
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("по руководству");
        doc.m_bEditBufferChanged = 1;

        EXPECT_FALSE(doc.AutoSave());
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_TRUE(messages.Texts().isEmpty());

        // «Сохранить» tells the user and writes nothing.
        EXPECT_FALSE(doc.SaveFile(doc.filePath));
        ASSERT_EQ(messages.Texts().size(), 1);
        for (const QString& name : c.named)
            EXPECT_TRUE(messages.Texts()[0].contains(name)) << name.toStdString();
        for (const QString& name : c.notNamed)
            EXPECT_FALSE(messages.Texts()[0].contains(name)) << name.toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(guide), original);

        // A copy into another file is written; the document keeps the guide's file.
        EXPECT_TRUE(doc.SaveFile(other));
        doc.filePath = guide;
        EXPECT_EQ(AnswerIn(other), QStringLiteral("по руководству"));

        EXPECT_TRUE(doc.OnCloseDocument());
        EXPECT_EQ(testenv::ReadFileBytes(guide), original);
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_EQ(messages.Texts().size(), 1);
    }
    g_dataFolders.templatesFolder = savedTemplates;

    // The same file outside the installed guide's folder is an ordinary template again.
    CTervikDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(guide));
    EXPECT_EQ(doc.m_bReadOnly, 0);
    EXPECT_TRUE(doc.AutoSave());
    EXPECT_TRUE(QFile::remove(guideFolder + QStringLiteral("~$Составление документа.adf")));
}

namespace {

// A program in a process of its own with the template open, told what to do
// through a pipe: "a" autosaves its next work, "s" saves its next work into
// the file (Ctrl+S), "c" closes the document, "x"
// ends without closing it (a crash), "l" takes a copy's lock and keeps it
// until the pipe closes. Each answer is one byte: the number of messages
// shown so far, or 'E' when the step failed.
class OtherProgram {
public:
    // `officeUser` 0 or 1: the program runs as that office user (a user of
    // its own on a workstation of the office) with the file mode mask `mask`.
    explicit OtherProgram(int id, const QString& path, const QString& lockedCopy = QString(), int officeUser = -1,
                          unsigned mask = 022)
    {
        int toChild[2], toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(toChild[1]);
            close(toParent[0]);
            if (officeUser >= 0 && !testenv::BecomeOfficeUser(officeUser, mask)) {
                (void)!write(toParent[1], "E", 1);
                testenv::EndChild(1);
            }
            Run(id, path, lockedCopy, toChild[0], toParent[1]);
        }
        close(toChild[0]);
        close(toParent[1]);
        m_to = toChild[1];
        m_from = toParent[0];
        char answer = 0;
        m_opened = m_pid > 0 && read(m_from, &answer, 1) == 1 ? answer : -1;
    }
    ~OtherProgram() { End(); }

    static QString Work(int id, int step) { return QStringLiteral("работа программы %1, шаг %2").arg(id).arg(step); }

    // Sends a command; gives the answer byte (-1 when the program is gone).
    int Do(char command)
    {
        if (m_to < 0 || write(m_to, &command, 1) != 1)
            return -1;
        char answer = 0;
        return read(m_from, &answer, 1) == 1 ? answer : -1;
    }
    // Waits until the process has ended (a crash, or after "c"/"x").
    // Its exit status decides the test: a program that ended otherwise than
    // it was told (a crash, a sanitizer's report of a leak) fails it. A
    // program that could not become its office user ends with 1 after it
    // answered 'E' to the opening, which the test sees there.
    void End()
    {
        if (m_to >= 0)
            close(m_to);
        if (m_from >= 0)
            close(m_from);
        m_to = m_from = -1;
        if (m_pid > 0) {
            int status = 0;
            pid_t ended = -1;
            while ((ended = waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
            }
            const bool refusedToStart = m_opened == 'E' && WIFEXITED(status) && WEXITSTATUS(status) == 1;
            EXPECT_TRUE(ended == m_pid && WIFEXITED(status) && (WEXITSTATUS(status) == 0 || refusedToStart))
                << "the other program ended with status " << status;
        }
        m_pid = -1;
    }
    // The answer to the opening (the messages it showed, or 'E').
    int Opened() const { return m_opened; }

private:
    [[noreturn]] static void Run(int id, const QString& path, const QString& lockedCopy, int in, int out)
    {
        MessageRecorder messages;
        std::optional<CSharedFileLock> lock;
        CTervikDoc doc;
        bool ok = true;
        if (!lockedCopy.isEmpty()) {
            lock.emplace(lockedCopy, 0);
            ok = lock->IsHeld();
        } else {
            ok = doc.SerializeFile(path, 1, false);
        }
        char answer = ok ? char(messages.Texts().size()) : 'E';
        (void)!write(out, &answer, 1);
        int step = 0;
        char command = 0;
        while (read(in, &command, 1) == 1) {
            if (command == 'x')
                testenv::EndChild(0);
            if (command == 'a') {
                doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = Work(id, step++);
                doc.m_bEditBufferChanged = 1;
                ok = doc.AutoSave();
            } else if (command == 's') {
                doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = Work(id, step++);
                ok = doc.SaveFile(doc.filePath);
                if (ok) {
                    doc.DeleteAutoSaveCopy();
                    doc.m_bEditBufferChanged = 0;
                }
            } else if (command == 'c') {
                ok = doc.OnCloseDocument();
            }
            answer = ok ? char(messages.Texts().size()) : 'E';
            (void)!write(out, &answer, 1);
        }
        testenv::EndChild(0);
    }

    pid_t m_pid = -1;
    int m_opened = -1;
    int m_to = -1;
    int m_from = -1;
};

} // namespace

// Two programs (two workstations) with one template open autosave it in
// turn: each keeps its own copy, neither sets the other's aside, nobody is
// told anything. When one ends abnormally its work is put back at the next
// opening while the other's copy is left alone; when both do, the newest is
// put back and the other set aside, and the user is told where it lies.
TEST_F(AutosaveTest, EachProgramKeepsItsOwnCopy)
{
    ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
    const QString second = CopyPath() + QStringLiteral("~2");
    auto asideFiles = [this] {
        return QDir(folder).entryList({QStringLiteral("*копия автосохранения*")}, QDir::Files);
    };
    {
        OtherProgram first(1, path), other(2, path);
        ASSERT_EQ(first.Opened(), 0);
        ASSERT_EQ(other.Opened(), 0);
        for (int round = 0; round < 10; ++round)
            ASSERT_EQ((round % 2 == 0 ? first : other).Do('a'), 0) << "round " << round;
        EXPECT_EQ(asideFiles(), QStringList());
        EXPECT_EQ(AnswerIn(CopyPath()), OtherProgram::Work(1, 4));
        EXPECT_EQ(AnswerIn(second), OtherProgram::Work(2, 4));

        // The first ends abnormally: its work comes back, the running one's
        // copy is not touched.
        first.Do('x');
        first.End();
        const QByteArray othersCopy = testenv::ReadFileBytes(second);
        MessageRecorder messages;
        CTervikDoc reopened;
        ASSERT_TRUE(reopened.SerializeFile(path, 1, false));
        EXPECT_EQ(reopened.body.dialogTree.sections[0].paragraphs[0].header.text2, OtherProgram::Work(1, 4));
        EXPECT_EQ(AnswerIn(path), OtherProgram::Work(1, 4));
        EXPECT_EQ(testenv::ReadFileBytes(second), othersCopy);
        EXPECT_TRUE(reopened.AutoSave());
        EXPECT_EQ(other.Do('a'), 0);
        EXPECT_TRUE(reopened.OnCloseDocument());
        EXPECT_EQ(AnswerIn(second), OtherProgram::Work(2, 5));
        EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
        EXPECT_EQ(asideFiles(), QStringList());
        other.Do('c');
    }
    EXPECT_FALSE(QFileInfo::exists(second));

    // Both end abnormally.
    ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
    {
        OtherProgram first(1, path), other(2, path);
        ASSERT_EQ(first.Do('a'), 0);
        ASSERT_EQ(other.Do('a'), 0);
        ASSERT_TRUE(SetModified(CopyPath(), QDateTime::currentDateTime().addSecs(-60)));
        first.Do('x');
        other.Do('x');
    }
    MessageRecorder messages;
    CTervikDoc reopened;
    ASSERT_TRUE(reopened.SerializeFile(path, 1, false));
    EXPECT_EQ(AnswerIn(path), OtherProgram::Work(2, 0)); // the newest
    const QString aside = folder + QStringLiteral("Договор (более новая копия автосохранения).adf");
    EXPECT_EQ(AnswerIn(aside), OtherProgram::Work(1, 0));
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains(aside)) << messages.Texts()[0].toStdString();
    EXPECT_TRUE(reopened.OnCloseDocument());
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    EXPECT_FALSE(QFileInfo::exists(second));
}

// Two users of one office folder (two workstations) with one template open:
// each keeps a copy of its own, neither sets the other's aside, and after a
// crash of one the other user opening the template gets its work back, with
// the file mode mask of either kind.
TEST_F(AutosaveTest, TwoUsersOfOneFolderEachKeepTheirOwnCopy)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "two user ids need root";
    }
    for (const unsigned mask : {002u, 022u}) {
        SCOPED_TRACE(mask == 002u ? "umask 002" : "umask 022");
        const QString office = testenv::MakeOfficeFolder(QStringLiteral("office-autosave"));
        const QString shared = office + QStringLiteral("Договор.adf");
        ASSERT_TRUE(QFile::copy(path, shared));
        const QByteArray name = QFile::encodeName(shared);
        ASSERT_EQ(chown(name.constData(), uid_t(-1), gid_t(testenv::kOfficeGroup)), 0);
        ASSERT_EQ(chmod(name.constData(), 0664), 0);
        ASSERT_TRUE(SetModified(shared, QDateTime::currentDateTime().addSecs(-3600)));
        const auto aside = [&office] {
            return QDir(office).entryList({QStringLiteral("*копия автосохранения*")}, QDir::Files);
        };
        const auto kept = [&shared] {
            QStringList answers;
            for (const QString& copy : AutoSaveCopiesOf(shared))
                answers << AnswerIn(copy);
            return answers;
        };
        {
            OtherProgram first(1, shared, QString(), 0, mask), other(2, shared, QString(), 1, mask);
            ASSERT_EQ(first.Opened(), 0);
            ASSERT_EQ(other.Opened(), 0);
            for (int round = 0; round < 10; ++round)
                ASSERT_EQ((round % 2 == 0 ? first : other).Do('a'), 0) << "round " << round;
            EXPECT_EQ(aside(), QStringList());
            EXPECT_TRUE(kept().contains(OtherProgram::Work(1, 4))) << kept().join(u'|').toStdString();
            EXPECT_TRUE(kept().contains(OtherProgram::Work(2, 4))) << kept().join(u'|').toStdString();
            // Each copy may be written by the other user, whatever the mask.
            for (const QString& copy : AutoSaveCopiesOf(shared))
                EXPECT_TRUE(QFileInfo(copy).permissions() & QFileDevice::WriteGroup) << copy.toStdString();

            // The first user's program ends abnormally; the second user opens
            // the template again and finds that work, the running copy untouched.
            first.Do('x');
            first.End();
            OtherProgram reopened(3, shared, QString(), 1, mask);
            EXPECT_EQ(reopened.Opened(), 0);
            EXPECT_EQ(AnswerIn(shared), OtherProgram::Work(1, 4));
            EXPECT_TRUE(kept().contains(OtherProgram::Work(2, 4)));
            EXPECT_EQ(reopened.Do('a'), 0);
            EXPECT_EQ(reopened.Do('c'), 0);
            EXPECT_EQ(AnswerIn(shared), OtherProgram::Work(3, 0)); // closing saved its work
            EXPECT_EQ(other.Do('c'), 0);
            EXPECT_EQ(AnswerIn(shared), OtherProgram::Work(2, 4));
        }
        EXPECT_EQ(aside(), QStringList());
        // Both closed with their work saved into the template: no copy stays
        // (the list always names the first copy's place, there or not).
        QStringList left;
        for (const QString& copy : AutoSaveCopiesOf(shared))
            if (QFileInfo::exists(copy))
                left << QFileInfo(copy).fileName();
        EXPECT_EQ(left.join(u'|').toStdString(), "");
    }
}

// A copy whose lock another process holds is a running program's: opening,
// autosaving, «Сохранить», renaming and closing never read it into the file,
// set it aside, write over it or delete it; this document keeps a copy of its
// own. Let go, the copy is put back at the next opening.
TEST_F(AutosaveTest, ACopyWhoseLockIsHeldIsNeverTaken)
{
    const QByteArray foreign = ForeignCopy(QStringLiteral("работа другой программы"));
    ASSERT_TRUE(testenv::WriteFileBytes(CopyPath(), foreign));
    ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
    const QString renamedFile = folder + QStringLiteral("Новый договор.adf");
    {
        OtherProgram holder(0, path, CopyPath());
        ASSERT_EQ(holder.Opened(), 0) << "the lock is held";
        MessageRecorder messages;
        CTervikDoc doc;
        OpenAndChange(doc, QStringLiteral("моя работа"));
        EXPECT_EQ(testenv::ReadFileBytes(path), original);
        EXPECT_TRUE(doc.AutoSave());
        EXPECT_EQ(doc.AutoSaveCopyPath(), CopyPath() + QStringLiteral("~2"));
        EXPECT_EQ(AnswerIn(CopyPath() + QStringLiteral("~2")), QStringLiteral("моя работа"));
        // «Сохранить»: the file, then this document's copy goes.
        ASSERT_TRUE(doc.SaveFile(doc.filePath));
        doc.DeleteAutoSaveCopy();
        EXPECT_FALSE(QFileInfo::exists(CopyPath() + QStringLiteral("~2")));
        // The library renames the open template.
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("ещё работа");
        ASSERT_TRUE(QFile::copy(path, renamedFile));
        ASSERT_TRUE(doc.RenameAutoSaveCopy(QStringLiteral("Новый договор")));
        EXPECT_EQ(AnswerIn(folder + QStringLiteral("~@Новый договор.adf")), QStringLiteral("ещё работа"));
        doc.SetPathName(renamedFile, false);
        doc.filePath = renamedFile;
        EXPECT_EQ(doc.AutoSaveCopyPath(), folder + QStringLiteral("~@Новый договор.adf"));
        EXPECT_TRUE(doc.OnCloseDocument());
        EXPECT_EQ(AnswerIn(renamedFile), QStringLiteral("ещё работа"));

        // A document that never took a copy deletes none of another's.
        CTervikDoc unopened;
        unopened.SetPathName(path, false);
        unopened.DeleteAutoSaveCopy();
        EXPECT_EQ(testenv::ReadFileBytes(CopyPath()), foreign);
        EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*копия автосохранения*")}, QDir::Files), QStringList());
    }
    // Let go (its program ended): the copy is the next opening's.
    ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
    MessageRecorder messages;
    CTervikDoc doc;
    ASSERT_TRUE(doc.SerializeFile(path, 1, false));
    EXPECT_EQ(AnswerIn(path), QStringLiteral("работа другой программы"));
    EXPECT_EQ(doc.AutoSaveCopyPath(), CopyPath());
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
}

// A program that ended abnormally left its copy, and another program wrote
// the file after it (its save, or its own copy put back after a crash of
// both): the copy is older than the file, yet its work is in no file. At its
// program's next opening the work is set aside and the user told where it
// lies; the other program's file is opened as it is. An older copy that is
// the file's bytes holds nothing and is taken over without a word.
TEST_F(AutosaveTest, CrashedWorkOlderThanAnotherProgramsSaveIsSetAside)
{
    struct Case {
        const char* what;
        ProgramId program;
        const char* prefix;
        bool sameAsFile;
    };
    const Case cases[] = {
        {"program A's copy, the file saved by another program A since", ProgramId::A, "~@", false},
        {"program B's copy, the file written by program A since", ProgramId::B, "~$", false},
        {"a copy that is the file's bytes", ProgramId::A, "~@", true},
    };
    const QString aside = folder + QStringLiteral("Договор (несохранённая копия автосохранения).adf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentProgram(c.program);
        g_dataFolders.program = c.program;
        QFile::remove(aside);
        // The file as the other program wrote it, after the crashed one's copy.
        const QByteArray saved = ForeignCopy(QStringLiteral("сохранено другой программой"));
        ASSERT_TRUE(testenv::WriteFileBytes(path, saved));
        const QByteArray crashed = c.sameAsFile ? saved : ForeignCopy(QStringLiteral("работа до сбоя"));
        ASSERT_TRUE(testenv::WriteFileBytes(CopyPath(c.prefix), crashed));
        ASSERT_TRUE(SetModified(CopyPath(c.prefix), QDateTime::currentDateTime().addSecs(-120)));
        ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-60)));

        MessageRecorder messages;
        CTervikDoc doc;
        ASSERT_TRUE(doc.SerializeFile(path, 1, false));
        EXPECT_EQ(testenv::ReadFileBytes(path), saved);
        EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[0].header.text2,
                  QStringLiteral("сохранено другой программой"));
        if (c.sameAsFile) {
            EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
            EXPECT_FALSE(QFileInfo::exists(aside));
        } else {
            EXPECT_EQ(testenv::ReadFileBytes(aside), crashed);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts()[0].contains(QDir::toNativeSeparators(aside))
                        || messages.Texts()[0].contains(aside))
                << messages.Texts()[0].toStdString();
            EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("Файл открывается в прежнем виде")));
        }
        // The document's own copy takes the freed place; the work set aside stays.
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("новая работа");
        doc.m_bEditBufferChanged = 1;
        EXPECT_TRUE(doc.AutoSave());
        EXPECT_EQ(doc.AutoSaveCopyPath(), CopyPath(c.prefix));
        EXPECT_TRUE(doc.OnCloseDocument());
        EXPECT_FALSE(QFileInfo::exists(CopyPath(c.prefix)));
        if (!c.sameAsFile) {
            EXPECT_EQ(testenv::ReadFileBytes(aside), crashed);
        }
        EXPECT_EQ(messages.Texts().size(), c.sameAsFile ? 0 : 1);
    }
}

// Two programs have the template open; the second saves it (Ctrl+S) while
// the first works on, and the first ends abnormally after an autosave, before
// or after that save. The first's copy was made on the file as it read it, so
// it never goes back over the other program's save at the next opening: the
// save opens as it is, the first's work is kept as the unsaved copy, and the
// user is told where. Without another save the work comes back as before.
// What the file holds decides, not its time and size: a save that leaves
// both as they were (a file system with coarse times, two saves in one
// tick) is another program's save all the same.
TEST_F(AutosaveTest, CrashCopyMadeBeforeAnotherProgramsSaveNeverReplacesIt)
{
    const struct Case {
        const char* what;
        const char* first; // the first program's steps, one command each
        const char* other; // the second's, after the first's
        const char* then;  // the first's after the second's, before it ends
        int saved;         // the step of the second whose work the file holds (-1: none)
        int kept;          // the first's last step, in the copy set aside or put back
        bool sameTime;     // the second's save leaves the file's time and size as they were
    } cases[] = {
        {"the other saves, then the first autosaves", "", "s", "a", 0, 0, false},
        {"the first autosaves, the other saves, the first autosaves again", "a", "s", "a", 0, 1, false},
        {"the first autosaves, then the other saves", "a", "s", "", 0, 0, false},
        {"nobody else saves", "aa", "", "", -1, 1, false},
        {"the other saves leaving time and size, then the first autosaves", "", "s", "a", 0, 0, true},
        {"the first autosaves, the other saves leaving time and size, the first autosaves again", "a", "s", "a",
         0, 1, true},
        {"the first autosaves, then the other saves leaving time and size", "a", "s", "", 0, 0, true},
    };
    const QString aside = folder + QStringLiteral("Договор (несохранённая копия автосохранения).adf");
    // The file as both read it holds an answer as long as the second's
    // save, so that the save can leave its size as it was.
    const QByteArray read = ForeignCopy(OtherProgram::Work(9, 9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testenv::WriteFileBytes(path, c.sameTime ? read : original));
        QFile::remove(aside);
        // The file was written an hour ago. When the first autosaves after
        // the second's save, that save stands a minute ago, so that the
        // autosave is newer than it whatever the clock's resolution; or it
        // keeps the time the file had, to the nanosecond.
        ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        {
            OtherProgram first(1, path), other(2, path);
            ASSERT_EQ(first.Opened(), 0);
            ASSERT_EQ(other.Opened(), 0);
            for (const char* step = c.first; *step; ++step)
                ASSERT_EQ(first.Do(*step), 0);
            for (const char* step = c.other; *step; ++step) {
                ASSERT_EQ(other.Do(*step), 0);
                if (c.sameTime) {
                    const struct timespec times[2] = {before.st_atim, before.st_mtim};
                    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
                    struct stat after {};
                    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
                    ASSERT_EQ(after.st_size, before.st_size);
                    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
                    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
                    ASSERT_NE(testenv::ReadFileBytes(path), read);
                } else if (*c.then) {
                    ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-60)));
                }
            }
            for (const char* step = c.then; *step; ++step)
                ASSERT_EQ(first.Do(*step), 0);
            EXPECT_EQ(first.Do('x'), -1);
            first.End();
            EXPECT_EQ(other.Do('c'), 0);
        }
        MessageRecorder messages;
        CTervikDoc reopened;
        ASSERT_TRUE(reopened.SerializeFile(path, 1, false));
        const QString firstsWork = OtherProgram::Work(1, c.kept);
        if (c.saved >= 0) {
            EXPECT_EQ(AnswerIn(path), OtherProgram::Work(2, c.saved));
            EXPECT_EQ(AnswerIn(aside), firstsWork);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts()[0].contains(aside)) << messages.Texts()[0].toStdString();
            EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("Файл открывается в прежнем виде")));
        } else {
            EXPECT_EQ(AnswerIn(path), firstsWork);
            EXPECT_FALSE(QFileInfo::exists(aside));
            EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
        }
        EXPECT_EQ(reopened.body.dialogTree.sections[0].paragraphs[0].header.text2, AnswerIn(path));
        EXPECT_TRUE(reopened.OnCloseDocument());
        for (const QString& copy : AutoSaveCopiesOf(path))
            EXPECT_FALSE(QFileInfo::exists(copy)) << copy.toStdString();
    }
}

// A crash copy carries a record of the file its work was made on, so that the
// next opening decides by what the files hold: the copy goes back over the
// file only while the file still holds what the copy's work was made on, and
// is set aside (and said where) once another program saved the file, even
// when that save left the file's time and size as they were, or when the
// copy's time says otherwise. A copy without a usable record (made by an
// earlier build, its record damaged or of other bytes) is judged by its time.
TEST_F(AutosaveTest, CrashCopyIsJudgedByItsRecordAndWithoutOneByItsTime)
{
    enum class Record { Written, None, OfOtherBytes, Damaged };
    const struct Case {
        const char* what;
        Record record;
        bool otherSaved;  // another program saved the file after the copy, leaving its time and size
        bool copyOlder;   // the copy's time is before the file's
        bool putBack;     // else set aside
    } cases[] = {
        {"its record: the file as read, the copy dated before the file", Record::Written, false, true, true},
        {"its record: another save since that kept time and size", Record::Written, true, false, false},
        {"its record: another save since, the copy dated before it", Record::Written, true, true, false},
        {"an earlier build's copy, newer than the file", Record::None, false, false, true},
        {"an earlier build's copy, older than another save", Record::None, true, true, false},
        {"a record of other bytes of the copy, the copy newer", Record::OfOtherBytes, false, false, true},
        {"a damaged record, the copy older than another save", Record::Damaged, true, true, false},
    };
    const QString aside = folder + QStringLiteral("Договор (несохранённая копия автосохранения).adf");
    const QString record = CopyPath() + QStringLiteral(".base");
    const QByteArray read = ForeignCopy(OtherProgram::Work(9, 9));
    const QByteArray othersSave = ForeignCopy(OtherProgram::Work(2, 0));
    ASSERT_EQ(read.size(), othersSave.size());
    const QString crashed = QStringLiteral("работа до сбоя");
    const QByteArray damaged("\x01\x02 damaged");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(aside);
        ASSERT_TRUE(testenv::WriteFileBytes(path, read));
        const QDateTime fileTime = QDateTime::currentDateTime().addSecs(-3600);
        ASSERT_TRUE(SetModified(path, fileTime));
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        {
            CTervikDoc doc;
            OpenAndChange(doc, QStringLiteral("прежняя работа"));
            ASSERT_TRUE(doc.AutoSave());
            const QByteArray earlierRecord = testenv::ReadFileBytes(record);
            ASSERT_FALSE(earlierRecord.isEmpty());
            doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = crashed;
            ASSERT_TRUE(doc.AutoSave());
            // The program ends without closing the document.
            switch (c.record) {
            case Record::Written: break;
            case Record::None: ASSERT_TRUE(QFile::remove(record)); break;
            case Record::OfOtherBytes: ASSERT_TRUE(testenv::WriteFileBytes(record, earlierRecord)); break;
            case Record::Damaged: ASSERT_TRUE(testenv::WriteFileBytes(record, damaged)); break;
            }
        }
        const QByteArray copyBytes = testenv::ReadFileBytes(CopyPath());
        if (c.otherSaved) {
            ASSERT_TRUE(testenv::WriteFileBytes(path, othersSave));
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        }
        ASSERT_TRUE(SetModified(CopyPath(), c.copyOlder ? fileTime.addSecs(-60) : QDateTime::currentDateTime()));

        MessageRecorder messages;
        CTervikDoc reopened;
        ASSERT_TRUE(reopened.SerializeFile(path, 1, false));
        const QString fileHolds = c.putBack ? crashed : OtherProgram::Work(c.otherSaved ? 2 : 9, c.otherSaved ? 0 : 9);
        EXPECT_EQ(AnswerIn(path), fileHolds);
        EXPECT_EQ(reopened.body.dialogTree.sections[0].paragraphs[0].header.text2, fileHolds);
        if (c.putBack) {
            EXPECT_FALSE(QFileInfo::exists(aside));
            EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
        } else {
            EXPECT_EQ(testenv::ReadFileBytes(aside), copyBytes);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts()[0].contains(aside)) << messages.Texts()[0].toStdString();
            EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("Файл открывается в прежнем виде")));
        }
        EXPECT_TRUE(reopened.OnCloseDocument());
        EXPECT_FALSE(QFileInfo::exists(CopyPath()));
        // The record goes with its copy; what is no record is never removed.
        if (c.record == Record::Damaged)
            EXPECT_EQ(testenv::ReadFileBytes(record), damaged);
        else
            EXPECT_FALSE(QFileInfo::exists(record));
        if (!c.putBack) {
            EXPECT_EQ(testenv::ReadFileBytes(aside), copyBytes);
        }
    }
}

// The template removed, renamed away or replaced by another file under an
// open document: the document's autosave keeps its work, and after a crash
// the next opening puts the work back where no file stands, or sets it aside
// and says where when another file (even one of the same time and size)
// stands in the template's place.
TEST_F(AutosaveTest, TemplateGoneOrReplacedUnderAnOpenDocumentLosesNoWork)
{
    enum class What { Removed, RenamedAway, Replaced };
    const struct Case {
        const char* what;
        What happens;
    } cases[] = {
        {"removed", What::Removed},
        {"renamed away", What::RenamedAway},
        {"replaced by another file of the same time and size", What::Replaced},
    };
    const QString aside = folder + QStringLiteral("Договор (несохранённая копия автосохранения).adf");
    const QString away = folder + QStringLiteral("Договор старый.adf");
    const QByteArray read = ForeignCopy(OtherProgram::Work(9, 9));
    const QByteArray replacement = ForeignCopy(OtherProgram::Work(2, 0));
    ASSERT_EQ(read.size(), replacement.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(aside);
        QFile::remove(away);
        ASSERT_TRUE(testenv::WriteFileBytes(path, read));
        ASSERT_TRUE(SetModified(path, QDateTime::currentDateTime().addSecs(-3600)));
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        {
            CTervikDoc doc;
            OpenAndChange(doc, QStringLiteral("прежняя работа"));
            ASSERT_TRUE(doc.AutoSave());
            switch (c.happens) {
            case What::Removed: ASSERT_TRUE(QFile::remove(path)); break;
            case What::RenamedAway: ASSERT_TRUE(QFile::rename(path, away)); break;
            case What::Replaced: {
                ASSERT_TRUE(QFile::rename(path, away));
                ASSERT_TRUE(testenv::WriteFileBytes(path, replacement));
                const struct timespec times[2] = {before.st_atim, before.st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
                break;
            }
            }
            doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("работа до сбоя");
            MessageRecorder quiet;
            ASSERT_TRUE(doc.AutoSave());
            EXPECT_TRUE(quiet.Texts().isEmpty()) << quiet.Texts().join('|').toStdString();
            // The program ends without closing the document.
        }
        if (c.happens != What::Replaced) {
            EXPECT_FALSE(QFileInfo::exists(path));
        }
        const QByteArray copyBytes = testenv::ReadFileBytes(CopyPath());
        MessageRecorder messages;
        CTervikDoc reopened;
        ASSERT_TRUE(reopened.SerializeFile(path, 1, false));
        if (c.happens == What::Replaced) {
            EXPECT_EQ(testenv::ReadFileBytes(path), replacement);
            EXPECT_EQ(testenv::ReadFileBytes(aside), copyBytes);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts()[0].contains(aside)) << messages.Texts()[0].toStdString();
        } else {
            EXPECT_EQ(AnswerIn(path), QStringLiteral("работа до сбоя"));
            EXPECT_FALSE(QFileInfo::exists(aside));
            EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
        }
        if (c.happens != What::Removed) {
            EXPECT_EQ(testenv::ReadFileBytes(away), read);
        }
        EXPECT_TRUE(reopened.OnCloseDocument());
    }
}

// One user's crash copy, with its record, is put back when another user of
// the office opens the template, though the copy's time says it is not newer:
// the template was touched with the same bytes since, or a coarse clock gave
// both one time. Only a file's owner may set its time, so the other user
// could never date the copy after the file: the record decides, not the
// times. The work is in the template, the template stays the file its owner
// made, nothing is said, and the other user's autosave and close keep it.
TEST_F(AutosaveTest, AnotherUsersCrashCopyIsPutBackWhateverItsTime)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "two user ids need root";
    }
    enum class Time { FileTouched, OneTick };
    const struct Case {
        const char* what;
        Time time;
    } cases[] = {
        {"the template touched with the same bytes after the crash", Time::FileTouched},
        {"a coarse clock gives the copy the template's time", Time::OneTick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString office = testenv::MakeOfficeFolder(QStringLiteral("office-record"));
        const QString shared = office + QStringLiteral("Договор.adf");
        ASSERT_TRUE(QFile::copy(path, shared));
        const QByteArray name = QFile::encodeName(shared);
        ASSERT_EQ(chown(name.constData(), uid_t(testenv::kOfficeUsers[2]), gid_t(testenv::kOfficeGroup)), 0);
        ASSERT_EQ(chmod(name.constData(), 0664), 0);
        ASSERT_TRUE(testenv::SetAcl(shared, QStringLiteral("u:40009:r--")));
        ASSERT_TRUE(SetModified(shared, QDateTime::currentDateTime().addSecs(-3600)));
        const QString copy = office + QStringLiteral("~@Договор.adf");
        const QByteArray aclBefore = testenv::AclOf(shared);
        ASSERT_FALSE(aclBefore.isEmpty());
        // The template stays the file its owner made: the same inode, owner,
        // group, mode and ACL.
        const auto keptAsMade = [&name, &shared, &aclBefore](const struct stat& made, const char* when) {
            SCOPED_TRACE(when);
            struct stat now {};
            ASSERT_EQ(::stat(name.constData(), &now), 0);
            EXPECT_EQ(now.st_ino, made.st_ino);
            EXPECT_EQ(now.st_uid, made.st_uid);
            EXPECT_EQ(now.st_gid, made.st_gid);
            EXPECT_EQ(now.st_mode, made.st_mode);
            EXPECT_EQ(testenv::AclOf(shared), aclBefore);
        };
        {
            OtherProgram first(1, shared, QString(), 0, 022);
            ASSERT_EQ(first.Opened(), 0);
            ASSERT_EQ(first.Do('a'), 0);
            EXPECT_EQ(first.Do('x'), -1); // ends abnormally
        }
        ASSERT_TRUE(QFileInfo::exists(copy + QStringLiteral(".base")));
        const QString crashed = OtherProgram::Work(1, 0);
        ASSERT_EQ(AnswerIn(copy), crashed);
        switch (c.time) {
        case Time::FileTouched:
            ASSERT_TRUE(SetModified(shared, QDateTime::currentDateTime().addSecs(60)));
            break;
        case Time::OneTick: {
            struct stat file {};
            ASSERT_EQ(::stat(name.constData(), &file), 0);
            const struct timespec times[2] = {file.st_atim, file.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
            break;
        }
        }
        struct stat before {};
        ASSERT_EQ(::stat(name.constData(), &before), 0);

        OtherProgram second(2, shared, QString(), 1, 022);
        EXPECT_EQ(second.Opened(), 0) << "put back without a word";
        EXPECT_EQ(AnswerIn(shared), crashed);
        keptAsMade(before, "after the put-back");
        // The second user's work goes on from there; its autosave writes
        // over nothing that is in no other file.
        EXPECT_EQ(second.Do('a'), 0);
        EXPECT_EQ(AnswerIn(shared), crashed);
        EXPECT_EQ(second.Do('c'), 0);
        EXPECT_EQ(AnswerIn(shared), OtherProgram::Work(2, 0));
        keptAsMade(before, "after the second user's save");
        EXPECT_EQ(QDir(office).entryList({QStringLiteral("*копия автосохранения*")}, QDir::Files), QStringList());
    }
}

// Two programs open one template at once after two crashes, each of which
// left a copy of an earlier build's kind (no record): «работа 1» and
// «работа 2». Whatever the order in which the two take the copies, each
// work ends in a file (the template, a copy or a copy set aside): a copy is
// taken back by one program only, under its lock, and the program reads the
// very bytes it put back, never the file again after another program wrote
// it. The programs then end abnormally or close their unchanged documents.
TEST_F(AutosaveTest, TwoProgramsTakingBackCopiesAtOnceLoseNoWork)
{
    const QString second = CopyPath() + QStringLiteral("~2");
    const QByteArray work1 = ForeignCopy(QStringLiteral("работа 1"));
    const QByteArray work2 = ForeignCopy(QStringLiteral("работа 2"));
    ASSERT_FALSE(work1.isEmpty());
    QDir(folder + QStringLiteral("другая")).removeRecursively();
    // Opens the template when told, answers with the work it holds, then
    // ends abnormally or closes the document.
    struct Opener {
        pid_t pid = -1;
        int go = -1;
        int done = -1;
    };
    auto start = [this](bool closes) {
        Opener o;
        int toChild[2], toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0)
            return o;
        o.pid = fork();
        if (o.pid == 0) {
            close(toChild[1]);
            close(toParent[0]);
            char go = 0;
            if (read(toChild[0], &go, 1) != 1)
                testenv::EndChild(1);
            MessageRecorder messages;
            CTervikDoc doc;
            QByteArray held = "E";
            if (doc.SerializeFile(path, 1, false))
                held = doc.body.dialogTree.sections[0].paragraphs[0].header.text2.toUtf8();
            if (closes && !doc.OnCloseDocument())
                held = "E";
            (void)!write(toParent[1], held.constData(), size_t(held.size()));
            testenv::EndChild(0);
        }
        close(toChild[0]);
        close(toParent[1]);
        o.go = toChild[1];
        o.done = toParent[0];
        return o;
    };
    auto finish = [](Opener& o) {
        QByteArray held;
        char buffer[256];
        ssize_t n = 0;
        while ((n = read(o.done, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                held.append(buffer, n);
        close(o.done);
        close(o.go);
        int status = 0;
        while (waitpid(o.pid, &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return QString::fromUtf8(held);
    };
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        const bool closes = trial % 2 == 1;
        for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (entry != QStringLiteral("Договор.adf") && !CSharedFileLock::IsLockFileName(entry))
                QFile::remove(folder + entry);
        ASSERT_TRUE(testenv::WriteFileBytes(path, original));
        ASSERT_TRUE(SetModified(path, hourAgo));
        ASSERT_TRUE(testenv::WriteFileBytes(CopyPath(), work1));
        ASSERT_TRUE(testenv::WriteFileBytes(second, work2));
        // Which copy is newer changes from trial to trial.
        ASSERT_TRUE(SetModified(CopyPath(), hourAgo.addSecs(trial % 4 < 2 ? 60 : 120)));
        ASSERT_TRUE(SetModified(second, hourAgo.addSecs(trial % 4 < 2 ? 120 : 60)));
        Opener a = start(closes), b = start(closes);
        ASSERT_GT(a.pid, 0);
        ASSERT_GT(b.pid, 0);
        (void)!write(a.go, "g", 1);
        (void)!write(b.go, "g", 1);
        const QString heldA = finish(a), heldB = finish(b);
        EXPECT_NE(heldA, QStringLiteral("E"));
        EXPECT_NE(heldB, QStringLiteral("E"));
        QStringList kept;
        for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (entry.endsWith(QStringLiteral(".adf")) || entry.contains(QStringLiteral(".adf~")))
                kept << AnswerIn(folder + entry);
        for (const char* work : {"работа 1", "работа 2"})
            ASSERT_TRUE(kept.contains(QString::fromUtf8(work)))
                << work << " is in no file; files hold " << kept.join(u'|').toStdString() << "; the programs held "
                << heldA.toStdString() << " and " << heldB.toStdString();
    }
}

// At start-up a program finds its crash copies that hold work: in the
// libraries and below them, and beside the recent files; not a copy that
// holds what its template holds, not one a running program holds, not the
// other program's. One message names each template and where its work lies.
TEST_F(AutosaveTest, StartUpFindsTheCrashCopiesThatHoldWork)
{
    const QString library = testenv::MakeTempFolder(QStringLiteral("library"));
    const QString recent = testenv::MakeTempFolder(QStringLiteral("recent"));
    const QString deep = library + QStringLiteral("Договоры/Аренда/");
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir().mkpath(recent + QStringLiteral("вложенная")));
    const QByteArray work = ForeignCopy(QStringLiteral("работа до сбоя"));
    auto lay = [&](const QString& folder, const QString& name, const QString& copyName, bool withWork) {
        ASSERT_TRUE(testenv::WriteFileBytes(folder + name, original));
        ASSERT_TRUE(testenv::WriteFileBytes(folder + copyName, withWork ? work : original));
    };
    lay(deep, QStringLiteral("Аренда.adf"), QStringLiteral("~@Аренда.adf"), true);
    lay(library, QStringLiteral("Без работы.adf"), QStringLiteral("~@Без работы.adf"), false);
    lay(library, QStringLiteral("Вторая.adf"), QStringLiteral("~@Вторая.adf~2"), true);
    lay(library, QStringLiteral("Занятая.adf"), QStringLiteral("~@Занятая.adf"), true);
    lay(library, QStringLiteral("Программы Б.adf"), QStringLiteral("~$Программы Б.adf"), true);
    ASSERT_TRUE(testenv::WriteFileBytes(library + QStringLiteral("~@Удаленный.adf"), work));
    lay(recent, QStringLiteral("Последний.adf"), QStringLiteral("~@Последний.adf"), true);
    lay(recent + QStringLiteral("вложенная/"), QStringLiteral("Глубже.adf"), QStringLiteral("~@Глубже.adf"), true);
    const CSharedFileLock running(library + QStringLiteral("~@Занятая.adf"), 0);
    ASSERT_TRUE(running.IsHeld());

    QStringList found;
    const std::vector<CrashCopy> copies = FindCrashCopies({library}, {recent, library});
    for (const CrashCopy& c : copies)
        found << QFileInfo(c.copy).fileName() + QStringLiteral(" > ") + QFileInfo(c.filePath).fileName();
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("~@Аренда.adf > Аренда.adf"), QStringLiteral("~@Вторая.adf~2 > Вторая.adf"),
                                  QStringLiteral("~@Последний.adf > Последний.adf"),
                                  QStringLiteral("~@Удаленный.adf > Удаленный.adf")}))
        << found.join(u'|').toStdString();

    const QString notice = CrashCopiesNotice(copies);
    for (const CrashCopy& c : copies) {
        EXPECT_TRUE(notice.contains(c.copy)) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("«") + QFileInfo(c.filePath).completeBaseName() + QStringLiteral("»")))
            << notice.toStdString();
    }
    EXPECT_TRUE(notice.contains(QStringLiteral("«Удаленный» (шаблона больше нет, откройте саму копию): копия \"")
                                + library + QStringLiteral("~@Удаленный.adf\"")))
        << notice.toStdString();
    EXPECT_TRUE(CrashCopiesNotice({}).isEmpty());

    // A copy with its record is judged by it: one whose work the template
    // holds already is no crash copy.
    QDir(library).removeRecursively();
    QDir(recent).removeRecursively();
    {
        CTervikDoc doc;
        OpenAndChange(doc, QStringLiteral("работа до сбоя"));
        ASSERT_TRUE(doc.AutoSave());
    }
    EXPECT_EQ(FindCrashCopies({}, {folder}).size(), 1u);
    ASSERT_TRUE(QFile::copy(CopyPath(), path + QStringLiteral(".new")));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".new"), path));
    EXPECT_EQ(FindCrashCopies({}, {folder}).size(), 0u);
}

// A template that another user's program writes in place (another user's
// file shared through the group) is opened whole: an opening while the write
// goes on waits for it and reads the new bytes, never the half written file;
// a write in place that a crash cut off is taken back from its kept copy
// before the template is read, and the template keeps its inode.
TEST_F(AutosaveTest, ATemplateWrittenInPlaceIsOpenedWhole)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "two user ids need root";
    }
    const QByteArray newer = ForeignCopy(QStringLiteral("сохранено другим пользователем"));
    ASSERT_FALSE(newer.isEmpty());
    const QString originalAnswer = AnswerIn(path);
    for (const bool cutOff : {false, true}) {
        SCOPED_TRACE(cutOff ? "the writer is killed in the middle" : "the writer ends its write");
        const QString office = testenv::MakeOfficeFolder(QStringLiteral("office-inplace"));
        const QString shared = office + QStringLiteral("Договор.adf");
        ASSERT_TRUE(testenv::WriteFileBytes(shared, original));
        const QByteArray name = QFile::encodeName(shared);
        ASSERT_EQ(chown(name.constData(), uid_t(testenv::kOfficeUsers[0]), gid_t(testenv::kOfficeGroup)), 0);
        ASSERT_EQ(chmod(name.constData(), 0664), 0);
        struct stat made {};
        ASSERT_EQ(::stat(name.constData(), &made), 0);

        // Office user 1 (mask 022) writes the template in place as the
        // whole-file writer does: under the file's lock and its in-place
        // byte, the whole old file kept beside it first; it stops after
        // half the new bytes until it is let go (or is cut off there).
        int ready[2], go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            if (!testenv::BecomeOfficeUser(1, 022))
                _exit(3);
            const CSharedFileLock lock(shared);
            const CSharedFileLock inPlace(shared, CSharedFileLock::kWaitMs, CSharedFileLock::Kind::InPlace);
            QFile copy(KeptCopyOf(shared));
            QFile file(shared);
            const qsizetype half = newer.size() / 2;
            bool done = lock.IsHeld() && inPlace.IsHeld() && copy.open(QIODevice::WriteOnly)
                        && copy.write(original) == original.size() && copy.flush()
                        && file.open(QIODevice::ReadWrite) && file.resize(0)
                        && file.write(newer.left(half)) == half && file.flush();
            copy.close();
            (void)!write(ready[1], done ? "1" : "0", 1);
            if (cutOff)
                _exit(0); // no end of the write, no removal of the copy
            char c;
            (void)!read(go[0], &c, 1);
            done = done && file.write(newer.mid(half)) == newer.size() - half && file.flush();
            file.close();
            done = done && QFile::remove(KeptCopyOf(shared));
            _exit(done ? 0 : 1);
        }
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        ASSERT_EQ(c, '1');
        int status = 0;
        if (cutOff) {
            ASSERT_EQ(waitpid(writer, &status, 0), writer);
            ASSERT_TRUE(QFileInfo::exists(KeptCopyOf(shared)));
            // Root opens it: the copy is put back before the template is read.
            MessageRecorder messages;
            CTervikDoc doc;
            ASSERT_TRUE(doc.SerializeFile(shared, 1, false)) << messages.Texts().join(u'|').toStdString();
            EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[0].header.text2, originalAnswer);
            EXPECT_EQ(messages.Texts(), QStringList());
            EXPECT_FALSE(QFileInfo::exists(KeptCopyOf(shared)));
            EXPECT_EQ(testenv::ReadFileBytes(shared), original);
            EXPECT_TRUE(doc.OnCloseDocument());
        } else {
            // Office user 2 reads the template while the write goes on; the
            // writer is let go once the reading waits on the folder's lock
            // file (it holds it open), or has read without waiting: it reads
            // the new bytes whole.
            int said[2];
            ASSERT_EQ(pipe(said), 0);
            const pid_t reader = fork();
            if (reader == 0) {
                close(said[0]);
                if (!testenv::BecomeOfficeUser(2, 022))
                    testenv::EndChild(3);
                (void)!write(said[1], "<", 1);
                QByteArray out;
                {
                    MessageRecorder messages;
                    CTervikDoc doc;
                    out = doc.LoadFile(shared) ? doc.body.dialogTree.sections[0].paragraphs[0].header.text2.toUtf8()
                                               : ("not opened: " + messages.Texts().join(u'|')).toUtf8();
                }
                (void)!write(said[1], out.constData(), size_t(out.size()));
                close(said[1]);
                testenv::EndChild(0);
            }
            close(said[1]);
            ASSERT_EQ(read(said[0], &c, 1), 1);
            ASSERT_EQ(c, '<');
            const QString lockFile = CSharedFileLock::LockPathOf(shared);
            const auto waitsOnTheLock = [reader, &lockFile] {
                const QDir fds(QStringLiteral("/proc/%1/fd").arg(reader));
                for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
                    if (fd.symLinkTarget() == lockFile)
                        return true;
                return false;
            };
            for (;;) {
                struct pollfd answered = {said[0], POLLIN, 0};
                if (::poll(&answered, 1, 5) != 0 || waitsOnTheLock())
                    break;
            }
            (void)!write(go[1], "x", 1);
            QByteArray answer;
            char buffer[4096];
            for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;)
                answer.append(buffer, n);
            close(said[0]);
            ASSERT_EQ(waitpid(reader, &status, 0), reader);
            ASSERT_EQ(waitpid(writer, &status, 0), writer);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
            EXPECT_EQ(QString::fromUtf8(answer), QStringLiteral("сохранено другим пользователем"));
            EXPECT_EQ(testenv::ReadFileBytes(shared), newer);
        }
        for (int* fds : {ready, go}) {
            close(fds[0]);
            close(fds[1]);
        }
        struct stat now {};
        ASSERT_EQ(::stat(name.constData(), &now), 0);
        EXPECT_EQ(now.st_ino, made.st_ino);
        EXPECT_EQ(now.st_uid, made.st_uid);
        EXPECT_EQ(now.st_mode, made.st_mode);
    }
}

// A save refused at the close names its real cause in the close's message:
// the file's own rights (an ACL that lets this user only read it, in a
// folder he may write), with its owner to ask; or the folder he may not
// write (with a file of his own he may write), with the folder's owner to
// ask. Neither is told as the other.
TEST_F(AutosaveTest, TheCloseAfterARefusedSaveNamesItsCause)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "two user ids need root";
    }
    enum class Cause { FileAcl, Folder };
    const struct Case {
        const char* what;
        Cause cause;
        const char* said;
        const char* notSaid;
    } cases[] = {
        {"the file's ACL lets him only read it", Cause::FileAcl, "нет права изменять его", "в папке"},
        {"the folder's ACL keeps him from making files", Cause::Folder,
         "нет права создавать, переименовывать и удалять файлы в папке", "нет права изменять его"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString office = testenv::MakeOfficeFolder(QStringLiteral("office-closehint"));
        const QString shared = office + QStringLiteral("Договор.adf");
        ASSERT_TRUE(testenv::WriteFileBytes(shared, original));
        const QByteArray name = QFile::encodeName(shared);
        const unsigned owner = c.cause == Cause::FileAcl ? testenv::kOfficeUsers[0] : testenv::kOfficeUsers[1];
        ASSERT_EQ(chown(name.constData(), uid_t(owner), gid_t(testenv::kOfficeGroup)), 0);
        ASSERT_EQ(chmod(name.constData(), 0664), 0);
        {
            const CSharedFileLock lock(shared); // the folder's lock file, made while it may be
            ASSERT_TRUE(lock.IsHeld());
        }
        if (c.cause == Cause::FileAcl)
            ASSERT_TRUE(testenv::SetAcl(shared, QStringLiteral("u:40002:r--")));
        else
            ASSERT_TRUE(testenv::SetAcl(office, QStringLiteral("u:40002:r-x")));
        const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
            MessageRecorder messages;
            QByteArray out;
            {
                CTervikDoc doc;
                if (!doc.SerializeFile(shared, 1, false))
                    return QByteArray("not opened");
                doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("изменено");
                doc.m_bEditBufferChanged = 1;
                out = doc.OnCloseDocument() ? "closed" : "open";
                for (const QString& text : messages.Texts())
                    if (text.contains(QStringLiteral("не сохранен")))
                        out += "\n" + text.toUtf8();
                messages.QueueReply(MsgReply::Ok);
                messages.QueueReply(MsgReply::Yes);
                doc.OnCloseDocument();
            }
            return out;
        });
        const QString out = QString::fromUtf8(run.out);
        EXPECT_TRUE(out.startsWith(QStringLiteral("open\nДокумент \"Договор.adf\" не сохранен"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.said))) << out.toStdString();
        EXPECT_FALSE(out.contains(QString::fromUtf8(c.notSaid))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("Попросите владельца"))) << out.toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(shared), original);
    }
}
