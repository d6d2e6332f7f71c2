// A file's owner and rights as refusals name them: the "+" of an ACL is
// shown with what it means, so that a refusal whose cause is the ACL does not
// show rights that seem to allow the change; a link shows its file's.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <sys/stat.h>
#include <unistd.h>

#include "common/testenv.h"
#include "model/fileaccess.h"

namespace fileaccess_test {

QString U(const char* text) { return QString::fromUtf8(text); }

TEST(FileAccess, OwnerAndRightsShowTheAclMarkAndWhatItMeans)
{
    const QString folder = testenv::MakeTempFolder(U("owner-rights"));
    const QString plain = folder + U("Доверенность.adf");
    const QString shared = folder + U("Договор.adf");
    const QString link = folder + U("ссылка.adf");
    for (const QString& path : {plain, shared}) {
        ASSERT_TRUE(testenv::WriteFileBytes(path, "шаблон"));
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0664), 0);
    }
    ASSERT_EQ(chmod(QFile::encodeName(plain).constData(), 0644), 0);
    if (!testenv::SetAcl(shared, U("u:%1:r--").arg(testenv::kOfficeUsers[1])))
        GTEST_SKIP() << "no setfacl";
    ASSERT_TRUE(QFile::link(shared, link));
    const QString owner = U("владелец ") + testenv::UserShown(geteuid());
    const QString aclNote = U(", к ним добавлен список доступа ACL, его показывает команда getfacl");
    EXPECT_EQ(OwnerAndRights(plain), owner + U(", права rw-r--r--"));
    EXPECT_EQ(OwnerAndRights(shared), owner + U(", права rw-rw-r--+") + aclNote);
    EXPECT_EQ(OwnerAndRights(link), OwnerAndRights(shared));
}

// Who may change a database file: an office user may where the file and its
// folder (where the engine writes its journal) take changes; a file marked
// read-only refuses, with its rights; a file he may write in a folder he may
// not refuses for the folder; a server database is the server's to judge.
TEST(FileAccess, ADatabaseFileTakesNoChangeWhereTheFileOrItsFolderRefuses)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    const QString shared = testenv::MakeOfficeFolder(U("db-shared"));
    const QString closed = testenv::MakeSharedFolder(U("db-closed"));
    const struct Case {
        const char* name;
        QString path;
        mode_t mode;
        mode_t folderMode;
        QByteArray want; // "" may change, "file", "folder"
    } cases[] = {
        {"a shared file in a shared folder", shared + U("tables.mdb"), 0664, 02775, ""},
        {"a file marked read-only", shared + U("Реестр.mdb"), 0444, 02775, "file"},
        {"a file he may write in a folder he may not", closed + U("binder.mdb"), 0666, 0755, "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testenv::WriteFileBytes(c.path, "база"));
        ASSERT_EQ(chmod(QFile::encodeName(c.path).constData(), c.mode), 0);
        const QString folder = c.path.left(c.path.lastIndexOf(u'/'));
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const testenv::ChildRun run = testenv::RunAsOfficeUser(0, 022, [&] {
            bool ofFolder = false;
            const QString refusal = DatabaseFileChangeRefusal(c.path, &ofFolder);
            return refusal.isEmpty() ? QByteArray() : ofFolder ? QByteArray("folder") : QByteArray("file");
        });
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.want);
    }
    EXPECT_TRUE(DatabaseFileChangeRefusal(U("postgresql://server/tables")).isEmpty());
}

} // namespace fileaccess_test
