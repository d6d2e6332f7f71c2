// Archived texts: the cut of an edited page, the window title, and reading,
// storing and the question before storing through the document, on real
// register files.
#include <gtest/gtest.h>

#include <QFile>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/questiontext.h"
#include "register/archivedtext.h"
#include "register/registerservices.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tests/register/registertestutil.h"

namespace archived_text_test {

// Turns a UTF-8 literal into a QString, so the Cyrillic texts below compare by character and not
// by byte.
QString U(const char* text) { return QString::fromUtf8(text); }

// Each row gives a body and what must be left of it. The cut runs from the first DIV to the end of
// the last closing DIV tag, or to the end of the body when no such tag follows. The opening tag
// comes out as "<DIV" whatever its case was, while the closing tag and nested DIVs keep theirs:
// "x<DiV>а</DIV ><p>б" gives "<DIV>а</DIV >".
TEST(ArchivedTextCutTest, KeepsFromTheFirstDivThroughTheLastClosingDiv)
{
    struct Case {
        const char* what;
        const char* body;
        const char* kept;
    } cases[] = {
        {"paragraphs around the text", "<P>до</P><DIV class=a><P>текст</P></DIV><P>после</P>",
         "<DIV class=a><P>текст</P></DIV>"},
        {"the browser's lower case, inside the edit page's table",
         "<table><tbody><tr><td><div style=\"x\"><p>а</p></div></td></tr></tbody></table>",
         "<DIV style=\"x\"><p>а</p></div>"},
        {"nested and several DIVs: through the last closing tag", "<div><div>а</div>б</div><div>в</div><p>г</p>",
         "<DIV><div>а</div>б</div><div>в</div>"},
        {"a closing tag with a blank", "x<DiV>а</DIV ><p>б", "<DIV>а</DIV >"},
        {"a DIV never closed keeps everything from it", "<p>а</p><div>текст <p>ещё</p>", "<DIV>текст <p>ещё</p>"},
        {"\"/D\" in a link and </DL> cut nothing",
         "<div>см. <a href=\"http://h/Docs/Data\">ссылку</a><dl><dt>а</dt></dl>",
         "<DIV>см. <a href=\"http://h/Docs/Data\">ссылку</a><dl><dt>а</dt></dl>"},
        {"no DIV: the whole body", "<p><a href=\"x/Doc\">а</a></p><dl></dl>", "<p><a href=\"x/Doc\">а</a></p><dl></dl>"},
        {"a tag that only begins with div is none", "<divider>а</divider>", "<divider>а</divider>"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        // Adds the row's description to a failure, since every row fails at the same line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CutArchivedBody(U(c.body)), U(c.kept));
    }
}

// The marker is removed and no blank takes its place, so the words on both sides join. A cell that
// holds nothing but the marker leaves the bare prefix with its trailing blank.
TEST(ArchivedTextCutTest, TitleDropsTheBlankCellMarker)
{
    EXPECT_EQ(ArchivedTextTitle(U("ООО&nbsp;«Ромашка»")), U("Реестр: ООО«Ромашка»"));
    EXPECT_EQ(ArchivedTextTitle(U("&nbsp;")), U("Реестр: "));
    EXPECT_EQ(ArchivedTextTitle(U("ИП Иванов")), U("Реестр: ИП Иванов"));
    EXPECT_EQ(NoArchiveAccessText(), U("Нет доступа к архивному документу."));
    EXPECT_EQ(ArchivedTextNotFoundText(), U("Текст не найден"));
}

// The page composer's wrapping, recognisable in what the document receives.
class WrappingComposer : public IPageComposer {
public:
    QString ComposePageHtml(CTervikDoc&, int) override { return QString(); }
    QString ComposePrintHtml(CTervikDoc&, int) override { return QString(); }
    QString GetFinalHtml(CTervikDoc&) override { return QString(); }
    QString WrapTextForEditing(CTervikDoc&, const QString& text, int printForm) override
    {
        // Form 0 around "abc" gives "[0|abc]", so a comparison shows both the form number passed
        // and that the text was wrapped exactly once. The number is filled in before the text is
        // joined on, so a percent sign in the text is left alone.
        return QStringLiteral("[%1|").arg(printForm) + text + QStringLiteral("]");
    }
};

// The view's body mirror and changed flag.
class BodyView : public IDocumentView {
public:
    bool IsPageDirty() const override { return dirty; }
    // Differs from the body on purpose: if the whole page were stored in place of the body, the
    // comparisons of the stored text would fail.
    QString GetPageHtml() const override { return QStringLiteral("<HTML>whole page</HTML>"); }
    QString GetBodyHtml() const override { return body; }
    bool dirty = false;
    QString body;
};

// Gives each test its own register file with a filled table, and puts the process-wide composer,
// field services and register path back afterwards.
class ArchivedTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        // The owner's number is part of the table's name, book100009 here, and EnsureRegisterTable
        // takes no argument, so it must be set before that call.
        g_registerOwner = 100009;
        ASSERT_TRUE(EnsureRegisterTable());
        InstallRegisterFieldServices();
        // The composer is a member of the fixture and dies with it, so the one it replaces is kept
        // for TearDown to put back.
        previousComposer = CTervikDoc::SetPageComposer(&composer);
        // Records 1 .. 57; 57 holds the text.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // The other records get a body with their own number, such as "body 5", so a test can tell
        // that a record was left untouched.
        for (int id = 1; id <= 57; ++id) {
            ASSERT_TRUE(db.Execute(
                QStringLiteral("INSERT INTO book100009 (BookID, Number, NumberS, Kontragent, Body) VALUES (?, ?, ?, ?, ?)"),
                {id, id, QString::number(id), id == 57 ? U("ООО&nbsp;Ромашка") : U("&nbsp;"),
                 id == 57 ? kStored : QStringLiteral("body %1").arg(id)}));
        }
    }
    void TearDown() override
    {
        CTervikDoc::SetPageComposer(previousComposer);
        RemoveRegisterFieldServices();
        // Undoes the read-only state some tests set. TearDown also runs when a failed ASSERT ends
        // a test early, so the file doesn't stay locked.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        SetRegisterDbPath(QString());
    }

    // Reads the stored text over a connection of its own, straight from the file and not through
    // the document. A missing record gives a null QVariant. The checks are EXPECT because ASSERT
    // can't be used in a function that returns a value.
    QVariant Body(int id)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Body FROM book100009 WHERE BookID=?"), {id}));
        return rs.GetRecordCount() > 0 ? rs.GetFieldValue(0) : QVariant();
    }

    // Points the register at a file that exists but is no database, which is a different case from
    // a path with no file.
    void MakeGarbage()
    {
        const QString garbage = testenv::MakeTempFolder(QStringLiteral("bad")) + QStringLiteral("registry.mdb");
        ASSERT_TRUE(testenv::WriteFileBytes(garbage, QByteArray(8192, 'x')));
        SetRegisterDbPath(garbage);
    }

    // Has the shape that storing produces: the style, a line break, then the DIV.
    const QString kStored = QStringLiteral("STYLE RULE\r\n<DIV>архивный текст</DIV>");
    QString path;
    WrappingComposer composer;
    IPageComposer* previousComposer = nullptr;
    MessageRecorder messages;
};

TEST_F(ArchivedTextTest, LoadingReadsThePendingRecordOnceAndThenTheDocumentsOwn)
{
    CTervikDoc doc;
    doc.m_nRequestedArchivedId = 57;
    // Starts at a number that is no record, so the 57 checked below can only come from the load.
    doc.m_nArchivedId = -1;
    const QString expected = QStringLiteral("[0|") + kStored + QStringLiteral("]");
    EXPECT_EQ(doc.LoadArchivedText(doc.m_nRequestedArchivedId, 0), expected);
    EXPECT_EQ(doc.m_nArchivedId, 57);
    EXPECT_EQ(doc.m_nRequestedArchivedId, 0);
    EXPECT_EQ(doc.documentKind, DocKindArchived);
    EXPECT_EQ(doc.body.bodyTree.header.text4, expected); // the edit buffer
    EXPECT_EQ(doc.GetTitle(), U("Реестр: ОООРомашка"));   // the marker goes, no blank comes

    // Emptied so that the second load has to set the title again.
    doc.SetTitle(QString());
    EXPECT_EQ(doc.LoadArchivedText(doc.m_nArchivedId, 1), QStringLiteral("[1|") + kStored + QStringLiteral("]"));
    EXPECT_EQ(doc.GetTitle(), U("Реестр: ОООРомашка"));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ArchivedTextTest, LoadingTellsWhyThereIsNoText)
{
    CTervikDoc doc;
    doc.SetTitle(QStringLiteral("kept"));
    // One past the last record: the query works and finds nothing, so no message is shown.
    EXPECT_EQ(doc.LoadArchivedText(58, 0), U("Текст не найден"));
    EXPECT_TRUE(messages.Texts().isEmpty());

    // An owner whose table cannot be made in a read-only file: the query fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    // The file is already read-only here, so no table can be made for this owner. The returned
    // text is the same as for a missing record, but the failed query also shows one message.
    g_registerOwner = 12;
    EXPECT_EQ(doc.LoadArchivedText(57, 0), U("Текст не найден"));
    EXPECT_EQ(messages.Texts().size(), 1);
    g_registerOwner = 100009;
    messages.Clear();

    // A read-only file still gives its texts.
    EXPECT_EQ(doc.LoadArchivedText(57, 0), QStringLiteral("[0|") + kStored + QStringLiteral("]"));

    MakeGarbage();
    EXPECT_EQ(doc.LoadArchivedText(57, 0), U("Нет доступа к архивному документу."));

    // With no file at all the result is an empty text, without the access text or a message.
    SetRegisterDbPath(testenv::MakeTempFolder(QStringLiteral("nofile")) + QStringLiteral("registry.mdb"));
    EXPECT_EQ(doc.LoadArchivedText(57, 0), QString());
    EXPECT_TRUE(messages.Texts().isEmpty());
    // The title still comes from the last load that succeeded; the two failed ones after it left
    // it alone.
    EXPECT_EQ(doc.GetTitle(), U("Реестр: ОООРомашка"));
}

TEST_F(ArchivedTextTest, StoringWritesTheStyleRuleAndTheCutBodyOfTheFirstView)
{
    CTervikDoc doc;
    BodyView view;
    doc.AttachView(&view);
    view.body = U("<table><tbody><tr><td><p>до</p><div class=\"s\"><p>правка</p></div><p>после</p></td></tr></tbody></table>");
    // An empty text means the body is taken from the attached view.
    EXPECT_TRUE(doc.StoreArchivedText(57, QString()));
    EXPECT_EQ(Body(57).toString(), doc.FormatHeaderFooterStyle() + U("\r\n<DIV class=\"s\"><p>правка</p></div>"));
    // Makes sure the style isn't practically empty, as the comparisons here build their expected
    // value from the same call.
    EXPECT_TRUE(doc.FormatHeaderFooterStyle().size() > 10);

    // A text given is stored in place of the view's.
    EXPECT_TRUE(doc.StoreArchivedText(3, U("<p>x</p><DIV>дано</DIV><p>y</p>")));
    EXPECT_EQ(Body(3).toString(), doc.FormatHeaderFooterStyle() + U("\r\n<DIV>дано</DIV>"));

    // A body without a DIV is stored whole.
    view.body = U("<p>только абзац</p>");
    EXPECT_TRUE(doc.StoreArchivedText(4, QString()));
    EXPECT_EQ(Body(4).toString(), doc.FormatHeaderFooterStyle() + U("\r\n<p>только абзац</p>"));

    // No record, no page: nothing stored, nothing said.
    EXPECT_FALSE(doc.StoreArchivedText(99, QString()));
    view.body.clear();
    EXPECT_FALSE(doc.StoreArchivedText(5, QString()));
    EXPECT_EQ(Body(5).toString(), QStringLiteral("body 5"));
    doc.DetachView(&view);
    EXPECT_FALSE(doc.StoreArchivedText(5, QString()));
    EXPECT_EQ(Body(5).toString(), QStringLiteral("body 5"));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// A file that is read-only or no database gives one message per attempt, while a missing file
// fails silently. All three return false.
TEST_F(ArchivedTextTest, StoringIntoARegisterThatCannotBeWrittenIsReported)
{
    CTervikDoc doc;
    BodyView view;
    doc.AttachView(&view);
    view.body = U("<div>новое</div>");

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    EXPECT_FALSE(doc.StoreArchivedText(57, QString()));
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(Body(57).toString(), kStored);
    messages.Clear();

    MakeGarbage();
    EXPECT_FALSE(doc.StoreArchivedText(57, QString()));
    EXPECT_EQ(messages.Texts().size(), 1);
    messages.Clear();

    SetRegisterDbPath(testenv::MakeTempFolder(QStringLiteral("nofile")) + QStringLiteral("registry.mdb"));
    EXPECT_FALSE(doc.StoreArchivedText(57, QString()));
    EXPECT_TRUE(messages.Texts().isEmpty());
    doc.DetachView(&view);
}

TEST_F(ArchivedTextTest, ChangedTextIsStoredOnlyWhenTheUserSaysYes)
{
    // The question names its document.
    const QString question = U("Документ \"Реестр: 57\"\n\nТекст был изменен. Внести изменения в архивный документ?");
    // "result" tells whether the caller may go on, which isn't the same as "stored": answering No
    // gives true with the old text kept, while Cancel and a failed store give false.
    struct Case {
        const char* what;
        bool dirty;
        MsgReply reply;
        bool readOnly;
        bool result;
        bool asked;
        bool stored;
    } cases[] = {
        {"unchanged: no question", false, MsgReply::Yes, false, true, false, false},
        {"Yes stores", true, MsgReply::Yes, false, true, true, true},
        {"No goes on without storing", true, MsgReply::No, false, true, true, false},
        {"Cancel stops", true, MsgReply::Cancel, false, false, true, false},
        {"a failed store stops, reported", true, MsgReply::Yes, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // Puts the old text back for each row, since the Yes row leaves a changed one behind. It
        // has to come before the file is made read-only.
        ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE book100009 SET Body=? WHERE BookID=57"), {kStored}));
        db.Close();
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        }

        CTervikDoc doc;
        BodyView view;
        view.dirty = c.dirty;
        view.body = U("<div>изменено</div>");
        doc.AttachView(&view);
        doc.m_nArchivedId = 57;
        doc.SetTitle(U("Реестр: 57"));
        messages.Clear();
        // A reply is queued only for rows that ask, so none is left waiting after the unchanged
        // row.
        if (c.dirty)
            messages.QueueReply(c.reply);
        EXPECT_EQ(doc.SaveArchivedTextIfModified(), c.result);
        const QStringList texts = messages.Texts();
        // The question must come first; the report of a failed store follows it.
        EXPECT_EQ(!texts.isEmpty() && texts.first() == question, c.asked);
        if (c.asked) {
            EXPECT_EQ(messages.Messages().front().buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(messages.Messages().front().icon, MsgIcon::Question);
        }
        // The failed store counts 1 + 1 = 2 messages, Yes, No and Cancel 1, and the unchanged row
        // 0.
        EXPECT_EQ(texts.size(), (c.asked ? 1 : 0) + (c.readOnly ? 1 : 0));
        EXPECT_EQ(Body(57).toString() != kStored, c.stored);
        doc.DetachView(&view);
        // Without this the next row's UPDATE would fail on a file left read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace archived_text_test
