// The application context: parts made on first use, one per type, a reset that
// starts every part afresh without moving it, and the two programs' tables.
#include <gtest/gtest.h>

#include <memory>

#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"

namespace {

struct Counters {
    int value = 7;
    QString text = QStringLiteral("начало");
};

// A part that can be neither copied nor moved (it owns a resource).
struct Owner {
    Owner() : held(std::make_unique<int>(1)) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    std::unique_ptr<int> held;
};

} // namespace

TEST(AppContext, PartsAreMadeOnceAndResetInPlace)
{
    CAppContext context;
    Counters& counters = context.Part<Counters>();
    EXPECT_EQ(&counters, &context.Part<Counters>());
    counters.value = 42;
    counters.text = QStringLiteral("изменено");
    Owner& owner = context.Part<Owner>();
    *owner.held = 5;
    int*& pointer = context.Part<int*>();
    int somewhere = 0;
    pointer = &somewhere;
    context.SetProgram(ProgramId::B);
    context.SetSettingsFolder(QStringLiteral("/tmp/x/"));

    context.Reset();
    // The same objects, fresh values: references held elsewhere stay good.
    EXPECT_EQ(&counters, &context.Part<Counters>());
    EXPECT_EQ(counters.value, 7);
    EXPECT_EQ(counters.text, QStringLiteral("начало"));
    EXPECT_EQ(&owner, &context.Part<Owner>());
    ASSERT_TRUE(owner.held);
    EXPECT_EQ(*owner.held, 1);
    EXPECT_EQ(&pointer, &context.Part<int*>());
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(context.Program(), ProgramId::A);
    EXPECT_TRUE(context.SettingsFolder().isEmpty());

    // Starting a program is a reset with that program.
    counters.value = 1;
    context.Start(ProgramId::B);
    EXPECT_EQ(counters.value, 7);
    EXPECT_EQ(context.Program(), ProgramId::B);
    EXPECT_EQ(context.Profile().id, ProgramId::B);
}

TEST(AppContext, ProgramSettingsAndMessagesFollowTheProcessContext)
{
    SetCurrentProgram(ProgramId::B);
    EXPECT_EQ(CurrentProfile().id, ProgramId::B);
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("ТЕРВИК Документ"));
    EXPECT_TRUE(CSettingsStore::SettingsFilePath().endsWith(QStringLiteral("/Tervik Document Rus.conf")));
    CSettingsStore::SetSettingsFolder(QStringLiteral("/tmp/настройки"));
    EXPECT_EQ(CSettingsStore::SettingsFilePath(), QStringLiteral("/tmp/настройки/Tervik Document Rus.conf"));
    int asked = 0;
    SetMessageHandler([&asked](const MessageRequest&) {
        ++asked;
        return MsgReply::Yes;
    });
    EXPECT_EQ(ShowMessage(QStringLiteral("вопрос"), MsgButtons::YesNo), MsgReply::Yes);

    AppContext().Reset();
    EXPECT_EQ(CurrentProgram(), ProgramId::A);
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("ТЕРВИК Договор"));
    EXPECT_FALSE(CSettingsStore::SettingsFilePath().startsWith(QStringLiteral("/tmp/настройки")));
    // The handler installed before the reset is gone: the default answer, nobody asked.
    EXPECT_EQ(ShowMessage(QStringLiteral("вопрос"), MsgButtons::YesNo), MsgReply::No);
    EXPECT_EQ(asked, 1);
}

// What the two programs must not share: a settings file, a data folder, a
// register database, a style table, an autosave copy, a program file or a
// desktop entry; and each program's dialogs carry their own ids.
TEST(ProgramProfile, TheTwoProgramsKeepTheirFilesAndDialogsApart)
{
    const ProgramProfile& a = ProfileOf(ProgramId::A);
    const ProgramProfile& b = ProfileOf(ProgramId::B);
    EXPECT_EQ(a.id, ProgramId::A);
    EXPECT_EQ(b.id, ProgramId::B);

    struct Apart {
        const char* what;
        QString ProgramProfile::*field;
    };
    const Apart apart[] = {
        {"application title", &ProgramProfile::applicationTitle},
        {"settings key", &ProgramProfile::settingsKey},
        {"program file", &ProgramProfile::executableName},
        {"desktop entry", &ProgramProfile::desktopFileName},
        {"private folder", &ProgramProfile::privateFolderName},
        {"register folder", &ProgramProfile::registerFolderName},
        {"register database", &ProgramProfile::registerDbName},
        {"style table", &ProgramProfile::stylesFileName},
        {"autosave prefix", &ProgramProfile::autosavePrefix},
        {"ADFHANDLER", &ProgramProfile::adfHandlerValue},
        {"about dialog", &ProgramProfile::aboutDialogId},
    };
    for (const Apart& row : apart) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE((a.*row.field).isEmpty());
        EXPECT_FALSE((b.*row.field).isEmpty());
        EXPECT_NE(a.*row.field, b.*row.field);
    }
    // Folder names are folder texts.
    for (const ProgramProfile* p : {&a, &b}) {
        EXPECT_TRUE(p->privateFolderName.endsWith(QLatin1Char('/')));
        EXPECT_TRUE(p->registerFolderName.endsWith(QLatin1Char('/')));
        EXPECT_FALSE(p->privateFolderName.contains(QStringLiteral("..")));
    }
    EXPECT_NE(a.partIdOffset, b.partIdOffset);
    // Each program takes its own row of the layers' dialog tables.
    for (const ProgramProfile* p : {&a, &b})
        EXPECT_TRUE(p->resourceSet == 0 || p->resourceSet == 1);
    EXPECT_NE(a.resourceSet, b.resourceSet);
}

// The switch that tests and tools use to run as program B gives program B's
// rules, and a reset gives program A's again.
TEST(ProgramProfile, TheSwitchOfTheProgramSwitchesItsRules)
{
    const struct {
        ProgramId program;
        bool keepsRegister;
        bool filesInBinders;
        bool revisedPageMarkup;
    } cases[] = {{ProgramId::B, false, true, true}, {ProgramId::A, true, false, false}};
    for (const auto& c : cases) {
        SetCurrentProgram(c.program);
        EXPECT_EQ(&CurrentProfile(), &ProfileOf(c.program));
        EXPECT_EQ(CurrentProfile().keepsRegister, c.keepsRegister);
        EXPECT_EQ(CurrentProfile().filesInBinders, c.filesInBinders);
        EXPECT_EQ(CurrentProfile().revisedPageMarkup, c.revisedPageMarkup);
    }
    SetCurrentProgram(ProgramId::B);
    AppContext().Reset();
    EXPECT_TRUE(CurrentProfile().keepsRegister);
}
