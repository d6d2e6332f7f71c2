// Program A's register as a user works with it, on a first run in a fresh home:
// a contract is registered through the menu's "Зарегистрировать документ" on
// card 227, a supplementary document of it through card 228, and the archived
// text of the contract is opened from a page link, edited key by key in the
// text-edit mode and stored back with the register command. The records are
// read back from the register file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVariantMap>
#include <tuple>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/viewmodes.h"
#include "htmlview_ui/viewtest.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "platform/archive.h"
#include "platform/commandids.h"
#include "platform/database.h"
#include "register/dbreg.h"
#include "register/registertable.h"
#include "register/ui/listdogovorov.h"
#include "register/ui/register.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "appshell/ui/childframe.h"
#include "programa/ui/mainframe.h"
#include "programa_ui/programtest.h"

namespace register_e2e_test {

QString U(const char* text) { return QString::fromUtf8(text); }

// A contract template: its clause shows the number, the date and the name;
// the terms on the first question page (with "главный документ" when the
// main record is given), the parties on the second (the default owner 100009,
// the company 9, is party 1, so party 2 is the counterparty).
QString WriteRegisterContract(const QString& fileName, const QString& number, double mainRecord)
{
    CBody body;
    body.InitNewTemplate(3);
    body.bodyTree.sections[1].paragraphs[0].items[0].text2 = U("Договор № {номер} от {дата}: {название}.");
    CRaz& first = body.dialogTree.sections[0];
    const std::pair<const char*, QString> terms[] = {
        {"номер", number},
        {"дата", U("05.03.2024")},
        {"название", mainRecord > 0 ? U("Дополнительное соглашение") : U("Договор поставки")},
        {"предмет", U("Поставка труб")},
        {"цена", U("12 500 руб.")},
    };
    if (mainRecord > 0) {
        CPar* main = first.paragraphs.Add();
        main->header.text1 = U("главный документ");
        main->header.text2 = U("Договор поставки");
        main->header.real1 = mainRecord;
    }
    for (const auto& [name, value] : terms) {
        CPar* variable = first.paragraphs.Add();
        variable->header.text1 = U(name);
        variable->header.text2 = value;
        variable->header.real1 = -1;
    }
    CRaz* parties = body.dialogTree.sections.Add();
    const std::tuple<const char*, const char*, double> party[] = {
        {"тип1", "Юридическое лицо", -1}, {"юрлицо1", "Общество \"Ромашка\"", 9}, {"статус1", "Поставщик", -1},
        {"тип2", "Физическое лицо", -1},  {"физлицо2", "Петров П. П.", -1},       {"статус2", "Покупатель", -1},
    };
    for (const auto& [name, value, id] : party) {
        CPar* variable = parties->paragraphs.Add();
        variable->header.text1 = U(name);
        variable->header.text2 = U(value);
        variable->header.real1 = id;
    }
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    const QString path = testenv::MakeTempFolder(QStringLiteral("regtpl")) + fileName;
    EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
    return path;
}

// A first run: a fresh home, no settings; the register file is the one the
// installation tree put into the register folder.
class RegisterEndToEndTest : public ProgramATest {
protected:
    void SetUp() override
    {
        ProgramATest::SetUp();
        m_home = testenv::UseNewHome(QStringLiteral("reghome"));
        SetRegisterDbPath(QString());
        ASSERT_TRUE(theApp.InitInstance({}));
    }
    void TearDown() override
    {
        ProgramATest::TearDown();
        SetRegisterDbPath(QString());
    }

    CMainFrame& Frame() { return *theApp.m_pMainWnd; }

    // The page has loaded with its scripts and shows the text, as a user
    // sees it before using it.
    static bool PageIsLive(CTervikView& view, const QString& shown)
    {
        return uitest::WaitUntil([&] {
            return viewtest::RunJs(view, QStringLiteral("!!(window.__tervik && document.body && "
                                                        "document.body.innerText.indexOf(%1) >= 0)")
                                             .arg(QStringLiteral("'") + shown + QStringLiteral("'")))
                .toBool();
        });
    }

    // Opens the template and waits for its composed page.
    CTervikView* OpenComposed(const QString& path, const QString& shown)
    {
        CTervikDoc* doc = theApp.OpenDocumentFile(path);
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return nullptr;
        const bool composed = uitest::WaitUntil([&] {
            CTervikView* view = Frame().ActiveView();
            return view && view->GetDocument() == doc && view->HasPage() && view->GetBodyHtml().contains(shown);
        });
        EXPECT_TRUE(composed) << uitest::S(shown);
        if (!composed)
            return nullptr;
        CTervikView* view = Frame().ActiveView();
        EXPECT_TRUE(PageIsLive(*view, shown));
        return view;
    }

    // The menu item "&Зарегистрировать документ" of the "&Учет" menu, as a
    // click on it runs it.
    QAction* RegisterMenuItem()
    {
        for (QAction* menu : Frame().menuBar()->actions()) {
            if (menu->text() != U("&Учет") || !menu->menu())
                continue;
            for (QAction* item : menu->menu()->actions())
                if (item->text() == U("&Зарегистрировать документ"))
                    return item;
        }
        ADD_FAILURE() << "no register item in the menu";
        return nullptr;
    }
    void RunRegisterMenuItem()
    {
        QAction* item = RegisterMenuItem();
        ASSERT_NE(item, nullptr);
        Frame().UpdateCommandUI({item});
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }

    // The owner's records in BookID order, each as its fields by name.
    QList<QVariantMap> Records()
    {
        QList<QVariantMap> rows;
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(g_dataFolders.GetRegisterDbPath()));
        if (!db.HasTable(RegisterTableName(g_registerOwner)))
            return rows;
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ") + QuotedRegisterTable() + QStringLiteral(" ORDER BY BookID")));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QVariantMap row;
            for (int i = 0; i < rs.GetFieldCount(); ++i)
                row.insert(rs.GetFieldName(i), rs.GetFieldValue(i));
            rows << row;
        }
        return rows;
    }

    static QString EditText(QWidget* card, int id)
    {
        auto* edit = uitest::Control<QLineEdit>(card, id);
        return edit ? edit->text() : QString();
    }
    static void SaveGrab(QWidget* card, const QString& name)
    {
        // In the test program's own home, which goes when the program ends
        // (TERVIK_KEEP_TEST_HOME=1 keeps it for a look).
        card->grab().save(testenv::HomeFolder() + name);
    }
    // No caption of the card loses letters: each label has the room its text
    // needs, and no two shown controls overlap.
    static void ExpectLaidOut(QWidget* card)
    {
        QList<QWidget*> shown;
        for (QWidget* widget : card->findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->parentWidget() != card)
                continue;
            shown << widget;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << uitest::S(label->text());
            }
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << uitest::S(button->text());
            }
        }
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << uitest::S(shown[i]->objectName()) << " " << uitest::S(shown[j]->objectName());
    }

    QString m_home;

private:
    testenv::SavedHomeEnvironment m_savedEnvironment;
};

TEST_F(RegisterEndToEndTest, RegistersAContractAndItsSupplementThenEditsTheArchivedText)
{
    // The first run put the shipped register into the register folder.
    EXPECT_TRUE(g_dataFolders.registerFolder.startsWith(m_home)) << uitest::S(g_dataFolders.registerFolder);
    EXPECT_EQ(g_dataFolders.GetRegisterDbPath(), g_dataFolders.registerFolder + QStringLiteral("registry.mdb"));
    ASSERT_TRUE(QFileInfo(g_dataFolders.GetRegisterDbPath()).isFile());
    EXPECT_EQ(g_registerOwner, 100009);
    EXPECT_TRUE(Records().isEmpty());

    // ---- card 227: a new main record, prefilled from the contract; Enter is OK.
    CTervikView* view = OpenComposed(WriteRegisterContract(U("Договор.adf"), U("15/2-А"), 0), U("Договор № 15/2-А"));
    ASSERT_NE(view, nullptr);
    CTervikDoc* contract = view->GetDocument();
    const int numberBefore = contract->m_nRegNumber;

    bool seen227 = false;
    uitest::WithModal([&] { RunRegisterMenuItem(); }, [&](QWidget* modal) {
        auto* card = qobject_cast<CRegister*>(modal);
        if (!card) {
            ADD_FAILURE() << modal->metaObject()->className();
            modal->close();
            return;
        }
        seen227 = true;
        EXPECT_EQ(card->objectName(), QStringLiteral("CRegister227"));
        EXPECT_EQ(card->windowTitle(), U("   Регистрация документа"));
        EXPECT_EQ(card->parentWidget(), &Frame());
        EXPECT_EQ(EditText(card, 1080), U("15/2-А"));
        EXPECT_EQ(EditText(card, 1086), U("05.03.2024"));
        EXPECT_EQ(EditText(card, 1079), U("Договор поставки"));
        EXPECT_EQ(EditText(card, 1081), U("Петров П. П."));
        EXPECT_EQ(EditText(card, 1082), U("Покупатель"));
        EXPECT_EQ(EditText(card, 1083), U("Поставка труб"));
        EXPECT_EQ(EditText(card, 1084).trimmed(), U("12 500"));
        // Only the new card's buttons show.
        for (int hidden : {6, 7, 8})
            EXPECT_FALSE(uitest::Control<QWidget>(card, hidden)->isVisible()) << hidden;
        ExpectLaidOut(card);
        SaveGrab(card, QStringLiteral("register_card_227.png"));

        // The user adds a note, then presses Enter in it.
        auto* notes = uitest::Control<QLineEdit>(card, 1090);
        ASSERT_NE(notes, nullptr);
        notes->setFocus();
        uitest::TypeKeys(notes, U("срочно"));
        QTest::keyClick(notes, Qt::Key_Return);
        if (card->isVisible()) {
            ADD_FAILURE() << "Enter left the card open: " << uitest::S(messages.Texts().join(QLatin1Char('\n')));
            card->reject();
        }
    });
    ASSERT_TRUE(seen227);
    EXPECT_TRUE(messages.Texts().isEmpty()) << uitest::S(messages.Texts().join(QLatin1Char('\n')));

    QList<QVariantMap> rows = Records();
    ASSERT_EQ(rows.size(), 1);
    const int mainId = rows[0].value(QStringLiteral("BookID")).toInt();
    EXPECT_GE(mainId, 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("NumberS")).toString(), U("15/2-А"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Name")).toString(), U("Договор поставки"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Kontragent")).toString(), U("Петров П. П."));
    EXPECT_EQ(rows[0].value(QStringLiteral("Status")).toString(), U("Покупатель"));
    EXPECT_EQ(rows[0].value(QStringLiteral("NF")).toString(), U("срочно"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Price")).toDouble(), 12500.0);
    EXPECT_EQ(rows[0].value(QStringLiteral("KontragentID")).toInt(), 0);
    const QString storedBody = rows[0].value(QStringLiteral("Body")).toString();
    EXPECT_TRUE(storedBody.contains(U("Договор № 15/2-А"))) << uitest::S(storedBody.left(300));

    // The document offers the next number now.
    EXPECT_EQ(contract->m_nRegNumber, NextFreeRegisterNumber());
    EXPECT_NE(contract->m_nRegNumber, numberBefore);
    EXPECT_GT(contract->m_nRegNumber, 0);

    // ---- card 228: a supplementary record of the contract.
    view = OpenComposed(WriteRegisterContract(U("Допсоглашение.adf"), U("1"), mainId), U("Дополнительное соглашение"));
    ASSERT_NE(view, nullptr);
    bool seen228 = false;
    uitest::WithModal([&] { RunRegisterMenuItem(); }, [&](QWidget* modal) {
        auto* card = qobject_cast<CRegister*>(modal);
        if (!card) {
            ADD_FAILURE() << modal->metaObject()->className();
            modal->close();
            return;
        }
        seen228 = true;
        EXPECT_EQ(card->objectName(), QStringLiteral("CRegister228"));
        EXPECT_EQ(card->windowTitle(), U("   Регистрация документа"));
        EXPECT_EQ(card->parentWidget(), &Frame());
        EXPECT_EQ(EditText(card, 1080), U("1"));
        EXPECT_EQ(EditText(card, 1079), U("Дополнительное соглашение"));
        // Rows of the main card only are hidden on card 228.
        EXPECT_FALSE(uitest::Control<QWidget>(card, 1081)->isVisible());
        EXPECT_TRUE(uitest::Control<QWidget>(card, 1082)->isVisible());
        ExpectLaidOut(card);
        SaveGrab(card, QStringLiteral("register_card_228.png"));
        // "..." of the main document: the contract list opens on the contract;
        // OK takes it.
        bool listed = false;
        uitest::WithModal([&] { uitest::Click(card, 1185); }, [&](QWidget* list) {
            listed = qobject_cast<CListDogovorov*>(list) != nullptr;
            EXPECT_TRUE(listed) << list->metaObject()->className();
            EXPECT_EQ(list->parentWidget(), card);
            auto* rows = uitest::Control<QListWidget>(list, 1058);
            EXPECT_TRUE(rows && rows->currentItem() && rows->currentItem()->text().contains(U("15/2-А")))
                << (rows && rows->currentItem() ? uitest::S(rows->currentItem()->text()) : std::string("none"));
            uitest::Click(list, 1);
            if (list->isVisible())
                list->close();
        });
        EXPECT_TRUE(listed);
        EXPECT_FALSE(EditText(card, 1082).isEmpty());
        uitest::Click(card, 1);
        if (card->isVisible()) {
            ADD_FAILURE() << "OK left the card open: " << uitest::S(messages.Texts().join(QLatin1Char('\n')));
            card->reject();
        }
    });
    ASSERT_TRUE(seen228);
    EXPECT_TRUE(messages.Texts().isEmpty()) << uitest::S(messages.Texts().join(QLatin1Char('\n')));
    rows = Records();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(QStringLiteral("KontragentID")).toInt(), mainId);
    EXPECT_EQ(rows[1].value(QStringLiteral("vtorNum")).toString(), U("1"));
    // The main document picked on the card gave its number and date.
    EXPECT_EQ(rows[1].value(QStringLiteral("NumberS")).toString(), U("15/2-А"));
    EXPECT_EQ(rows[1].value(QStringLiteral("Date")), rows[0].value(QStringLiteral("Date")));
    EXPECT_EQ(rows[1].value(QStringLiteral("Name")).toString(), U("Дополнительное соглашение"));
    // The main record is as it was.
    EXPECT_EQ(rows[0].value(QStringLiteral("NumberS")).toString(), U("15/2-А"));

    // ---- the archived text: a page link's Direc opens it as a new document.
    const int windowsBefore = Frame().ChildFrames().size();
    viewtest::RunJs(*view, QStringLiteral("window.external.Direc(%1); true").arg(mainId));
    ASSERT_TRUE(uitest::WaitUntil([&] { return Frame().ChildFrames().size() == windowsBefore + 1; }))
        << uitest::S(messages.Texts().join(QLatin1Char('\n')));
    CTervikView* archived = nullptr;
    ASSERT_TRUE(uitest::WaitUntil([&] {
        archived = Frame().ActiveView();
        return archived && archived->GetDocument()->documentKind == DocKindArchived && archived->HasPage()
               && archived->GetBodyHtml().contains(U("Договор № 15/2-А"));
    }));
    ASSERT_TRUE(PageIsLive(*archived, U("Договор № 15/2-А")));
    CTervikDoc* text = archived->GetDocument();
    EXPECT_EQ(text->m_nArchivedId, mainId);
    // The title the register gave it, not a default name, is the window's
    // caption, the main title and its entry in the window list.
    const QString title = text->GetTitle();
    EXPECT_TRUE(title.startsWith(U("Реестр: "))) << uitest::S(title);
    EXPECT_EQ(Frame().ActiveChildFrame()->windowTitle(), title);
    EXPECT_TRUE(Frame().windowTitle().startsWith(U("ТЕРВИК Договор - ") + title)) << uitest::S(Frame().windowTitle());
    QMenu* windowList = nullptr;
    for (QMenu* menu : Frame().menuBar()->findChildren<QMenu*>())
        if (menu->title() == U("Список окон"))
            windowList = menu;
    ASSERT_NE(windowList, nullptr);
    Q_EMIT windowList->aboutToShow();
    QStringList entries;
    for (QAction* action : windowList->actions())
        entries << action->text();
    EXPECT_TRUE(entries.contains(QStringLiteral("&%1 %2").arg(windowsBefore + 1).arg(title)))
        << uitest::S(entries.join(U(" | ")));

    // The register command waits for a change.
    QAction* item = RegisterMenuItem();
    ASSERT_NE(item, nullptr);
    Frame().UpdateCommandUI({item});
    EXPECT_FALSE(item->isEnabled());

    // Text-edit mode, the caret at the end of the last paragraph, keys typed.
    archived->OnCommand(Cmd(CommandId::ModeEditText));
    ASSERT_TRUE(uitest::WaitUntil([&] {
        return archived->GetViewMode() == ViewModeEditText
               && viewtest::RunJs(*archived, QStringLiteral("document.designMode")).toString() == QStringLiteral("on");
    }));
    ASSERT_TRUE(viewtest::RunJs(*archived, QStringLiteral(
        "(function(){ var divs = document.querySelectorAll('div'); var d = divs[divs.length-1];"
        " d.focus(); var r = document.createRange(); r.selectNodeContents(d); r.collapse(false);"
        " var s = getSelection(); s.removeAllRanges(); s.addRange(r); return true; })()")).toBool());
    archived->setFocus();
    QWidget* keys = archived->focusProxy() ? archived->focusProxy() : archived;
    uitest::TypeKeys(keys, U(" Исправлено"));
    ASSERT_TRUE(uitest::WaitUntil([&] {
        return archived->IsPageDirty() && archived->GetBodyHtml().contains(U("Исправлено"));
    })) << uitest::S(archived->GetBodyHtml().right(300));

    // The register command now stores the edited text back and leaves the mode.
    Frame().UpdateCommandUI({item});
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_TRUE(uitest::WaitUntil([&] { return archived->GetViewMode() == ViewModeCompose; }));
    EXPECT_TRUE(messages.Texts().isEmpty()) << uitest::S(messages.Texts().join(QLatin1Char('\n')));
    rows = Records();
    ASSERT_EQ(rows.size(), 2);
    const QString body = rows[0].value(QStringLiteral("Body")).toString();
    EXPECT_TRUE(body.contains(U("Исправлено"))) << uitest::S(body.right(300));
    EXPECT_TRUE(body.contains(U("Договор № 15/2-А")));
    EXPECT_FALSE(rows[1].value(QStringLiteral("Body")).toString().contains(U("Исправлено")));

    // The stored text is no unsaved change: its window closes without a question.
    Frame().RouteCommand(Cmd(CommandId::FileClose));
    EXPECT_TRUE(uitest::WaitUntil([&] { return Frame().ChildFrames().size() == windowsBefore; }));
    EXPECT_TRUE(messages.Texts().isEmpty()) << uitest::S(messages.Texts().join(QLatin1Char('\n')));
}

} // namespace register_e2e_test
