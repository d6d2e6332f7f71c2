// A library written by two programs at once: the merge of the other side's
// changes, two windows on one library, several processes adding to one
// library, and the files that are never written over.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "librarytestutil.h"
#include "library/libraryfile.h"
#include "library/librarytree.h"
#include "library/librarywindow.h"
#include "library/sharedlibrary.h"
#include "platform/notifier.h"

namespace sharedlib_test {

// A level written short: "label" per item (a folder "label/"), "=aux" when it
// has one, children in brackets.
QString Short(const std::vector<LibraryFileItem>& level)
{
    QStringList parts;
    for (const LibraryFileItem& item : level) {
        QString part = item.label;
        if (NormalizedLibraryImage(item.image) == LibraryImageFolder
            || NormalizedLibraryImage(item.image) == LibraryImageOpenFolder)
            part += QLatin1Char('/');
        if (!item.aux.isEmpty())
            part += QLatin1Char('=') + item.aux;
        if (!item.children.empty())
            part += QLatin1Char('[') + Short(item.children) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

// The same notation read back: items between blanks, "/" after a folder's
// label, "=aux", children in brackets.
void ParseLevel(const QString& text, qsizetype& at, std::vector<LibraryFileItem>& level)
{
    while (at < text.size() && text.at(at) != QLatin1Char(']')) {
        if (text.at(at) == QLatin1Char(' ')) {
            ++at;
            continue;
        }
        const qsizetype start = at;
        while (at < text.size() && !QStringLiteral(" []").contains(text.at(at)))
            ++at;
        QString token = text.mid(start, at - start);
        LibraryFileItem item;
        item.image = LibraryImageTemplate;
        const qsizetype eq = token.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            item.aux = token.mid(eq + 1);
            token.truncate(eq);
        }
        if (token.endsWith(QLatin1Char('/'))) {
            item.image = LibraryImageFolder;
            token.chop(1);
        }
        item.label = token;
        if (at < text.size() && text.at(at) == QLatin1Char('[')) {
            ++at;
            ParseLevel(text, at, item.children);
            ++at; // "]"
        }
        item.hasChildren = !item.children.empty();
        level.push_back(std::move(item));
    }
}

LibraryFile Parse(const char* text)
{
    LibraryFile file;
    qsizetype at = 0;
    ParseLevel(QString::fromUtf8(text), at, file.items);
    return file;
}

void CollectIds(const std::vector<LibraryFileItem>& level, QList<int32_t>& ids)
{
    for (const LibraryFileItem& item : level) {
        ids << item.id;
        CollectIds(item.children, ids);
    }
}


TEST(LibraryMerge, TheOtherSidesChangesAreTakenInAndThisSidesWin)
{
    const struct {
        const char* name;
        const char* base;
        const char* mine;
        const char* theirs;
        const char* merged;
    } cases[] = {
        {"both add", "А", "А Мой", "А Их", "А Их Мой"},
        {"they add first", "А", "А", "Их А", "Их А"},
        {"they add into a folder", "Д/[а]", "Д/[а] Мой", "Д/[а их]", "Д/[а их] Мой"},
        {"they add a folder with its content", "А", "А", "А Новая/[х у]", "А Новая/[х у]"},
        {"they remove what this side left alone", "А Б", "А Б Мой", "А", "А Мой"},
        {"they remove a folder this side added into", "Д/[а] Б", "Д/[а мой] Б", "Б", "Д/[а мой] Б"},
        {"this side removes", "А Б", "А", "А Б", "А"},
        {"this side removes a folder they added into", "Д/[а] Б", "Б", "Д/[а их] Б", "Д/[их] Б"},
        {"they rename", "А Б", "А Б Мой", "А Б2", "А Б2 Мой"},
        {"they move into a folder", "Д/ Б", "Д/ Б Мой", "Д/[Б]", "Д/[Б] Мой"},
        {"this side renames, they add", "А Б", "А Б1", "А Б В", "А В Б1"},
        {"equal labels are counted", "Д", "Д", "Д Д", "Д Д"},
        {"a folder and a template of one label are two items", "", "Х/", "Х", "Х Х/"},
        {"both add the same folder", "", "Н/[мой]", "Н/[их]", "Н/[их мой]"},
        {"their text where this side kept it", "А=1", "А=1", "А=2", "А=2"},
        {"this side's text wins", "А=1", "А=3", "А=2", "А=3"},
        {"they change a text this side removed", "А=1 Б", "Б", "А=2 Б", "Б"},
        {"texts and additions inside a folder", "Д/[а=1]", "Д/[а=1 мой]", "Д/[а=2]", "Д/[а=2 мой]"},
        // A folder renamed or moved on one side, its content changed on the other.
        {"this side renames a folder they add into", "Д/[а]", "Д2/[а]", "Д/[а их]", "Д2/[а их]"},
        {"they rename a folder this side adds into", "Д/[а]", "Д/[а мой]", "Д2/[а]", "Д2/[а мой]"},
        {"this side renames a folder they remove from", "Д/[а б]", "Д2/[а б]", "Д/[б]", "Д2/[б]"},
        {"they rename a folder this side removes from", "Д/[а б]", "Д/[б]", "Д2/[а б]", "Д2/[б]"},
        {"this side renames a folder they rename a template in", "Д/[а б]", "Д2/[а б]", "Д/[а1 б]", "Д2/[а1 б]"},
        {"they rename a folder this side renames a template in", "Д/[а б]", "Д/[а б1]", "Д2/[а б]", "Д2/[а б1]"},
        {"both rename a folder, this side's label wins", "Д/[а]", "Д2/[а]", "Д3/[а их]", "Д2/[а их]"},
        // An empty folder renamed is known by nothing but its place: a removal
        // and an addition, and what one side added into it stays in it.
        {"this side renames an empty folder they add into", "А Д/ Б", "А Д2/ Б", "А Д/[их] Б", "А Д/[их] Д2/ Б"},
        {"they rename an empty folder this side adds into", "А Д/ Б", "А Д/[мой] Б", "А Д2/ Б", "А Д2/ Д/[мой] Б"},
        // A folder removed and another added in its place while this side
        // changed the removed one: both stay, each with its own templates.
        {"they replace a folder this side adds into", "А Штраф/[ш] Б", "А Штраф/[ш мой] Б", "А Пеня/[п] Б",
         "А Пеня/[п] Штраф/[ш мой] Б"},
        {"they replace an empty folder this side adds into", "Штраф/", "Штраф/[мой]", "Пеня/", "Пеня/ Штраф/[мой]"},
        {"this side replaces a folder they add into", "А Штраф/[ш] Б", "А Пеня/[п] Б", "А Штраф/[ш их] Б",
         "А Штраф/[их] Пеня/[п] Б"},
        {"this side renames the outer of nested folders", "В/[Д/[а]] Б", "В2/[Д/[а]] Б", "В/[Д/[а их]] Б",
         "В2/[Д/[а их]] Б"},
        {"this side renames the inner of nested folders", "В/[Д/[а]]", "В/[Д2/[а]]", "В/[Д/[а их] их2]",
         "В/[Д2/[а их] их2]"},
        {"they rename both nested folders", "В/[Д/[а]]", "В/[Д/[а мой]]", "В2/[Д2/[а]]", "В2/[Д2/[а мой]]"},
        {"this side renames a folder holding only a folder", "В/[Д/[а]]", "В2/[Д/[а]]", "В/[Д/[а] Н/[их]]",
         "В2/[Д/[а] Н/[их]]"},
        {"this side moves a folder they add into", "Д/[а] А/", "А/[Д/[а]]", "Д/[а их] А/", "А/[Д/[а их]]"},
        {"they move a folder this side adds into", "Д/[а] А/", "Д/[а мой] А/", "А/[Д/[а]]", "А/[Д/[а мой]]"},
        {"this side moves and renames a folder they add into", "Д/[а] А/", "А/[Д2/[а]]", "Д/[а их] А/",
         "А/[Д2/[а их]]"},
        {"they move a folder out of a folder this side renames", "А/[Д/[а]]", "А2/[Д/[а]]", "А/ Д/[а]",
         "А2/ Д/[а]"},
        {"both move one folder, this side's place wins", "Д/[а] А/ Б/", "А/[Д/[а]] Б/", "А/ Б/[Д/[а их]]",
         "А/[Д/[а их]] Б/"},
        {"each moves one folder into the other", "А/[а] Б/[б]", "А/[а Б/[б]]", "Б/[б А/[а]]", "А/[а Б/[б]]"},
        {"this side moves a template they change", "Д/[а=1] Б", "Д/ Б а=1", "Д/[а=2] Б", "Д/ Б а=2"},
        {"they move a template this side changes", "Д/[а=1] Б", "Д/[а=3] Б", "Д/ Б а=1", "Д/ Б а=3"},
    };
    for (const auto& c : cases) {
        const LibraryFile base = Parse(c.base);
        const LibraryFile mine = Parse(c.mine);
        const LibraryFile theirs = Parse(c.theirs);
        ASSERT_EQ(Short(theirs.items), QString::fromUtf8(c.theirs)) << "the notation reads back";
        EXPECT_EQ(Short(MergeLibraryItems(base.items, mine.items, theirs.items)), QString::fromUtf8(c.merged))
            << c.name;
        // Nothing changed on the other side: this side's tree as it is.
        EXPECT_EQ(Short(MergeLibraryItems(base.items, mine.items, base.items)), Short(mine.items)) << c.name;
    }
}

TEST(LibraryMerge, ItemsTakenFromTheOtherSideGetIdentifiersOfTheirOwn)
{
    LibraryFile base = Parse("А");
    LibraryFile mine = Parse("А Мой");
    LibraryFile theirs = Parse("А Их/[х]");
    mine.items[0].id = 1;
    mine.items[1].id = 2;
    theirs.items[0].id = 1;
    theirs.items[1].id = 2; // the same identifiers as this side's
    theirs.items[1].children[0].id = 3;
    const std::vector<LibraryFileItem> merged = MergeLibraryItems(base.items, mine.items, theirs.items);
    QList<int32_t> ids;
    CollectIds(merged, ids);
    EXPECT_EQ(ids.size(), 4);
    EXPECT_EQ(QSet<int32_t>(ids.begin(), ids.end()).size(), ids.size()) << "identifiers repeat";
}

class SharedLibraryFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testenv::MakeTempFolder(QStringLiteral("shared"));
        path = folder + QStringLiteral("Общая.ltr");
        ASSERT_TRUE(WriteLibraryFile(path, Parse("Договоры/[Заём] Доверенность")));
    }
    static void Add(LibraryTreeModel& tree, const QString& label, int32_t image = LibraryImageTemplate)
    {
        tree.AddItem(nullptr, label, LibraryTreeModel::Position::Last, nullptr, image, {}, {});
    }
    // Library windows in `processes` processes at once (as office user p with
    // `officeMask` when given), each adding `rounds` items «пP-I» to `file`
    // (load, add, close; every fifth a folder when `folders`): every store
    // succeeds, every item is in the file after the two it started with.
    static void AddFromProcessesAtOnce(const QString& file, int processes, int rounds,
                                       std::optional<unsigned> officeMask, bool folders)
    {
        std::vector<pid_t> children;
        for (int p = 0; p < processes; ++p) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (officeMask && !testenv::BecomeOfficeUser(p, *officeMask))
                    testenv::EndChild(3);
                int failures = 0;
                for (int i = 0; i < rounds; ++i) {
                    LibraryTreeModel tree;
                    const LibraryWindowFile window = LoadLibraryForWindow(tree, file);
                    Add(tree, QStringLiteral("п%1-%2").arg(p).arg(i),
                        folders && i % 5 == 0 ? LibraryImageFolder : LibraryImageTemplate);
                    if (!window.writeBack || !StoreLibraryForWindow(tree, window))
                        ++failures;
                }
                testenv::EndChild(failures == 0 ? 0 : 1);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
        }
        LibraryFile stored;
        ASSERT_TRUE(ReadLibraryFile(file, stored));
        QStringList labels;
        for (const LibraryFileItem& item : stored.items)
            labels << item.label;
        EXPECT_EQ(labels.size(), 2 + processes * rounds);
        for (int p = 0; p < processes; ++p)
            for (int i = 0; i < rounds; ++i)
                EXPECT_TRUE(labels.contains(QStringLiteral("п%1-%2").arg(p).arg(i))) << p << "-" << i;
        EXPECT_EQ(labels.mid(0, 2), QStringList({QStringLiteral("Договоры"), QStringLiteral("Доверенность")}));
    }
    QString Stored()
    {
        LibraryFile file;
        EXPECT_TRUE(ReadLibraryFile(path, file));
        return Short(file.items);
    }
    QString folder;
    QString path;
    MessageRecorder messages;
};

// Two windows on one library, one renaming the folder «Договоры» while the
// other adds to it, removes from it or renames in it, in either order of
// closing: the file read back holds both sides' changes, under the new label.
TEST_F(SharedLibraryFiles, AFolderRenamedInOneWindowKeepsWhatTheOtherChangedInIt)
{
    using Edit = std::function<void(LibraryTreeModel&)>;
    const Edit rename = [](LibraryTreeModel& tree) {
        libtest::Find(tree.Root(), QStringLiteral("Договоры"))->label = QStringLiteral("Договоры2024");
    };
    const struct {
        const char* name;
        Edit other;
        const char* stored;
    } cases[] = {
        {"adds into it",
         [](LibraryTreeModel& tree) {
             tree.AddItem(libtest::Find(tree.Root(), QStringLiteral("Договоры")), QStringLiteral("[аренда купля]"),
                          LibraryTreeModel::Position::Last, nullptr, LibraryImageTemplate, {}, {});
         },
         "Договоры2024/[Заём [аренда купля]] Доверенность"},
        {"removes from it",
         [](LibraryTreeModel& tree) { tree.DeleteItem(libtest::Find(tree.Root(), QStringLiteral("Заём"))); },
         "Договоры2024/ Доверенность"},
        {"renames in it",
         [](LibraryTreeModel& tree) { libtest::Find(tree.Root(), QStringLiteral("Заём"))->label = QStringLiteral("Займ"); },
         "Договоры2024/[Займ] Доверенность"},
        {"adds a folder into it",
         [](LibraryTreeModel& tree) {
             tree.AddItem(libtest::Find(tree.Root(), QStringLiteral("Договоры")), QStringLiteral("Аренда"),
                          LibraryTreeModel::Position::Last, nullptr, LibraryImageFolder, {}, {});
         },
         "Договоры2024/[Заём Аренда/] Доверенность"},
    };
    for (const auto& c : cases) {
        for (const bool renamerFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (renamerFirst ? ", the renaming window closes first" : ""));
            ASSERT_TRUE(WriteLibraryFile(path, Parse("Договоры/[Заём] Доверенность")));
            LibraryTreeModel renamer;
            LibraryTreeModel other;
            const LibraryWindowFile renamerFile = LoadLibraryForWindow(renamer, path);
            const LibraryWindowFile otherFile = LoadLibraryForWindow(other, path);
            rename(renamer);
            c.other(other);
            if (renamerFirst) {
                ASSERT_TRUE(StoreLibraryForWindow(renamer, renamerFile));
                ASSERT_TRUE(StoreLibraryForWindow(other, otherFile));
            } else {
                ASSERT_TRUE(StoreLibraryForWindow(other, otherFile));
                ASSERT_TRUE(StoreLibraryForWindow(renamer, renamerFile));
            }
            EXPECT_EQ(Stored(), QString::fromUtf8(c.stored));
        }
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

// One window removes the folder «Договоры» and adds the folder «Аренда» in
// its place while the other adds a template into «Договоры»: a removal and
// an addition, no rename. In either order of closing the file read back
// holds «Аренда» empty and «Договоры» with the added template (and «Заём»,
// which the removing window took away, only when the adding window wrote
// last: its change to the folder wins), and nobody is asked.
TEST_F(SharedLibraryFiles, AFolderReplacedInOneWindowKeepsWhatTheOtherPutIntoIt)
{
    for (const bool replacerFirst : {true, false}) {
        SCOPED_TRACE(replacerFirst ? "the replacing window closes first" : "the adding window closes first");
        ASSERT_TRUE(WriteLibraryFile(path, Parse("Договоры/[Заём] Доверенность")));
        LibraryTreeModel replacer;
        LibraryTreeModel adder;
        const LibraryWindowFile replacerFile = LoadLibraryForWindow(replacer, path);
        const LibraryWindowFile adderFile = LoadLibraryForWindow(adder, path);
        LibraryTreeItem* contracts = libtest::Find(replacer.Root(), QStringLiteral("Договоры"));
        replacer.DeleteItem(contracts);
        replacer.AddItem(nullptr, QStringLiteral("Аренда"), LibraryTreeModel::Position::First, nullptr,
                         LibraryImageFolder, {}, {});
        adder.AddItem(libtest::Find(adder.Root(), QStringLiteral("Договоры")), QStringLiteral("Купля"),
                      LibraryTreeModel::Position::Last, nullptr, LibraryImageTemplate, {}, {});
        LibraryTreeModel& first = replacerFirst ? replacer : adder;
        LibraryTreeModel& second = replacerFirst ? adder : replacer;
        ASSERT_TRUE(StoreLibraryForWindow(first, replacerFirst ? replacerFile : adderFile));
        ASSERT_TRUE(StoreLibraryForWindow(second, replacerFirst ? adderFile : replacerFile));
        EXPECT_EQ(Stored(), replacerFirst ? QStringLiteral("Аренда/ Договоры/[Заём Купля] Доверенность")
                                            : QStringLiteral("Договоры/[Купля] Аренда/ Доверенность"));
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

// Program A's and program B's library windows (or two windows of one
// program) on one library: each adds, both close; the file holds both.
TEST_F(SharedLibraryFiles, TwoWindowsOnOneLibraryKeepEachOthersItems)
{
    LibraryTreeModel first;
    LibraryTreeModel second;
    const LibraryWindowFile firstFile = LoadLibraryForWindow(first, path);
    const LibraryWindowFile secondFile = LoadLibraryForWindow(second, path);
    Add(first, QStringLiteral("Купля"));
    Add(first, QStringLiteral("Аренда"), LibraryImageFolder);
    Add(second, QStringLiteral("Поставка"));
    // The second renames a template and removes the folder's loan.
    libtest::Find(second.Root(), QStringLiteral("Доверенность"))->label = QStringLiteral("Доверенность (общая)");
    second.DeleteItem(libtest::Find(second.Root(), QStringLiteral("Заём")));

    ASSERT_TRUE(StoreLibraryForWindow(first, firstFile));
    ASSERT_TRUE(StoreLibraryForWindow(second, secondFile));
    // Each side's additions after the item they follow on that side.
    EXPECT_EQ(Stored(), QStringLiteral("Договоры/ Купля Аренда/ Доверенность (общая) Поставка"));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

// The other program damaged or removed the file while the window was open:
// it is not written over nor made again, and the user is told.
TEST_F(SharedLibraryFiles, AFileDamagedOrGoneMeanwhileIsNotWrittenOver)
{
    for (const bool damaged : {true, false}) {
        messages.Clear();
        ASSERT_TRUE(WriteLibraryFile(path, Parse("Доверенность")));
        LibraryTreeModel tree;
        const LibraryWindowFile file = LoadLibraryForWindow(tree, path);
        Add(tree, QStringLiteral("Купля"));
        QByteArray cut = LibraryFileBytes(Parse("Доверенность Чужой"));
        cut.chop(6);
        if (damaged)
            ASSERT_TRUE(testenv::WriteFileBytes(path, cut));
        else
            ASSERT_TRUE(QFile::remove(path));
        EXPECT_FALSE(StoreLibraryForWindow(tree, file));
        if (damaged)
            EXPECT_EQ(testenv::ReadFileBytes(path), cut);
        else
            EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(messages.Texts().first().contains(damaged ? QStringLiteral("поврежден") : QStringLiteral("нет")))
            << messages.Texts().first().toStdString();
    }
}

// Several programs add to one library at the same moment, each through its
// library window (load, add, close), many times: nothing is lost.
TEST_F(SharedLibraryFiles, SeveralProcessesAddingAtOnceLoseNothing)
{
    AddFromProcessesAtOnce(path, 3, 20, std::nullopt, true);
}

// Two users of one group add to one library at once through their library
// windows, with an office's mode mask and with Debian's default: nothing is
// lost, nothing is refused.
TEST_F(SharedLibraryFiles, TwoUsersAddingAtOnceLoseNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to two users needs root";
    constexpr int kRounds = 20;
    for (const unsigned mask : {002u, 022u}) {
        SCOPED_TRACE(mask);
        const QString shared = testenv::MakeOfficeFolder(QStringLiteral("office-library")) + QStringLiteral("Общая.ltr");
        ASSERT_TRUE(WriteLibraryFile(shared, Parse("Договоры/ Доверенность")));
        const QByteArray name = QFile::encodeName(shared);
        ASSERT_EQ(chown(name.constData(), uid_t(-1), gid_t(testenv::kOfficeGroup)), 0);
        ASSERT_EQ(chmod(name.constData(), 0664), 0);
        AddFromProcessesAtOnce(shared, 2, kRounds, mask, false);
    }
}

// A new library made by the list of libraries: one that another program made
// meanwhile is not emptied.
TEST_F(SharedLibraryFiles, ANewLibraryNeverEmptiesOneMadeMeanwhile)
{
    const QByteArray before = testenv::ReadFileBytes(path);
    EXPECT_EQ(CreateSharedLibrary(path, LibraryFile()).status, LibraryWriteResult::Status::Exists);
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
    const QString fresh = folder + QStringLiteral("Новая.ltr");
    EXPECT_EQ(CreateSharedLibrary(fresh, LibraryFile()).status, LibraryWriteResult::Status::Written);
    EXPECT_EQ(testenv::ReadFileBytes(fresh), testenv::Hex("00 00 00 00 00 00 00 00"));
}

} // namespace sharedlib_test
