#pragma once
// Nobody renames, moves or removes a file he may not write: every step that
// renames, moves or removes a data file, run by office user 1 at Debian's
// default mask (022) on a file that office user 0 made, in four settings
// (testenv's office users; root only):
// - the file's ACL gives user 1 only "r--" (the group may write it);
// - the file is 0444;
// - the folder is "sticky" (the group may write the file, not rename or
//   remove another user's);
// - the file is the group's and the folder too: user 1 renames or removes it
//   (who may write keeps that right).
// A refusal names the file, its rights (the ACL's "+" shown) and its owner,
// and whom to ask; the file keeps its name, bytes, inode, owner, rights and
// ACL, nothing stands at the new name, and the files the step would rewrite
// (a library file that lists the item) keep their bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/officewriters.h"
#include "common/testenv.h"
#include "platform/notifier.h"
#include "platform/wholefile.h"

namespace officerenames {

// A step of a program that renames, moves or removes the file `file` of
// `folder` (its new name `renamedTo`, nullptr for a removal); `run` carries
// it out as the program does, in a process of office user 1, and returns
// true when it was done; what it tells the user goes to the messages
// (MessageRecorder) or into `told`, and so does every question it asks (a
// question, a name asked for), in the order they come. `prepare`, run as
// office user 0 once the file is there, makes what the step needs beside it
// (a library listing the item) and names the files a refused step must
// leave byte for byte. `asks`: the step asks the user something (whether
// to delete, the new name): a refusal comes before, the first thing told.
struct FileStep {
    const char* name;
    const char* file;
    const char* renamedTo;
    std::function<bool(const QString& folder, QStringList& told)> run;
    std::function<QStringList(const QString& folder)> prepare = {};
    bool asks = false;
};

enum class Setting { AclReadOnly, ReadOnlyFile, StickyFolder, GroupFile };

inline const char* SettingName(Setting setting)
{
    switch (setting) {
    case Setting::AclReadOnly:
        return "the file's ACL gives user 1 r--";
    case Setting::ReadOnlyFile:
        return "user 0's 0444 file";
    case Setting::StickyFolder:
        return "a sticky folder";
    case Setting::GroupFile:
        break;
    }
    return "the group's file in the group's folder";
}

inline void ExpectOnlyAWriterRenamesOrRemoves(const FileStep& step)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    for (const Setting setting :
         {Setting::AclReadOnly, Setting::ReadOnlyFile, Setting::StickyFolder, Setting::GroupFile}) {
        SCOPED_TRACE(std::string(step.name) + ", " + SettingName(setting));
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("office-renames"));
        const QString path = folder + QString::fromUtf8(step.file);
        const QString renamed = step.renamedTo ? folder + QString::fromUtf8(step.renamedTo) : QString();
        // User 0's file, made as the programs make one (the folder's group
        // and rights), and what the step needs beside it.
        const testenv::ChildRun made = testenv::RunAsOfficeUser(0, 022, [&] {
            if (!QFileInfo::exists(path) && !WriteFileWhole(path, QByteArray("user 0's file\n")))
                return QByteArray("not made");
            QStringList watched = step.prepare ? step.prepare(folder) : QStringList();
            return ("made\n" + watched.join(u'\n')).toUtf8();
        });
        ASSERT_EQ(made.code, 0) << made.err.toStdString();
        QStringList watched = QString::fromUtf8(made.out).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(watched.value(0), QStringLiteral("made"));
        watched.removeFirst();
        const QByteArray name = QFile::encodeName(path);
        switch (setting) {
        case Setting::AclReadOnly:
            ASSERT_TRUE(testenv::SetAcl(path, QStringLiteral("u:%1:r--").arg(testenv::kOfficeUsers[1])));
            break;
        case Setting::ReadOnlyFile:
            ASSERT_EQ(chmod(name.constData(), 0444), 0);
            break;
        case Setting::StickyFolder:
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 03775), 0);
            break;
        case Setting::GroupFile:
            break;
        }
        const officewriters::FileState before = officewriters::StateOf(path);
        ASSERT_EQ(before.owner, uid_t(testenv::kOfficeUsers[0]));
        QList<QByteArray> watchedBytes;
        for (const QString& file : watched)
            watchedBytes << testenv::ReadFileBytes(file);

        const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
            MessageRecorder messages;
            QStringList told;
            const bool done = step.run(folder, told);
            told = messages.Texts() + told;
            // Whether the refusal (naming the file) was the first thing told,
            // before any question.
            const bool refusalFirst = !told.isEmpty() && told.first().contains(QDir::toNativeSeparators(path));
            return QByteArray(done ? "done" : "refused") + '\n'
                   + (refusalFirst ? "the refusal first" : "not the refusal first") + '\n'
                   + told.join(u'\n').toUtf8();
        });
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString out = QString::fromUtf8(run.out);
        if (setting == Setting::GroupFile) {
            // Who may write the file keeps the right to rename or remove it.
            EXPECT_TRUE(out.startsWith(QStringLiteral("done\n"))) << out.toStdString();
            EXPECT_FALSE(QFileInfo::exists(path)) << out.toStdString();
            if (!renamed.isEmpty()) {
                const officewriters::FileState after = officewriters::StateOf(renamed);
                EXPECT_EQ(after.inode, before.inode);
                EXPECT_EQ(after.owner, before.owner);
                EXPECT_EQ(after.bytes, before.bytes);
            }
            continue;
        }
        EXPECT_TRUE(out.startsWith(QStringLiteral("refused\n"))) << out.toStdString();
        if (step.asks) {
            // Nothing is asked before the refusal.
            EXPECT_TRUE(out.startsWith(QStringLiteral("refused\nthe refusal first\n"))) << out.toStdString();
        }
        // The file, its rights and owner, and whom to ask.
        EXPECT_TRUE(out.contains(QDir::toNativeSeparators(path))) << out.toStdString();
        EXPECT_TRUE(out.contains(testenv::UserShown(testenv::kOfficeUsers[0]))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("Попросите"))) << out.toStdString();
        const char* rights = setting == Setting::AclReadOnly   ? "-rw-rw-r--+ "
                             : setting == Setting::ReadOnlyFile ? "-r--r--r-- "
                                                                : "\"sticky\"";
        EXPECT_TRUE(out.contains(QString::fromUtf8(rights))) << rights << " in " << out.toStdString();
        // Nothing changed.
        EXPECT_TRUE(officewriters::StateOf(path) == before) << "the file, its owner, rights or ACL changed";
        if (!renamed.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(renamed) || QFileInfo(renamed).isSymLink());
        }
        for (qsizetype i = 0; i < watched.size(); ++i)
            EXPECT_EQ(testenv::ReadFileBytes(watched[i]), watchedBytes[i]) << watched[i].toStdString();
    }
}

} // namespace officerenames
