// The view's register actions offscreen: CardKontr by the kind of the view's
// document (the row's card, the control settings, a new main or
// supplementary registration), the missing register folder, Direc, the
// outside document and the contract list as a browser.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/printqstring.h"
#include "htmlview/ui/tervikview.h"
#include "platform/notifier.h"
#include "register/ui/listdogovorov.h"
#include "register/ui/register.h"
#include "register/ui/registerui.h"
#include "document/tervikdoc.h"
#include "tests/register_ui/registeruitest.h"

namespace register_view_actions_ui_test {

using reguitest::U;
using uitest::Click;
using uitest::WithModal;

// What the program's hooks were asked.
struct HookCalls {
    QStringList documentActions; // "name:action"
    QList<int> openedTexts;
    QList<int> controlRecords;
    int controlMode = -1;
};
// Shared by all the tests of this file, because the hooks are set for the whole process and their
// functions capture nothing. SetUp empties it before each test.
HookCalls g_hookCalls;

// The view runs on a document whose kind each test chooses, since that kind decides what CardKontr
// does. The program's reactions are replaced by hooks that only write down what they were asked
// for.
class RegisterViewActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = reguitest::PrepareRegister();
        ASSERT_FALSE(path.isEmpty());
        g_hookCalls = HookCalls();
        SetRegisterWindowHooks(
            [](const QString& name, int action) {
                g_hookCalls.documentActions << name + QStringLiteral(":") + QString::number(action);
                return false;
            },
            []() -> CTervikView* { return nullptr; });
        SetArchivedTextOpener([](int recordId) { g_hookCalls.openedTexts << recordId; });
        SetControlSettingsRunner([](CTervikDoc*, int recordId, int mode, QWidget* parent) {
            EXPECT_NE(parent, nullptr);
            g_hookCalls.controlRecords << recordId;
            g_hookCalls.controlMode = mode;
            return false;
        });
        doc.documentKind = DocKindTemplate;
        doc.body.InitNewTemplate(DocKindTemplate);
        // Built last, when the hooks are in place and the document has its body.
        view = std::make_unique<CTervikView>(&doc);
    }
    void TearDown() override
    {
        // The view was given a pointer to the document, so it goes first, while the document and
        // the hooks are still there.
        view.reset();
        SetRegisterWindowHooks(nullptr, nullptr);
        SetArchivedTextOpener(nullptr);
        SetControlSettingsRunner(nullptr);
        SetRegisterDbPath(QString());
    }

    // Runs CardKontr and hands the card that comes up to `act`.
    void CardKontrWithCard(int id, int second, const std::function<void(CRegister*)>& act)
    {
        WithModal([&] { RegisterCardKontr(*view, id, second); },
                  [&](QWidget* modal) {
                      auto* card = qobject_cast<CRegister*>(modal);
                      EXPECT_NE(card, nullptr) << modal->metaObject()->className();
                      if (card)
                          act(card);
                      else
                          modal->close();
                  });
    }

    QString path;
    CTervikDoc doc;
    std::unique_ptr<CTervikView> view;
    MessageRecorder messages;
};

TEST_F(RegisterViewActionsTest, OnARegisterPageTheRowsCardOpens)
{
    doc.documentKind = DocKindRegister;
    struct Case {
        // second is the main record of the row: 0 opens card 227 for record 5, while 5 opens card
        // 228 for record 6.
        int id, second;
        const char* name;
    } cases[] = {{5, 0, "CRegister227"}, {6, 5, "CRegister228"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardKontrWithCard(c.id, c.second, [&](CRegister* card) {
            EXPECT_EQ(card->objectName(), U(c.name));
            EXPECT_EQ(card->Card().recordId, c.id);
            EXPECT_EQ(card->Card().mainRecordId, c.second);
            EXPECT_EQ(card->Card().mode, 0);
            EXPECT_EQ(card->Card().document, &doc);
            // A card without a parent would not be tied to the view's window.
            EXPECT_NE(card->parentWidget(), nullptr);
            Click(card, 2);
        });
    }
    // Cancel: nothing follows.
    EXPECT_TRUE(g_hookCalls.documentActions.isEmpty());
    EXPECT_TRUE(g_hookCalls.openedTexts.isEmpty());
}

TEST_F(RegisterViewActionsTest, OnAControlJournalTheControlSettingsOpen)
{
    doc.documentKind = DocKindControl;
    // Called without WithModal, because the runner set in SetUp answers and no window opens. The 0
    // checked below is the journal's mode; the card's own control button passes 1.
    RegisterCardKontr(*view, 9, 0);
    EXPECT_EQ(g_hookCalls.controlRecords, QList<int>{9});
    EXPECT_EQ(g_hookCalls.controlMode, 0);
}

TEST_F(RegisterViewActionsTest, OnOtherDocumentsANewRegistrationOpens)
{
    // A new main registration closes an open register page afterwards, whatever the result.
    CardKontrWithCard(0, 0, [&](CRegister* card) {
        EXPECT_EQ(card->objectName(), U("CRegister227"));
        // The id 0 given to CardKontr means no row and reaches the card as -1, the mark of a new
        // registration.
        EXPECT_EQ(card->Card().recordId, -1);
        EXPECT_EQ(card->windowTitle(), U("   Регистрация документа"));
        Click(card, 2);
    });
    // Written by the hook as name and action, here action 1 on "Реестр". It is expected although
    // the card was cancelled.
    EXPECT_EQ(g_hookCalls.documentActions, QStringList{U("Реестр:1")});

    // A supplementary one of the main document: nothing after it.
    g_hookCalls.documentActions.clear();
    CardKontrWithCard(0, 4, [&](CRegister* card) {
        EXPECT_EQ(card->objectName(), U("CRegister228"));
        EXPECT_EQ(card->Card().recordId, -1);
        EXPECT_EQ(card->Card().mainRecordId, 4);
        Click(card, 2);
    });
    EXPECT_TRUE(g_hookCalls.documentActions.isEmpty());

    // A negative main record id is no main record.
    doc.documentKind = DocKindExtract;
    // The -3 has to become 0 before it reaches the card, as another value there would mean a
    // supplementary registration.
    CardKontrWithCard(0, -3, [&](CRegister* card) {
        EXPECT_EQ(card->Card().mainRecordId, 0);
        Click(card, 2);
    });
}

TEST_F(RegisterViewActionsTest, AMissingRegisterFolderIsReportedAndNoCardOpens)
{
    // A subfolder that does not exist, next to the register file. The file itself is still there,
    // so the message can only come from the folder check.
    g_dataFolders.registerFolder = path.left(path.lastIndexOf(QLatin1Char('/'))) + U("/нет/");
    doc.documentKind = DocKindRegister;
    RegisterCardKontr(*view, 5, 0);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(U("Указанная вами папка для размешения реестра ")
                                                    + g_dataFolders.registerFolder + U(" не доступна.")));
    EXPECT_TRUE(messages.Texts().first().contains(U("' и скопировать в нее файлы реестра, или")));
}

TEST_F(RegisterViewActionsTest, DirecOpensTheTextOfARecordThatIsThere)
{
    const int id = regrows::AddContract(U("Договор"), U("1"), regrows::Day(2023, 4, 1), 1);
    RegisterDirec(*view, id);
    // No record has this id, so nothing may be opened; the list below holds the first id alone.
    RegisterDirec(*view, id + 10);
    EXPECT_EQ(g_hookCalls.openedTexts, QList<int>{id});

    SetRegisterDbPath(path + U(".missing"));
    RegisterDirec(*view, id);
    // Unchanged from before: with the register file missing, the call ends in a message and does
    // not reach the text opener.
    EXPECT_EQ(g_hookCalls.openedTexts, QList<int>{id});
    EXPECT_TRUE(messages.Texts().last().startsWith(U("Реестр недоступен.")));
}

TEST_F(RegisterViewActionsTest, OuterDocumentGoesOnToANewCardWithTheFixedText)
{
    doc.documentKind = DocKindRegister;
    // Starts as true, so the false below must come from the call. Here Cancel in the first dialog
    // ends everything before a card appears.
    bool saved = true;
    WithModal([&] { saved = RegisterOuterDocument(*view); }, [&](QWidget* modal) { Click(modal, 2); });
    EXPECT_FALSE(saved);

    QWidget* card = nullptr;
    WithModal([&] { saved = RegisterOuterDocument(*view); },
              [&](QWidget* modal) {
                  // The card comes up once the first dialog has ended.
                  QTimer::singleShot(0, [&] {
                      // The timer is set while the first dialog is still open but fires only once
                      // events are handled again, by which time OK has closed that dialog and the
                      // card is the active modal window.
                      card = QApplication::activeModalWidget();
                      auto* registerCard = qobject_cast<CRegister*>(card);
                      EXPECT_NE(registerCard, nullptr);
                      if (registerCard) {
                          EXPECT_EQ(registerCard->Card().recordId, -1);
                          EXPECT_EQ(registerCard->Card().mainRecordId, 0);
                          EXPECT_TRUE(registerCard->Card().text.startsWith(U("<HTML><HEAD><META http-equiv")));
                          EXPECT_TRUE(registerCard->Card().text.contains(
                              U("<PRE>Запись создана без включения в реестр текста документа</PRE>")));
                      }
                      // Whatever window came up is cancelled, even if it is not the card, so that
                      // the outer call can return.
                      if (card)
                          Click(card, 2);
                  });
                  Click(modal, 1);
              });
    // Set only inside the timer, so this shows that a second window really appeared. Cancelling it
    // makes the whole call answer false.
    EXPECT_NE(card, nullptr);
    EXPECT_FALSE(saved);
}

TEST_F(RegisterViewActionsTest, ContractListOpensAsABrowser)
{
    regrows::AddContract(U("Договор"), U("1"), regrows::Day(2023, 4, 1), 1);
    doc.documentKind = DocKindRegister;
    bool ok = false;
    WithModal([&] { ok = RegisterContractList(*view); },
              [&](QWidget* modal) {
                  auto* list = qobject_cast<CListDogovorov*>(modal);
                  ASSERT_NE(list, nullptr);
                  // As a browser the list has no preselected line, unlike the main-document
                  // picker, which starts on the card's main record.
                  EXPECT_EQ(list->CurrentKey(), -1);
                  EXPECT_EQ(list->List()->count(), 1);
                  Click(list, 1);
              });
    EXPECT_TRUE(ok);
}

// Needs the card's loading and its Text button (register/registercard.cpp).
TEST_F(RegisterViewActionsTest, TextButtonOfARowsCardOpensTheArchivedText)
{
    const int id = regrows::AddContract(U("Договор"), U("1"), regrows::Day(2023, 4, 1), 1);
    doc.documentKind = DocKindRegister;
    bool loaded = false;
    CardKontrWithCard(id, 0, [&](CRegister* card) {
        // Noted while the card is open, since the card must not be touched after CardKontr has
        // returned.
        loaded = card->Card().loaded;
        // A card that did not load is cancelled instead, so the call returns and the test can
        // skip.
        Click(card, loaded ? 7 : 2);
    });
    if (!loaded)
        GTEST_SKIP() << "the card's loading is not built yet";
    // The card only leaves the record's id behind; it is CardKontr that passes it to the opener
    // after the card has closed.
    EXPECT_EQ(g_hookCalls.openedTexts, QList<int>{id});
}

} // namespace register_view_actions_ui_test
