// The sample loan agreement that ships in the installation tree: built from its
// JSON source, it composes into a contract that reads right with the answers it
// ships with and with others, and dumps back to its source.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "common/testenv.h"
#include "model/body.h"
#include "platform/archive.h"
#include "toolrun.h"

namespace {

// The built file is looked up under the data root and its source under the source root; below
// those roots the two paths differ only by the folder "resources/install" and the ending ".json".
const QString kBuilt = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");
const QString kSource = QStringLiteral(TERVIK_SOURCE_DIR "/resources/install/templates/Примерная библиотека/Договор займа.adf.json");

using SampleRun = toolrun::ToolResult;

SampleRun SampleTool(const QStringList& args)
{
    return toolrun::RunTool(args);
}

// The page body as a reader sees it: no tags, non-breaking blanks as blanks,
// runs of white space as one blank.
QString ReadableText(const QString& page)
{
    // The search for "<BODY" is case-sensitive and stops before the bracket, so attributes may
    // follow. If nothing is found, the position is -1 and mid() returns the whole page.
    QString text = page.mid(page.indexOf(QStringLiteral("<BODY")));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // A tag becomes a blank, not nothing, so that words of neighbouring cells or paragraphs do not
    // run together. The price is that a tag standing before a comma leaves a blank there:
    // "Ли</B>," reads "Ли ,".
    text.replace(tag, QStringLiteral(" "));
    // Entities are replaced before simplified() runs, so that their blanks merge with the ones
    // around them.
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&#160;"), QStringLiteral(" "));
    return text.simplified();
}

// The variable record of the question named `name` on any page.
CPar* Question(CBody& body, const QString& name)
{
    // Pages are searched in order and the first match wins. The result points at the record
    // itself, so what a caller writes through it is what WithAnswers then saves.
    for (int p = 0; p < body.dialogTree.GetCount(); ++p) {
        CRaz& page = *body.dialogTree.GetRaz(p);
        for (int v = 0; v < page.GetParCount(); ++v) {
            if (page.GetPar(v)->header.text1 == name)
                return page.GetPar(v);
        }
    }
    // The failure is recorded without stopping the test, so the caller still needs a record it can
    // write to. The stand-by record is static: it outlives the call, and a later miss gets the
    // same one with whatever was written to it.
    ADD_FAILURE() << "no question " << name.toStdString();
    static CPar none;
    return &none;
}

// The built template with its answers changed as the question dialogs would
// store them, written to a temporary file.
QString WithAnswers(const std::function<void(CBody&)>& answer)
{
    CBody body;
    {
        // The inner block ends the loading archive, and then the file it reads from, before the
        // answers are changed.
        QFile file(kBuilt);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        CArchive ar(&file, CArchive::load);
        body.Serialize(ar);
    }
    // A fatal assertion inside the callback leaves only the callback. The body is still saved and
    // composed, and the test is already marked as failed.
    answer(body);
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    // This archive is still in scope when the bytes are used, so it is closed by hand and not left
    // to its destructor.
    ar.Close();
    // The changed copy goes to a temporary folder because kBuilt must stay as shipped: the first
    // case and the dump test both read it.
    const QString path = testenv::MakeTempFolder(QStringLiteral("loan")) + QStringLiteral("Договор займа.adf");
    EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
    return path;
}

QJsonObject ParseSampleJson(const QByteArray& text)
{
    QJsonParseError error;
    // Text that does not parse gives an empty object after a recorded failure, so callers must not
    // take the result as proof of valid input.
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

} // namespace

TEST(SampleTemplate, LoanAgreementComposesAsAReaderExpects)
{
    ASSERT_TRUE(QFile::exists(kBuilt)) << kBuilt.toStdString();
    struct Case {
        const char* name;
        std::function<void(CBody&)> answer; // empty: the file as it ships
        std::vector<QString> present;
        std::vector<QString> absent;
    };
    // Passages are matched as unbroken pieces of the readable text, so each one also checks
    // punctuation, blanks and clause numbers.
    const std::vector<Case> cases = {
        {"shipped answers",
         {},
         {"ДОГОВОР ЗАЙМА",
          "г. Москва «10» марта 2025 г.",
          "Гражданин Петров Сергей Николаевич, именуемый в дальнейшем «Займодавец»",
          "1.1. Займодавец передает в собственность Заемщику денежные средства в размере 150 000,00 руб. "
          "(сто пятьдесят тысяч рублей)",
          // The interest clause is left out and takes no number.
          "1.2. Заем является беспроцентным",
          "2. ПОРЯДОК ПРЕДОСТАВЛЕНИЯ И ВОЗВРАТА ЗАЙМА",
          "подтверждается распиской Соколова А. В., составленной",
          "2.2. Заемщик обязуется возвратить Сумму займа в течение 12 (двенадцати) месяцев со дня",
          "а) возвратить Сумму займа досрочно, полностью или по частям; б) получать",
          "2.4. Сумма займа считается возвращенной",
          "подписанной Петровым С. Н. и переданной",
          "5. АДРЕСА, РЕКВИЗИТЫ И ПОДПИСИ СТОРОН",
          "/ Петров С. Н.",
          "/ Соколов А. В."},
         {"годовых", "процентами", "уплатив проценты", "{", "}"}},
        {"interest-bearing loan with another borrower, sum and term",
         [](CBody& body) {
             CPar* interest = Question(body, QStringLiteral("процентный заем"));
             interest->header.text2 = QStringLiteral("вкл");
             // Guards items[0] below; the record returned for a missing question would stop here
             // too.
             ASSERT_EQ(interest->items.GetSize(), 1);
             interest->items[0].flag = 1;
             // The rate itself is left alone here, so the 12 percent expected below is the shipped
             // answer.
             Question(body, QStringLiteral("ставка"))->header.number = 0; // shown now
             // A decimal comma with a single digit: "2500,5" must read as 2 500,50, that is fifty
             // kopecks and not five.
             Question(body, QStringLiteral("сумма займа"))->header.text2 = QStringLiteral("2500,5");
             // One month checks the singular, "1 (одного) месяца", against the shipped "12
             // (двенадцати) месяцев".
             Question(body, QStringLiteral("срок займа"))->header.text2 = QStringLiteral("1");
             Question(body, QStringLiteral("фио заемщика"))->header.text2 = QStringLiteral("Кузнецов Олег Петрович");
         },
         {"гражданин Кузнецов Олег Петрович, именуемый в дальнейшем «Заемщик»",
          "2 500,50 руб. (две тысячи пятьсот рублей пятьдесят копеек)",
          "1.2. За пользование Суммой займа Заемщик уплачивает Займодавцу проценты из расчета "
          "12 (двенадцати) процентов годовых",
          "2.1. Займодавец передает",
          "распиской Кузнецова О. П., составленной",
          "вместе с начисленными процентами в течение 1 (одного) месяца со дня",
          "по частям, уплатив проценты за фактическое время пользования займом;",
          "/ Кузнецов О. П."},
         {"беспроцентным", "1.3.", "{", "}"}},
        {"a woman borrower, a lender without a patronymic and a fractional rate",
         [](CBody& body) {
             CPar* interest = Question(body, QStringLiteral("процентный заем"));
             interest->header.text2 = QStringLiteral("вкл");
             ASSERT_EQ(interest->items.GetSize(), 1);
             interest->items[0].flag = 1;
             CPar* rate = Question(body, QStringLiteral("ставка"));
             rate->header.number = 0; // shown now
             // A fraction governs the singular genitive, hence "процента годовых" is expected and
             // "процентов годовых" is ruled out.
             rate->header.text2 = QStringLiteral("7,5");
             // With two words only, nothing may be left where the patronymic would stand; the
             // absent passage "Ким Ли ," catches a stray blank before the comma.
             Question(body, QStringLiteral("фио займодавца"))->header.text2 = QStringLiteral("Ким Ли");
             // A woman's name must change the words around it ("гражданка", "именуемая") and its
             // own case form, "Кузнецовой А. С.".
             Question(body, QStringLiteral("фио заемщика"))->header.text2 = QStringLiteral("Кузнецова Анна Сергеевна");
         },
         {"Гражданин Ким Ли, именуемый в дальнейшем «Займодавец»",
          "гражданка Кузнецова Анна Сергеевна, именуемая в дальнейшем «Заемщик»",
          "процента годовых",
          "распиской Кузнецовой А. С., составленной",
          "/ Кузнецова А. С."},
         {"Ким Ли ,", "гражданин Кузнецова", "именуемый в дальнейшем «Заемщик»", "процентов годовых", "{", "}"}},
    };
    for (const Case& c : cases) {
        // An empty std::function tests as false, so the first case composes the shipped file
        // itself, without a load and save in between.
        const QString path = c.answer ? WithAnswers(c.answer) : kBuilt;
        const SampleRun run = SampleTool({QStringLiteral("compose"), path});
        ASSERT_EQ(run.code, 0) << c.name << ": " << run.err.toStdString();
        const QString page = QString::fromUtf8(run.out);
        // Every field expanded without failure; the stored mode is the composed
        // document, without the anchors of the change-template mode.
        EXPECT_FALSE(page.contains(QStringLiteral("<FONT COLOR=red>"))) << c.name;
        EXPECT_FALSE(page.contains(QStringLiteral("window.external.Bing("))) << c.name;
        // The markup checks come before this step and use the raw page, since ReadableText drops
        // tags together with their attributes.
        const QString text = ReadableText(page);
        for (const QString& expected : c.present)
            EXPECT_TRUE(text.contains(expected)) << c.name << ": no \"" << expected.toStdString() << "\" in\n"
                                                 << text.toStdString();
        for (const QString& unexpected : c.absent)
            EXPECT_FALSE(text.contains(unexpected)) << c.name << ": \"" << unexpected.toStdString() << "\" in\n"
                                                    << text.toStdString();
    }
}

TEST(SampleTemplate, BuiltFileDumpsBackToItsSource)
{
    const SampleRun dump = SampleTool({QStringLiteral("dump"), kBuilt});
    ASSERT_EQ(dump.code, 0) << dump.err.toStdString();
    const QJsonObject source = ParseSampleJson(testenv::ReadFileBytes(kSource));
    // Two empty objects would compare equal, so an empty source must stop the test before the
    // comparison.
    ASSERT_FALSE(source.isEmpty()) << kSource.toStdString();
    // Parsed objects are compared, not bytes: indentation and the order of keys do not matter,
    // while values and the order within arrays do.
    EXPECT_EQ(ParseSampleJson(dump.out), source);
}
