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

} // namespace fileaccess_test
