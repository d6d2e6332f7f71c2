// Program B files a document into its binder and works with the record's card,
// offscreen and with real key presses: 790 opens the card of the new record, a
// Cyrillic value typed key by key and Enter store the record; Escape stores
// nothing; a binder page's card changes, keeps or deletes a record.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QTabBar>

#include "common/printqstring.h"
#include "htmlview/ui/webengine.h"
#include "library/bindertables.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/questiontext.h"
#include "platform/commandids.h"
#include "platform/database.h"
#include "programb/cardmodel.h"
#include "programb/filing.h"
#include "programb/ui/dynamicdlgreg.h"
#include "programb/ui/ribbonbar.h"
#include "programbtest.h"
#include "appshell/ui/programservices.h"
#include "library/libraryfile.h"
#include "libraryclicks.h"

namespace filing_ui_test {

using uitest::Control;
using uitest::PressKey;
using uitest::TypeKeys;
using uitest::WithModal;

QString U(const char* text) { return QString::fromUtf8(text); }

// The warning about an unreachable data folder, recorded and closed.
class AbsentDataRecorder : public IProgramServices {
public:
    AbsentDataRecorder() : m_previous(SetProgramServices(this)) {}
    ~AbsentDataRecorder() override { SetProgramServices(m_previous); }
    bool RunAbsentData(const QString& heading, const QString&, QWidget*, bool*) override
    {
        headings << heading;
        return false;
    }
    QStringList headings;

private:
    IProgramServices* m_previous;
};

class BinderFilingB : public ProgramBTest {
protected:
    // The binder "Входящие": its table and its template, whose fields in use
    // are the number, the date and "Тема" (f1, filed from {город}).
    void MakeBinder()
    {
        bindersFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
        g_dataFolders.registerFolder = bindersFolder;
        dbPath = g_dataFolders.GetRegisterDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        MakeBinderNamed(binder);
    }
    // Another binder of the same layout in the binders folder.
    void MakeBinderNamed(const QString& name)
    {
        ASSERT_TRUE(CreateBinderTable(name));
        const QString path = g_dataFolders.GetRegisterTemplatePath(name);
        CTervikDoc doc;
        ASSERT_TRUE(doc.CreateTemplateFile(DocKindRegister, path));
        doc.body.dialogTree.sections.RemoveAll();
        CRaz& first = *doc.body.dialogTree.sections.Add();
        for (int k = 0; k < 30; ++k) {
            CPun& column = first.paragraphs.Add()->header;
            column.text1 = k == 0 ? U("Номер") : k == 1 ? U("Дата") : QStringLiteral("Поле %1").arg(k);
            column.flag = k < 3 ? 1 : 0;
        }
        first.GetPar(0)->header.text2 = U("{номер документа}");
        first.GetPar(1)->header.text2 = U("{дата составления}");
        first.GetPar(2)->header.text1 = U("Тема");
        first.GetPar(2)->header.text2 = U("{город}");
        doc.documentKind = DocKindRegister;
        SetStoredKind(doc.body, DocKindRegister);
        ASSERT_TRUE(doc.SaveFile(path));
    }

    // The template to file, linked to the binder.
    QString MakeLinkedTemplate()
    {
        const QString path = MakeTemplate(U("Письмо.adf"));
        CTervikDoc doc;
        EXPECT_TRUE(doc.LoadFile(path));
        SetLinkedBinder(doc.body, binder);
        EXPECT_TRUE(doc.SaveFile(path));
        return path;
    }

    QStringList StoredTopics() { return StoredTopicsOf(binder); }
    QStringList StoredTopicsOf(const QString& table)
    {
        QStringList topics;
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ") + db.QuotedTable(table) + QStringLiteral(" ORDER BY BookID")));
        for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext())
            topics << rs.GetFieldText(QStringLiteral("f1"));
        return topics;
    }

    int FirstRecordId()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT BookID FROM ") + db.QuotedTable(binder) + QStringLiteral(" ORDER BY BookID")));
        return rs.IsOpen() && !rs.IsEOF() ? rs.GetFieldValue(0).toInt() : 0;
    }

    // Replaces the text of a value field by typing: select all, then one key
    // event per character.
    static void Retype(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        TypeKeys(field, text);
    }

    QString bindersFolder;
    QString dbPath;
    const QString binder = QString::fromUtf8("Входящие");
};

TEST_F(BinderFilingB, Command790OpensTheCardAndEnterFilesTheTypedValue)
{
    const QString path = MakeLinkedTemplate();
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    ASSERT_TRUE(PageShows(U("Тверь")));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(uitest::WaitUntil([&] { return frame.Action(Cmd(CommandId::SaveToBinder))->isEnabled(); }));

    // Without the binders folder: the warning names it and nothing is filed.
    {
        AbsentDataRecorder absent;
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("gone")) + QStringLiteral("нет/");
        frame.Action(Cmd(CommandId::SaveToBinder))->trigger();
        EXPECT_EQ(absent.headings, QStringList{U("Указанная вами папка для размешения подшивок ") +
                                               g_dataFolders.registerFolder + U(" не доступна.")});
    }
    MakeBinder();

    // Escape: the card closes and nothing is filed.
    WithModal([&] { frame.Action(Cmd(CommandId::SaveToBinder))->trigger(); },
              [&](QWidget* card) {
                  EXPECT_EQ(card->windowTitle(), U("   Сохранение в подшивке \"Входящие\""));
                  PressKey(Control<QLineEdit>(card, 1173), Qt::Key_Escape);
              });
    EXPECT_TRUE(StoredTopics().isEmpty());

    // The card of the new record: its rows, its buttons; a value typed and Enter.
    WithModal([&] { frame.Action(Cmd(CommandId::SaveToBinder))->trigger(); },
              [&](QWidget* card) {
                  EXPECT_EQ(Control<QLabel>(card, 1073)->text(), U("Тема"));
                  QLineEdit* topic = Control<QLineEdit>(card, 1173);
                  ASSERT_NE(topic, nullptr);
                  EXPECT_EQ(topic->text(), U("Тверь"));
                  EXPECT_EQ(Control<QPushButton>(card, 2187)->text(), U("Подшивка"));
                  EXPECT_EQ(card->findChild<QPushButton*>(QStringLiteral("id2188")), nullptr);
                  Retype(topic, U("Жалоба: x < 5 и «ёлка»"));
                  EXPECT_EQ(topic->text(), U("Жалоба: x < 5 и «ёлка»"));
                  // "Изменить" with the fields editor cancelled: the card stays
                  // open with the input, and nothing is written before OK.
                  QTimer closer;
                  closer.setInterval(20);
                  QObject::connect(&closer, &QTimer::timeout, [card] {
                      if (auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                          if (editor != card)
                              editor->reject();
                  });
                  closer.start();
                  uitest::Click(card, 2186);
                  closer.stop();
                  messages.Clear();
                  EXPECT_TRUE(card->isVisible());
                  EXPECT_TRUE(StoredTopics().isEmpty());
                  topic = Control<QLineEdit>(card, 1173);
                  EXPECT_EQ(topic->text(), U("Жалоба: x < 5 и «ёлка»"));
                  PressKey(topic, Qt::Key_Return);
              });
    EXPECT_EQ(StoredTopics(), QStringList{U("Жалоба: x < 5 и «ёлка»")});
    EXPECT_TRUE(messages.Texts().isEmpty()) << uitest::S(messages.Texts().join(U(" | ")));

    // 788 opens the binder page.
    frame.Action(Cmd(CommandId::OpenActiveBinder))->trigger();
    ASSERT_TRUE(uitest::WaitUntil([&] { return View() && View()->GetDocument()->GetTitle() == binder; }));
    EXPECT_TRUE(TitleShowsEverywhere(binder));
    CTervikDoc* page = View()->GetDocument();
    EXPECT_EQ(page->documentKind, DocKindRegister);
    // The page lists the record.
    EXPECT_TRUE(uitest::WaitUntil([&] { return PageShows(U("ёлка")); }));

    // The page's first cell (Direc) opens the filed text of the record.
    g_pendingArchiveTable.clear();
    View()->Direc(FirstRecordId());
    EXPECT_EQ(g_pendingArchiveTable, binder);
    ASSERT_TRUE(uitest::WaitUntil([&] { return View() && View()->GetDocument()->documentKind == DocKindArchivedText; }));
    EXPECT_TRUE(View()->GetDocument()->GetTitle().startsWith(binder + U(":")));
    // The record's title, set when its text was read, is the tab's and the main title's.
    EXPECT_TRUE(TitleShowsEverywhere(View()->GetDocument()->GetTitle()));
}

// The binders' database replaced by a text file: «Сохранить в подшивке» says
// so and changes nothing in the document: not its number, not the page, not
// its changed mark, not its autosave copy.
TEST_F(BinderFilingB, AFailedFilingLeavesTheDocumentAsItWas)
{
    const QString path = MakeQuestionTemplateB(U("Письмо.adf"), U("Письмо № {номер документа}. Место: {город}."));
    {
        CTervikDoc doc;
        ASSERT_TRUE(doc.LoadFile(path));
        SetLinkedBinder(doc.body, binder);
        ASSERT_TRUE(doc.SaveFile(path));
    }
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    ASSERT_TRUE(PageShows(U("Тверь")));
    progb::CMainFrame& frame = Frame();
    MakeBinder();
    ASSERT_TRUE(QFile::remove(dbPath));
    ASSERT_TRUE(testenv::WriteFileBytes(dbPath, "это не база данных\n"));
    ASSERT_TRUE(uitest::WaitUntil([&] { return frame.Action(Cmd(CommandId::SaveToBinder))->isEnabled(); }));
    CTervikDoc* doc = View()->GetDocument();
    doc->registrationNumber = U("15");
    doc->m_nRegNumber = 15;
    const int changed = doc->m_bEditBufferChanged;
    const QString copy = doc->AutoSaveCopyPath();
    const QByteArray copyBytes = testenv::ReadFileBytes(copy);
    const QString page = View()->GetBodyHtml();
    messages.Clear();

    frame.Action(Cmd(CommandId::SaveToBinder))->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{U("Не удалось открыть базу данных.\nФайл: \"%1\"\nПричина: файл базы данных поврежден или не является базой данных (file is not a database).\n"
                                              "Документ не подшит и остается открытым, как был.")
                                                .arg(dbPath)});
    QCoreApplication::processEvents();
    EXPECT_EQ(doc->registrationNumber, U("15"));
    EXPECT_EQ(doc->m_nRegNumber, 15);
    EXPECT_EQ(doc->m_bEditBufferChanged, changed);
    EXPECT_EQ(testenv::ReadFileBytes(copy), copyBytes);
    EXPECT_EQ(View()->GetBodyHtml(), page);
}

TEST_F(BinderFilingB, TheCardsBinderButtonFilesIntoTheBinderChosenInTheLibrary)
{
    const QString path = MakeLinkedTemplate();
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    ASSERT_TRUE(PageShows(U("Тверь")));
    progb::CMainFrame& frame = Frame();
    MakeBinder();
    const QString other = U("Исходящие");
    MakeBinderNamed(other);
    ASSERT_TRUE(WriteLibraryFile(bindersFolder + QStringLiteral("archives.ltr"),
                                 LibraryFile{{LibraryFileItem{1, LibraryImageBinder, binder, QString(), QString(), {}},
                                              LibraryFileItem{2, LibraryImageBinder, other, QString(), QString(), {}}},
                                             1}));
    ASSERT_TRUE(uitest::WaitUntil([&] { return frame.Action(Cmd(CommandId::SaveToBinder))->isEnabled(); }));

    // "Подшивка" on the card of the template's binder: the binder library,
    // "Исходящие" chosen with a double click; the card comes back for it and
    // Enter files the record there.
    QStringList captions;
    QPointer<QWidget> handled; // the card answered last (the next one may take its place in memory)
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* card = QApplication::activeModalWidget();
        if (!card || card == handled)
            return;
        handled = card;
        captions << card->windowTitle();
        if (captions.size() == 1) {
            WithModal([&] { uitest::Click(card, 2187); },
                      [&](QWidget* library) {
                          captions << library->windowTitle();
                          auto* window = qobject_cast<CTreeScenaries*>(library);
                          ASSERT_NE(window, nullptr);
                          EXPECT_EQ(libraryclicks::TopLabels(*window), (QStringList{binder, other}));
                          libraryclicks::DoubleClickItem(*window, other);
                      });
        } else {
            PressKey(Control<QLineEdit>(card, 1173), Qt::Key_Return);
        }
    });
    answer.start();
    frame.Action(Cmd(CommandId::SaveToBinder))->trigger();
    answer.stop();
    EXPECT_EQ(captions, (QStringList{U("   Сохранение в подшивке \"Входящие\""), U("Подшивки"),
                                     U("   Сохранение в подшивке \"Исходящие\"")}));
    EXPECT_EQ(StoredTopicsOf(other), QStringList{U("Тверь")});
    EXPECT_TRUE(StoredTopics().isEmpty());
}

TEST_F(BinderFilingB, ACellOpensTheCardWhichStoresKeepsOrDeletes)
{
    const QString path = MakeLinkedTemplate();
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    MakeBinder();
    BinderRecordValues values;
    values.numberText = U("7");
    values.number = 7;
    values.fields[0] = U("Старая тема");
    values.date = 45000.0;
    int id = 0;
    QString error;
    ASSERT_TRUE(BinderRecordStore::Insert(dbPath, binder, values, U("<DIV>текст</DIV>"), &id, &error));
    ASSERT_TRUE(progb::theApp.OpenDocumentFile(g_dataFolders.GetRegisterTemplatePath(binder)));
    ASSERT_TRUE(uitest::WaitUntil([&] { return View() && View()->GetDocument()->GetTitle() == binder; }));
    CTervikView* view = View();

    // A change typed and Enter: stored.
    WithModal([&] { view->CardKontr(id, 0); },
              [&](QWidget* card) {
                  EXPECT_EQ(card->windowTitle(), U("   Карточка документа"));
                  EXPECT_EQ(Control<QPushButton>(card, 2187)->text(), U("Текст"));
                  EXPECT_NE(card->findChild<QPushButton*>(QStringLiteral("id2188")), nullptr);
                  EXPECT_EQ(Control<QLineEdit>(card, 1171)->text(), U("7"));
                  QLineEdit* topic = Control<QLineEdit>(card, 1173);
                  EXPECT_EQ(topic->text(), U("Старая тема"));
                  Retype(topic, U("Новая тема"));
                  PressKey(topic, Qt::Key_Return);
                  if (card->isVisible()) {
                      ADD_FAILURE() << "the card stayed open: " << uitest::S(messages.Texts().join(U(" | ")));
                      card->close();
                  }
              });
    EXPECT_EQ(StoredTopics(), QStringList{U("Новая тема")});

    // A change and Escape: nothing stored.
    WithModal([&] { view->CardKontr(id, 0); },
              [&](QWidget* card) {
                  QLineEdit* topic = Control<QLineEdit>(card, 1173);
                  EXPECT_EQ(topic->text(), U("Новая тема"));
                  Retype(topic, U("Не сохранять"));
                  PressKey(topic, Qt::Key_Escape);
              });
    EXPECT_EQ(StoredTopics(), QStringList{U("Новая тема")});

    // An unreadable date is reported and the card stays open with the input.
    messages.Clear();
    WithModal([&] { view->CardKontr(id, 0); },
              [&](QWidget* card) {
                  QLineEdit* date = Control<QLineEdit>(card, 1172);
                  Retype(date, U("тридцатое февраля"));
                  Retype(Control<QLineEdit>(card, 1173), U("Ещё тема"));
                  PressKey(date, Qt::Key_Return);
                  EXPECT_TRUE(card->isVisible());
                  EXPECT_EQ(messages.Texts(), QStringList{U("Введите дату документа")});
                  EXPECT_EQ(Control<QLineEdit>(card, 1173)->text(), U("Ещё тема"));
                  PressKey(date, Qt::Key_Escape);
              });
    EXPECT_EQ(StoredTopics(), QStringList{U("Новая тема")});

    // The label column's handle widens the label column and the card; the
    // binder keeps the widths.
    WithModal([&] { view->CardKontr(id, 0); },
              [&](QWidget* card) {
                  auto* reg = qobject_cast<DynamicDlgReg*>(card);
                  ASSERT_NE(reg, nullptr);
                  const int labelWidth = reg->m_LW;
                  const int valueWidth = Control<QLineEdit>(card, 1173)->width();
                  reg->DragLabelColumn(40);
                  EXPECT_EQ(reg->m_LW, labelWidth + 40);
                  EXPECT_EQ(Control<QLineEdit>(card, 1173)->x(), labelWidth + 40);
                  EXPECT_NEAR(Control<QLineEdit>(card, 1173)->width(), valueWidth, 30);
                  PressKey(Control<QLineEdit>(card, 1173), Qt::Key_Escape);
              });
    EXPECT_EQ(view->GetDocument()->body.dialogTree.GetRaz(0)->header.val5, 190);

    // "Текст": the filed text of the record opens in a new document.
    g_pendingArchiveTable.clear();
    WithModal([&] { view->CardKontr(id, 0); }, [&](QWidget* card) { uitest::Click(card, 2187); });
    EXPECT_EQ(g_pendingArchiveTable, binder);

    // Delete from a binder database this user may not change: refused before
    // the question, the record kept, and the card stays open.
    {
        const QFileDevice::Permissions rights = QFile::permissions(dbPath);
        ASSERT_TRUE(QFile::setPermissions(dbPath, QFileDevice::ReadOwner));
        messages.Clear();
        bool stillOpen = false;
        WithModal([&] { view->CardKontr(id, 0); },
                  [&](QWidget* card) {
                      uitest::Click(card, 2188);
                      stillOpen = card->isVisible();
                      PressKey(Control<QLineEdit>(card, 1173), Qt::Key_Escape);
                  });
        ASSERT_TRUE(QFile::setPermissions(dbPath, rights));
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(messages.Texts().size(), 1) << messages.Texts().join(u'|').toStdString();
        EXPECT_TRUE(messages.Texts().constFirst().startsWith(
            U("Запись о документе не может быть удалена: файл реестра \"%1\" открыт только для чтения: ").arg(dbPath)))
            << messages.Texts().constFirst().toStdString();
        EXPECT_EQ(messages.Messages().front().buttons, MsgButtons::Ok);
        EXPECT_EQ(StoredTopics(), QStringList{U("Новая тема")});
    }

    // Delete, confirmed: the record is gone.
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    WithModal([&] { view->CardKontr(id, 0); }, [&](QWidget* card) { uitest::Click(card, 2188); });
    EXPECT_EQ(messages.Texts(), QStringList{U("Удалить запись о зарегистрированном документе?")});
    EXPECT_TRUE(StoredTopics().isEmpty());

    // A record that is not there.
    messages.Clear();
    view->CardKontr(id, 0);
    EXPECT_EQ(messages.Texts(), QStringList{U("Карточка документа не найдена")});
}

// Leaving «Правка» for «Документ» with the text changed by hand: a filed text
// asks once whether its record takes the change; Cancel keeps «Правка».
TEST_F(BinderFilingB, LeavingTheEditTabAsksOnceWhetherTheRecordTakesTheHandEdit)
{
    const QString path = MakeLinkedTemplate();
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    ASSERT_TRUE(PageShows(U("Тверь")));
    progb::CMainFrame& frame = Frame();
    MakeBinder();
    ASSERT_TRUE(uitest::WaitUntil([&] { return frame.Action(Cmd(CommandId::SaveToBinder))->isEnabled(); }));
    WithModal([&] { frame.Action(Cmd(CommandId::SaveToBinder))->trigger(); },
              [&](QWidget* card) { PressKey(Control<QLineEdit>(card, 1173), Qt::Key_Return); });
    ASSERT_EQ(StoredTopics(), QStringList{U("Тверь")});
    // The binder page, and the record's text from its first cell.
    frame.Action(Cmd(CommandId::OpenActiveBinder))->trigger();
    ASSERT_TRUE(uitest::WaitUntil([&] { return View() && View()->GetDocument()->GetTitle() == binder; }));
    View()->Direc(FirstRecordId());
    ASSERT_TRUE(uitest::WaitUntil([&] { return View() && View()->GetDocument()->documentKind == DocKindArchivedText; }));
    CTervikDoc* filed = View()->GetDocument();
    ASSERT_GT(filed->m_nArchivedId, 0);

    auto chooseTab = [&](int index) {
        auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
        ASSERT_TRUE(tabs && tabs->isVisible());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    };
    // «Правка», a click in the text and a key typed there.
    auto editByHand = [&] {
        chooseTab(2);
        CTervikView* view = View();
        auto runJs = [&](const QString& script) {
            QVariant result;
            bool done = false;
            view->Page()->runJavaScript(script, [&](const QVariant& value) {
                result = value;
                done = true;
            });
            uitest::WaitUntil([&] { return done; }, 10000);
            return result;
        };
        ASSERT_TRUE(uitest::WaitUntil([&] {
            return view->m_nViewMode == ViewModeEditText && view->HasPage() &&
                   runJs(QStringLiteral("document.designMode")).toString() == QStringLiteral("on");
        }));
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        runJs(QStringLiteral("(function(){ var r = document.createRange();"
                             " r.selectNodeContents(document.body); r.collapse(false);"
                             " var s = getSelection(); s.removeAllRanges(); s.addRange(r);"
                             " document.body.focus(); return true; })()"));
        view->setFocus();
        QWidget* keys = view->focusProxy() ? view->focusProxy() : view;
        TypeKeys(keys, U("Ъ"));
        ASSERT_TRUE(uitest::WaitUntil([&] { return view->IsPageDirty(); }));
    };

    editByHand();
    // Cancel: «Правка» stays, with the text.
    messages.Clear();
    messages.QueueReply(MsgReply::Cancel);
    chooseTab(0);
    EXPECT_EQ(messages.Texts(), QStringList{QuestionAboutDocument(View()->GetDocument()->GetTitle(),
                                                                  U("Текст был изменен. Внести изменения в архивный "
                                                                    "документ?"))});
    EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 2);
    EXPECT_EQ(View()->m_nViewMode, ViewModeEditText);
    EXPECT_TRUE(View()->IsPageDirty());
    // No: the tab changes, asked once.
    messages.Clear();
    messages.QueueReply(MsgReply::No);
    chooseTab(0);
    EXPECT_EQ(messages.Texts(), QStringList{QuestionAboutDocument(View()->GetDocument()->GetTitle(),
                                                                  U("Текст был изменен. Внести изменения в архивный "
                                                                    "документ?"))});
    EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 0);

    // «Сохранить» under «Правка» puts the text into its record and keeps the
    // page editable under «Правка», unchanged until the next key, which lands
    // in the text; nothing is asked.
    editByHand();
    CTervikView* view = View();
    messages.Clear();
    ASSERT_TRUE(uitest::WaitUntil([&] {
        frame.UpdateCommandUI();
        return frame.Action(Cmd(CommandId::SaveToBinder))->isEnabled();
    }));
    frame.Action(Cmd(CommandId::SaveToBinder))->trigger();
    EXPECT_TRUE(messages.Texts().isEmpty()) << uitest::S(messages.Texts().join(U("|")));
    EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 2);
    EXPECT_EQ(view->m_nViewMode, ViewModeEditText);
    EXPECT_EQ(StoredViewMode(view->GetDocument()->body), ViewModeEditText);
    EXPECT_FALSE(view->IsPageDirty());
    auto storedBody = [&] {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Body FROM ") + db.QuotedTable(binder) +
                            QStringLiteral(" WHERE BookID = ?"),
                            {view->GetDocument()->m_nArchivedId}));
        return rs.IsEOF() ? QString() : rs.GetFieldText(0);
    };
    EXPECT_TRUE(storedBody().contains(U("Ъ"))) << uitest::S(storedBody().right(300));
    QWidget* keys = view->focusProxy() ? view->focusProxy() : view;
    TypeKeys(keys, U("Ы"));
    ASSERT_TRUE(uitest::WaitUntil([&] { return view->IsPageDirty() && view->GetBodyHtml().contains(U("ЪЫ")); }))
        << uitest::S(view->GetBodyHtml().right(300));
    // Closing it with the binder's page open asks once; Yes stores the key.
    const QString title = view->GetDocument()->GetTitle();
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    const qsizetype open = frame.ChildFrames().size();
    auto* windowTabs = frame.MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(windowTabs, nullptr);
    QWidget* close = windowTabs->tabButton(windowTabs->currentIndex(), QTabBar::RightSide);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(uitest::WaitUntil([&] { return frame.ChildFrames().size() == open - 1; }));
    EXPECT_EQ(messages.Texts(), QStringList{QuestionAboutDocument(title,
                                                                  U("Текст был изменен. Внести изменения в архивный "
                                                                    "документ?"))});
}


// The binder library answered by choosing one binder.
class BinderChooser : public IProgramServices {
public:
    explicit BinderChooser(const QString& name) : m_name(name), m_previous(SetProgramServices(this)) {}
    ~BinderChooser() override { SetProgramServices(m_previous); }
    bool RunLibraryWindow(int mode, int, QWidget*, LibraryChoice* choice) override
    {
        modes << mode;
        choice->kind = 1;
        choice->name = m_name;
        return true;
    }
    QList<int> modes;

private:
    QString m_name;
    IProgramServices* m_previous;
};

// What drops the hand edit of the new document.
enum class Leaving { ToDocumentTab, TabCloseButton, MainWindowClose };

// Program B started with its binder: «Привет мир» typed under «Правка» into
// «Документ 1», which has no record behind it.
class NewDocumentFilingB : public BinderFilingB {
protected:
    void TypeIntoTheNewDocument()
    {
        ASSERT_TRUE(progb::theApp.InitInstance({}));
        progb::CMainFrame& frame = Frame();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        MakeBinder();
        view = View();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetDocument()->documentKind, DocKindArchivedText);
        ASSERT_LE(view->GetDocument()->m_nArchivedId, 0);
        ribbonTabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
        ASSERT_TRUE(ribbonTabs && ribbonTabs->isVisible());
        QTest::mouseClick(ribbonTabs, Qt::LeftButton, Qt::NoModifier, ribbonTabs->tabRect(2).center());
        ASSERT_TRUE(uitest::WaitUntil([&] {
            return view->m_nViewMode == ViewModeEditText && view->HasPage() &&
                   RunJs(QStringLiteral("document.designMode")).toString() == QStringLiteral("on");
        }));
        RunJs(QStringLiteral("(function(){ document.body.focus(); return true; })()"));
        view->setFocus();
        TypeKeys(view->focusProxy() ? view->focusProxy() : view, U("Привет мир"));
        ASSERT_TRUE(
            uitest::WaitUntil([&] { return view->IsPageDirty() && view->GetBodyHtml().contains(U("Привет мир")); }));
    }
    QVariant RunJs(const QString& script)
    {
        QVariant result;
        bool done = false;
        view->Page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        uitest::WaitUntil([&] { return done; }, 10000);
        return result;
    }
    CTervikView* view = nullptr;
    QTabBar* ribbonTabs = nullptr;
};

class UnfiledTextFilingB : public NewDocumentFilingB, public ::testing::WithParamInterface<Leaving> {};

// «Привет мир» typed into «Документ 1» (no record behind it) and then the
// edit tab left, the document tab's ✖ or the main window's close: Yes to the
// question files the text as a new record of the binder chosen, as
// «Сохранить» does, and the action goes on.
TEST_P(UnfiledTextFilingB, YesFilesTheHandEditAsANewRecordAndTheActionGoesOn)
{
    TypeIntoTheNewDocument();
    if (HasFatalFailure())
        return;
    progb::CMainFrame& frame = Frame();

    BinderChooser chooser(binder);
    messages.Clear();
    messages.QueueReply(MsgReply::Yes); // file the text
    messages.QueueReply(MsgReply::Yes); // choose a binder for it
    // The new record's card: Enter stores it.
    QPointer<QWidget> handled;
    int cards = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* card = QApplication::activeModalWidget();
        if (!card || card == handled)
            return;
        handled = card;
        ++cards;
        if (QLineEdit* field = Control<QLineEdit>(card, 1173))
            PressKey(field, Qt::Key_Return);
    });
    answer.start();
    const qsizetype open = frame.ChildFrames().size();
    switch (GetParam()) {
    case Leaving::ToDocumentTab:
        QTest::mouseClick(ribbonTabs, Qt::LeftButton, Qt::NoModifier, ribbonTabs->tabRect(0).center());
        break;
    case Leaving::TabCloseButton: {
        auto* tabs = frame.MdiArea()->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        QWidget* close = tabs->tabButton(tabs->currentIndex(), QTabBar::RightSide);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        break;
    }
    case Leaving::MainWindowClose: frame.close(); break;
    }
    answer.stop();
    EXPECT_EQ(messages.Texts(), (QStringList{U("Документ \"Документ 1\"\n\nТекст документа изменен. "
                                                   "Сохранить его в подшивке?"),
                                             U("Определить подшивку для хранения документов, подготовленных "
                                               "активным шаблоном?")}));
    EXPECT_EQ(chooser.modes, QList<int>{1});
    EXPECT_EQ(cards, 1);
    // One record, holding the typed text.
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(dbPath));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT Body FROM ") + db.QuotedTable(binder)));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_TRUE(rs.GetFieldText(0).contains(U("Привет мир"))) << uitest::S(rs.GetFieldText(0));
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    rs.Close();
    db.Close();
    if (GetParam() == Leaving::ToDocumentTab) {
        EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 0);
        EXPECT_TRUE(uitest::WaitUntil([&] { return view->m_nViewMode == ViewModeCompose; }));
    } else {
        EXPECT_TRUE(uitest::WaitUntil([&] { return frame.ChildFrames().size() == open - 1; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, UnfiledTextFilingB,
                         ::testing::Values(Leaving::ToDocumentTab, Leaving::TabCloseButton, Leaving::MainWindowClose),
                         [](const ::testing::TestParamInfo<Leaving>& info) {
                             return std::string(info.param == Leaving::ToDocumentTab    ? "DocumentTab"
                                                : info.param == Leaving::TabCloseButton ? "TabClose"
                                                                                        : "MainWindowClose");
                         });

// Yes, a binder chosen, but the binder has lost its table: the failure is
// reported, nothing is filed, and «Правка» stays with the text.
TEST_F(NewDocumentFilingB, AFilingThatFailsKeepsTheEditTabAndTheText)
{
    TypeIntoTheNewDocument();
    if (HasFatalFailure())
        return;
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        ASSERT_TRUE(db.DeleteTable(binder));
    }
    BinderChooser chooser(binder);
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    messages.QueueReply(MsgReply::Yes);
    QTest::mouseClick(ribbonTabs, Qt::LeftButton, Qt::NoModifier, ribbonTabs->tabRect(0).center());
    EXPECT_EQ(messages.Texts(), (QStringList{U("Документ \"Документ 1\"\n\nТекст документа изменен. "
                                                   "Сохранить его в подшивке?"),
                                             FilingChooseBinderText(), FilingFailedText()}));
    EXPECT_EQ(Frame().RibbonBar()->CurrentTab(), 2);
    EXPECT_EQ(view->m_nViewMode, ViewModeEditText);
    EXPECT_TRUE(view->IsPageDirty());
    EXPECT_TRUE(RunJs(QStringLiteral("document.body.innerText")).toString().contains(U("Привет мир")));
}

} // namespace filing_ui_test
