// The sample library ("Примерная библиотека"), the starting layouts of a new
// template and program B's empty binder library, as the installation tree ships
// them: each built file dumps back to its JSON source, each template composes
// with the answers it ships into a text without failed or unexpanded fields, the
// library names files that exist, and a first run hands the user a data folder
// whose current library is the sample one.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDate>
#include <QVariantMap>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "common/testenv.h"
#include "model/abbreviation.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "platform/sharedfilelock.h"
#include "tervik_buildpaths.h"
#include "toolrun.h"

namespace {

// The name serves as the folder name, as the base name of the ".ltr" file and as the library name
// that a first run is expected to set. The folder constant below spells it out again, so a rename
// has to change both.
const QString kLibraryName = QStringLiteral("Примерная библиотека");
// The JSON sources lie in the source tree and the built files in the data folder, under the same
// relative paths. Both constants end in a slash because the relative path is appended by plain
// concatenation.
const QString kInstallSource = QStringLiteral(TERVIK_SOURCE_DIR "/resources/install/");
// The final slash matters here for one more reason: the first-run test compares this string with
// programFolder exactly.
const QString kInstallBuilt = QStringLiteral(TERVIK_DATA_DIR "/");
const QString kLibraryFolder = QStringLiteral("templates/Примерная библиотека/");
const QString kGuideName = QStringLiteral("Пошаговое руководство");
const QString kGuideFolder = QStringLiteral("templates/Пошаговое руководство/");

// One shipped template or layout: where it lies in the installation tree and
// phrases its composed text must hold with the answers it ships.
struct SampleFile {
    // The same relative path leads to two files: the built one below kInstallBuilt and, with
    // ".json" appended, its source below kInstallSource.
    QString relative; // below the installation tree, e.g. "private/Макет договора.adf"
    // Phrases are searched in the result of ReaderText, so they are written with single blanks and
    // may run over a paragraph end. "«10» марта 2026 г. 2.3." joins the end of one clause to the
    // number of the next and so checks the numbering too.
    std::vector<QString> phrases;
    // Texts that must be missing: the clause that the shipped answers leave out, or a number that
    // would appear if a left-out clause were still counted.
    std::vector<QString> absent;
};

const std::vector<SampleFile>& SampleFiles()
{
    // The list is built at the first call and shared by the tests that walk it. Its amounts and
    // dates follow from the shipped answers, so a changed answer in a JSON source needs its
    // phrases changed here. In the service contract a price of 45 000 with a share of 30 percent
    // gives an advance of 13 500 and a rest of 31 500.
    static const std::vector<SampleFile> files = {
        {kLibraryFolder + QStringLiteral("Договор займа.adf"),
         {QStringLiteral("ДОГОВОР ЗАЙМА"), QStringLiteral("150 000,00 руб. (сто пятьдесят тысяч рублей)"),
          QStringLiteral("в течение 12 (двенадцати) месяцев со дня ее получения, но не позднее «10» марта 2026 г. 2.3."),
          QStringLiteral("/ Соколов А. В.")},
         {}},
        {kLibraryFolder + QStringLiteral("Договор купли-продажи автомобиля.adf"),
         {QStringLiteral("ДОГОВОР КУПЛИ-ПРОДАЖИ АВТОМОБИЛЯ"),
          QStringLiteral("г. Москва «14» апреля 2025 г."),
          QStringLiteral("Гражданин Морозов Дмитрий Александрович, именуемый в дальнейшем «Продавец»"),
          QStringLiteral("гражданка Белова Ольга Викторовна, именуемая в дальнейшем «Покупатель»"),
          QStringLiteral("б) идентификационный номер (VIN): XTAGFK330KY123456;"),
          QStringLiteral("2.1. Цена Автомобиля составляет 850 000,00 руб. (восемьсот пятьдесят тысяч рублей)."),
          // Payment by transfer: the cash clause is left out and takes no number.
          QStringLiteral("2.2. Покупатель перечисляет цену Автомобиля на банковский счет Продавца в течение 5 (пяти) "
                         "рабочих дней"),
          QStringLiteral("не позднее «18» апреля 2025 г. 3.2."),
          QStringLiteral("5. АДРЕСА, РЕКВИЗИТЫ И ПОДПИСИ СТОРОН"),
          QStringLiteral("/ Морозов Д. А."), QStringLiteral("/ Белова О. В.")},
         {QStringLiteral("наличными"), QStringLiteral("2.4.")}},
        {kLibraryFolder + QStringLiteral("Договор аренды нежилого помещения.adf"),
         {QStringLiteral("ДОГОВОР АРЕНДЫ НЕЖИЛОГО ПОМЕЩЕНИЯ"),
          QStringLiteral("г. Екатеринбург «01» февраля 2025 г."),
          QStringLiteral("Общество с ограниченной ответственностью «Уралинвест», именуемое в дальнейшем "
                         "«Арендодатель», в лице генерального директора Смирнова Алексея Павловича, действующего "
                         "на основании Устава"),
          QStringLiteral("в лице директора Орловой Марины Игоревны, действующей на основании Устава"),
          QStringLiteral("общей площадью 45,6 кв. м"),
          QStringLiteral("Договор заключен на срок с «01» февраля 2025 г. по «31» декабря 2025 г. включительно."),
          QStringLiteral("62 500,00 руб. (шестьдесят две тысячи пятьсот рублей) в месяц"),
          // Utilities included: the clause on separate payment is left out.
          QStringLiteral("2.2. Арендная плата включает плату за коммунальные услуги"),
          QStringLiteral("2.3. Арендная плата вносится ежемесячно"),
          QStringLiteral("3.2. Арендатор обязуется: а) использовать"),
          QStringLiteral("/ Смирнов А. П."), QStringLiteral("/ Орлова М. И.")},
         {QStringLiteral("возмещается Арендатором отдельно")}},
        {kLibraryFolder + QStringLiteral("Договор возмездного оказания услуг.adf"),
         {QStringLiteral("ДОГОВОР ВОЗМЕЗДНОГО ОКАЗАНИЯ УСЛУГ"),
          QStringLiteral("Акционерное общество «Сибирская логистика», именуемое в дальнейшем «Заказчик», в лице "
                         "генерального директора Ковалева Игоря Степановича, действующего на основании Устава"),
          QStringLiteral("гражданка Григорьева Елена Андреевна, именуемая в дальнейшем «Исполнитель»"),
          QStringLiteral("с «10» марта 2025 г. по «30» апреля 2025 г. включительно"),
          QStringLiteral("45 000,00 руб. (сорок пять тысяч рублей)"),
          // The advance and the rest are computed from the price and the share.
          QStringLiteral("2.2. Заказчик перечисляет Исполнителю аванс в размере 30 (тридцати) процентов стоимости "
                         "Услуг, что составляет 13 500,00 руб. (тринадцать тысяч пятьсот рублей)"),
          QStringLiteral("Оставшиеся 31 500,00 руб. (тридцать одна тысяча пятьсот рублей)"),
          QStringLiteral("2.3. Оплата производится"),
          QStringLiteral("/ Ковалев И. С."), QStringLiteral("/ Григорьева Е. А.")},
         {QStringLiteral("Заказчик оплачивает Услуги в течение")}},
        // The same contract linked to program B's binder "Договоры".
        {kLibraryFolder + QStringLiteral("Договор оказания услуг.adf"),
         {QStringLiteral("ДОГОВОР ВОЗМЕЗДНОГО ОКАЗАНИЯ УСЛУГ"), QStringLiteral("45 000,00 руб. (сорок пять тысяч рублей)"),
          QStringLiteral("/ Ковалев И. С."), QStringLiteral("/ Григорьева Е. А.")},
         {}},
        {kLibraryFolder + QStringLiteral("Доверенность.adf"),
         {QStringLiteral("ДОВЕРЕННОСТЬ"),
          QStringLiteral("Город Казань, пятое марта две тысячи двадцать пятого года"),
          QStringLiteral("Я, Сафина Алия Ринатовна, 17.06.1984 года рождения"),
          QStringLiteral("зарегистрированная по адресу: г. Казань, ул. Баумана, д. 15, кв. 6, настоящей доверенностью "
                         "уполномочиваю Захарова Павла Олеговича"),
          QStringLiteral("зарегистрированного по адресу: г. Казань, ул. Пушкина, д. 2, кв. 19"),
          QStringLiteral("Для выполнения этого поручения Захарову Павлу Олеговичу предоставляется право"),
          QStringLiteral("Доверенность выдана без права передоверия."),
          QStringLiteral("действительна до пятого марта две тысячи двадцать шестого года включительно"),
          QStringLiteral("/ Сафина А. Р.")},
         {QStringLiteral("в порядке передоверия")}},
        // The step-by-step guide: short texts without questions.
        {kGuideFolder + QStringLiteral("Составление договора.adf"),
         {QStringLiteral("СОСТАВЛЕНИЕ ДОГОВОРА"),
          QStringLiteral("1.1. Откройте библиотеку шаблонов: меню «Шаблон» → «Библиотека шаблонов» или клавиши Ctrl+O."),
          QStringLiteral("кнопками «Далее >» и «< Назад»")},
         {}},
        {kGuideFolder + QStringLiteral("Изменение пункта.adf"),
         {QStringLiteral("ИЗМЕНЕНИЕ ПУНКТА ДОГОВОРА"), QStringLiteral("«Режим» → «Изменение шаблона»")},
         {}},
        {kGuideFolder + QStringLiteral("Печать.adf"),
         {QStringLiteral("ПЕЧАТЬ ДОКУМЕНТА"), QStringLiteral("«Шаблон» → «Печать...» или клавиши Ctrl+P")},
         {}},
        {kGuideFolder + QStringLiteral("Регистрация и поиск.adf"),
         {QStringLiteral("РЕГИСТРАЦИЯ ДОГОВОРА И ЕГО ПОИСК"), QStringLiteral("«Учет» → «Зарегистрировать документ»"),
          QStringLiteral("«Учет» → «Поиск / Отбор»")},
         {}},
        {kGuideFolder + QStringLiteral("Составление документа.adf"),
         {QStringLiteral("СОСТАВЛЕНИЕ ДОКУМЕНТА"), QStringLiteral("нажмите «Шаблоны» (или клавиши Ctrl+O)")},
         {}},
        {kGuideFolder + QStringLiteral("Подшивки.adf"),
         {QStringLiteral("ДОКУМЕНТ В ПОДШИВКЕ"), QStringLiteral("подшивает договоры в подшивку «Договоры»")},
         {}},
        {QStringLiteral("private/Пустой шаблон.adf"),
         {QStringLiteral("НАЗВАНИЕ ДОКУМЕНТА"), QStringLiteral("1. Текст пункта.")},
         {}},
        {QStringLiteral("private/Макет договора.adf"),
         {QStringLiteral("ДОГОВОР № 1"),
          QStringLiteral("Общество с ограниченной ответственностью «Альфа», именуемое в дальнейшем «Заказчик», в "
                         "лице генерального директора Иванова Ивана Ивановича"),
          QStringLiteral("«Исполнитель», в лице директора Петровой Марии Сергеевны, действующей"),
          QStringLiteral("1. ПРЕДМЕТ ДОГОВОРА 1.1. Исполнитель обязуется"),
          QStringLiteral("100 000,00 руб. (сто тысяч рублей)"),
          QStringLiteral("/ Иванов И. И."), QStringLiteral("/ Петрова М. С.")},
         {}},
        {QStringLiteral("private/Макет допсоглашения.adf"),
         {QStringLiteral("ДОПОЛНИТЕЛЬНОЕ СОГЛАШЕНИЕ № 1 к договору № 1 от «01» января 2025 г."),
          QStringLiteral("(далее — «Договор») о нижеследующем: 1. Стороны договорились изложить пункт 2.1 Договора"),
          QStringLiteral("4. Соглашение составлено в двух экземплярах"),
          QStringLiteral("/ Иванов И. И.")},
         {QStringLiteral("1.1.")}},
        {QStringLiteral("private/Макет приложения.adf"),
         {QStringLiteral("Приложение № 1 к договору № 1 от «01» января 2025 г. ТЕХНИЧЕСКОЕ ЗАДАНИЕ"),
          QStringLiteral("/ Петрова М. С.")},
         {}},
    };
    return files;
}

// The page body as a reader sees it: no tags, non-breaking blanks as blanks,
// runs of white space as one blank.
QString ReaderText(const QString& page)
{
    // Everything before the first "<BODY" is cut off, so titles and styles in the head do not
    // count as document text. The search is case-sensitive. Without a match indexOf gives -1, and
    // mid(-1) returns the whole page.
    QString text = page.mid(page.indexOf(QStringLiteral("<BODY")));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // A tag becomes a blank and not nothing, otherwise the words of neighbouring paragraphs would
    // run together: "<P>a</P><P>b</P>" has to read "a b". The price is that a tag standing
    // directly before a comma leaves " ,", which the composition test reports.
    text.replace(tag, QStringLiteral(" "));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&#160;"), QStringLiteral(" "));
    // The angle brackets are decoded after the tags are gone. The guide's text has a button «<
    // Назад»; decoded earlier, its "<" would open a false tag, and the text up to the next ">"
    // would be lost.
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Runs of blanks and line breaks shrink to one blank and the ends are trimmed, which lets the
    // expected phrases ignore the line layout of the page.
    return text.simplified();
}

// A text that does not parse is reported as a failure under the name given in `what`, but the
// function still returns, with an empty object. A caller that compares two results must therefore
// make sure that one of them is not empty.
QJsonObject ParseJsonObject(const QByteArray& text, const QString& what)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << what.toStdString() << ": " << error.errorString().toStdString();
    return doc.object();
}

// Every built file of the library and the layouts, with the ".ltr" files.
QStringList ShippedBuiltFiles()
{
    QStringList files;
    for (const SampleFile& file : SampleFiles())
        files.append(file.relative);
    // The library files and the list of legal forms are no templates to compose, so they are
    // missing from SampleFiles and are added here for the dump comparison alone.
    files.append(kLibraryFolder + kLibraryName + QStringLiteral(".ltr"));
    files.append(kGuideFolder + kGuideName + QStringLiteral(".ltr"));
    files.append(QStringLiteral("archives/archives.ltr"));
    files.append(QStringLiteral("snippets/оргформа.lst"));
    return files;
}

// The check box question `name` ticked or cleared as the question dialog stores it.
void SetCheckBox(CBody& body, const QString& name, bool on)
{
    for (int p = 0; p < body.dialogTree.GetCount(); ++p) {
        CRaz& page = *body.dialogTree.GetRaz(p);
        for (int v = 0; v < page.GetParCount(); ++v) {
            CPar* question = page.GetPar(v);
            // The question is found by the name in text1 of its header, on whichever page it
            // stands. The first match ends the search, in contrast to the text answers in
            // WordsAgreeWithTheAnswers, which go to every question of that name.
            if (question->header.text1 != name)
                continue;
            // The state is held in two places: the header's text, "вкл" or empty, and the flag of
            // the single item. Both are set together, so that a reader of either one gets the same
            // answer.
            question->header.text2 = on ? QStringLiteral("вкл") : QString();
            // A check box question has exactly one item. A fatal assertion leaves only this
            // function, so the caller still writes and composes the file, and further failures may
            // follow from this one.
            ASSERT_EQ(question->items.GetSize(), 1) << name.toStdString();
            question->items[0].flag = on ? 1 : 0;
            return;
        }
    }
    // Reached only when no page has the question, for instance after it was renamed in the
    // template. Without this failure the test would compose the unchanged answers and complain
    // about missing phrases instead.
    ADD_FAILURE() << "no question " << name.toStdString();
}

// The shipped file with its answers changed, written to a temporary file of the same name.
QString WithChangedAnswers(const QString& relative, const std::function<void(CBody&)>& change)
{
    CBody body;
    {
        // The block ends the life of the archive and the file before the body is changed. The
        // shipped file is opened for reading only, so the installation tree stays as built for the
        // other tests.
        QFile file(kInstallBuilt + relative);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a QString. The function therefore runs on to its end even after a failure.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        CArchive ar(&file, CArchive::load);
        body.Serialize(ar);
    }
    change(body);
    QByteArray bytes;
    // Serialize works in both directions and takes the direction from the archive: the one above
    // was opened with CArchive::load, this one collects its output in `bytes`.
    CArchive ar(&bytes);
    body.Serialize(ar);
    // The archive works on `bytes`, so it is closed before the array is written to the file.
    ar.Close();
    // The changed copy goes to a temporary folder under its own file name, so whatever the tool
    // takes from the name stays the same as for the shipped template.
    const QString path = testenv::MakeTempFolder(QStringLiteral("answers")) + QFileInfo(relative).fileName();
    EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
    return path;
}

// The composed text of a template file as a reader sees it.
QString ComposedText(const QString& path)
{
    const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("compose"), path});
    EXPECT_EQ(run.code, 0) << run.Err().toStdString();
    // The red colour is an attribute inside a tag, so it has to be looked for in the raw page.
    // ReaderText strips the tags, and with them the only sign of a failed field.
    EXPECT_FALSE(run.Out().contains(QStringLiteral("COLOR=red"), Qt::CaseInsensitive)) << "a field failed";
    return ReaderText(run.Out());
}

} // namespace

TEST(SampleLibrary, EveryBuiltFileDumpsBackToItsSource)
{
    for (const QString& relative : ShippedBuiltFiles()) {
        SCOPED_TRACE(relative.toStdString());
        const QString built = kInstallBuilt + relative;
        // The source keeps the full name of the built file and adds ".json": "private/Пустой
        // шаблон.adf" comes from "private/Пустой шаблон.adf.json".
        const QString source = kInstallSource + relative + QStringLiteral(".json");
        // A fatal assertion ends the whole test and not just this round of the loop, so the files
        // after the first missing one are not looked at in that run.
        ASSERT_TRUE(QFileInfo::exists(built));
        const toolrun::ToolResult dump = toolrun::RunTool({QStringLiteral("dump"), built});
        ASSERT_EQ(dump.code, 0) << dump.Err().toStdString();
        const QJsonObject expected = ParseJsonObject(testenv::ReadFileBytes(source), source);
        // An unreadable source and an unreadable dump would both parse to empty objects and
        // compare equal. Requiring a filled source rules that out.
        ASSERT_FALSE(expected.isEmpty());
        // Parsed objects are compared, not texts, so indentation and the order of keys make no
        // difference. The order inside arrays still does.
        EXPECT_EQ(ParseJsonObject(dump.out, built), expected);
    }
}

TEST(SampleLibrary, ProgramBsBinderLibraryListsTheSampleBinder)
{
    // The binder library lists the binder "Договоры", whose layout ships beside it.
    const QString folder = kInstallBuilt + QStringLiteral("archives/");
    const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("library"), folder + QStringLiteral("archives.ltr")});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    // absolutePath returns the folder without a trailing slash, so the slash is added with the
    // file name. The result must match the path printed by the tool character by character.
    const QString binder = QDir(folder).absolutePath() + QStringLiteral("/Договоры.adf");
    // The listing is compared as a whole: kind, label and path separated by tabs, then a newline.
    // A second binder in the library would fail here just as a missing one would.
    EXPECT_EQ(run.Out().toStdString(), (QStringLiteral("binder\tДоговоры\t") + binder + QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(QFileInfo(binder).isFile());
}

TEST(SampleLibrary, EveryTemplateAndLayoutComposesWithItsShippedAnswers)
{
    for (const SampleFile& file : SampleFiles()) {
        // The trace adds the file's path to each failure below, without which a message would not
        // tell which of the templates it is about.
        SCOPED_TRACE(file.relative.toStdString());
        const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("compose"), kInstallBuilt + file.relative});
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        const QString page = run.Out();
        EXPECT_FALSE(page.contains(QStringLiteral("COLOR=red"), Qt::CaseInsensitive)) << "a field failed";
        const QString text = ReaderText(page);
        // An empty text would pass all the checks for unwanted marks and phrases below, so it
        // stops the test first.
        ASSERT_FALSE(text.isEmpty());
        // Fields are written in braces, so a brace in the composed text is a field that was not
        // expanded. It also means that a shipped template cannot use a literal brace in its
        // wording.
        EXPECT_FALSE(text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('}')))
            << "a field left unexpanded in\n" << text.toStdString();
        // A field that names no question expands to nothing and leaves its
        // punctuation behind.
        for (const char* mark : {" ,", " .", " ;", " )", "()", "«»"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(mark))) << "\"" << mark << "\" in\n" << text.toStdString();
        for (const QString& phrase : file.phrases)
            EXPECT_TRUE(text.contains(phrase)) << "no \"" << phrase.toStdString() << "\" in\n" << text.toStdString();
        for (const QString& phrase : file.absent)
            EXPECT_FALSE(text.contains(phrase)) << "\"" << phrase.toStdString() << "\" in\n" << text.toStdString();
    }
}

TEST(SampleLibrary, TheOtherAnswerOfEachChoiceReadsAsWell)
{
    struct Case {
        // The file name without folder and extension; the loop adds both.
        const char* file;
        const char* checkBox;
        // The state opposite to the shipped one, so that the clause which the previous test
        // expects to be left out is composed here.
        bool on;
        std::vector<QString> present;
        std::vector<QString> absent;
    };
    // Each choice swaps one wording for another, so both sides are checked: the new clause is
    // present and the old one gone. The numbers show that a left-out clause is not counted. In the
    // lease, the clause on utilities is 2.2 and the monthly payment 2.3 under either answer. In
    // the sale, the cash clause takes 2.2, and no 2.3 may follow before section 3.
    const std::vector<Case> cases = {
        {"Договор купли-продажи автомобиля", "расчет наличными", true,
         {QStringLiteral("2.2. Покупатель уплачивает Продавцу цену Автомобиля наличными денежными средствами в день "
                         "подписания настоящего договора."),
          QStringLiteral("3. ПЕРЕДАЧА АВТОМОБИЛЯ")},
         {QStringLiteral("банковский счет Продавца"), QStringLiteral("2.3.")}},
        {"Договор аренды нежилого помещения", "коммунальные включены", false,
         {QStringLiteral("2.2. Плата за коммунальные услуги в арендную плату не входит и возмещается Арендатором "
                         "отдельно"),
          QStringLiteral("2.3. Арендная плата вносится ежемесячно")},
         {QStringLiteral("Арендная плата включает")}},
        {"Договор возмездного оказания услуг", "предоплата", false,
         {QStringLiteral("2.2. Заказчик оплачивает Услуги в течение пяти рабочих дней со дня подписания Сторонами "
                         "акта сдачи-приемки оказанных Услуг."),
          QStringLiteral("2.3. Оплата производится")},
         {QStringLiteral("аванс"), QStringLiteral("Оставшиеся")}},
        {"Доверенность", "передоверие", true,
         {QStringLiteral("Полномочия по настоящей доверенности могут быть переданы другому лицу в порядке "
                         "передоверия. Доверенность действительна до")},
         {QStringLiteral("без права передоверия")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = WithChangedAnswers(kLibraryFolder + QString::fromUtf8(c.file) + QStringLiteral(".adf"),
                                                [&](CBody& body) { SetCheckBox(body, QString::fromUtf8(c.checkBox), c.on); });
        const QString text = ComposedText(path);
        // The fields of the other branch are expanded here for the first time, so the brace check
        // is repeated for them.
        EXPECT_FALSE(text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('}'))) << text.toStdString();
        for (const QString& phrase : c.present)
            EXPECT_TRUE(text.contains(phrase)) << "no \"" << phrase.toStdString() << "\" in\n" << text.toStdString();
        for (const QString& phrase : c.absent)
            EXPECT_FALSE(text.contains(phrase)) << "\"" << phrase.toStdString() << "\" in\n" << text.toStdString();
    }
}

// The words that depend on an answer agree with it: the representative's
// participle in the accusative for a man and a woman, the rate and the advance
// in the genitive after «из расчета» and «в размере», and an entrepreneur who
// acts in his or her own name.
TEST(SampleLibrary, WordsAgreeWithTheAnswers)
{
    // Answers as the question dialog stores them: a question shown and its text.
    using Answers = std::vector<std::pair<const char*, const char*>>;
    // Stores each answer in the loaded body, searching all pages for its question. The body is the
    // copy that WithChangedAnswers writes out, so the shipped template is not touched.
    const auto answer = [](CBody& body, const Answers& answers) {
        for (const auto& [name, value] : answers) {
            bool found = false;
            for (int p = 0; p < body.dialogTree.GetCount(); ++p) {
                CRaz& page = *body.dialogTree.GetRaz(p);
                for (int v = 0; v < page.GetParCount(); ++v) {
                    // This has to be a reference: with a copy of the header the new text would be
                    // lost, and the template would compose with its shipped answer.
                    CPun& question = page.GetPar(v)->header;
                    if (question.text1 != QString::fromUtf8(name))
                        continue;
                    // The text and number 0 are stored together, the form of an answered question
                    // that the comment on Answers describes. The search goes on after a match, so
                    // a name used on several pages gets the same answer on each.
                    question.text2 = QString::fromUtf8(value);
                    question.number = 0;
                    found = true;
                }
            }
            // Checked once per answer after all pages were searched. A misspelt name is reported,
            // and the remaining answers are still stored.
            EXPECT_TRUE(found) << "no question " << name;
        }
    };
    struct Case {
        const char* file;
        Answers answers;
        const char* checkBox; // ticked, or null
        std::vector<QString> present;
        std::vector<QString> absent;
    };
    // The rates cover the forms of the word for percent: 1 and 21 end in one and take "процента",
    // 5 and 50 take "процентов", and the fraction 12,5 takes "процента". In the first lease case
    // only the tenant is an entrepreneur, so just "в лице индивидуального" is forbidden, since the
    // landlord company still acts through its director. In the second both parties are
    // entrepreneurs, and "в лице" may not occur at all.
    const std::vector<Case> cases = {
        {"Доверенность",
         {{"фио представителя", "Морозова Екатерина Павловна"}, {"фио доверителя", "Сафин Ринат Маратович"}},
         nullptr,
         {QStringLiteral("Я, Сафин Ринат Маратович,"), QStringLiteral("зарегистрированный по адресу: г. Казань, ул. Баумана"),
          QStringLiteral("уполномочиваю Морозову Екатерину Павловну,"),
          QStringLiteral("зарегистрированную по адресу: г. Казань, ул. Пушкина")},
         {QStringLiteral("зарегистрированной")}},
        {"Договор займа", {{"ставка", "12,5"}}, "процентный заем",
         {QStringLiteral("проценты из расчета 12,5 (двенадцати целых пяти десятых) процента годовых")}, {}},
        {"Договор займа", {{"ставка", "1"}}, "процентный заем",
         {QStringLiteral("проценты из расчета 1 (одного) процента годовых")}, {}},
        {"Договор займа", {{"ставка", "21"}}, "процентный заем",
         {QStringLiteral("проценты из расчета 21 (двадцати одного) процента годовых")}, {}},
        {"Договор займа", {{"ставка", "5"}}, "процентный заем",
         {QStringLiteral("проценты из расчета 5 (пяти) процентов годовых")}, {}},
        {"Договор возмездного оказания услуг", {{"аванс", "1"}}, nullptr,
         {QStringLiteral("аванс в размере 1 (одного) процента стоимости Услуг")}, {}},
        {"Договор оказания услуг", {{"аванс", "50"}}, nullptr,
         {QStringLiteral("аванс в размере 50 (пятидесяти) процентов стоимости Услуг")}, {}},
        {"Договор аренды нежилого помещения",
         {{"арендаторюрлицо", "ИП Белов Иван Петрович"}, {"основание арендатора", "записи в ЕГРИП"}},
         nullptr,
         {QStringLiteral("с одной стороны, и индивидуальный предприниматель Белов Иван Петрович, именуемый в "
                         "дальнейшем «Арендатор», действующий на основании записи в ЕГРИП, с другой стороны")},
         {QStringLiteral("Индивидуальный предприниматель Белов"), QStringLiteral("в лице индивидуального")}},
        {"Договор аренды нежилого помещения",
         {{"арендаторюрлицо", "ИП Белова Ольга Викторовна"}, {"арендодательюрлицо", "ИП Смирнов Алексей Павлович"}},
         nullptr,
         {QStringLiteral("Индивидуальный предприниматель Смирнов Алексей Павлович, именуемый в дальнейшем "
                         "«Арендодатель», действующий на основании Устава, с одной стороны"),
          QStringLiteral("и индивидуальный предприниматель Белова Ольга Викторовна, именуемая в дальнейшем "
                         "«Арендатор», действующая на основании")},
         {QStringLiteral("в лице")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path =
            WithChangedAnswers(kLibraryFolder + QString::fromUtf8(c.file) + QStringLiteral(".adf"), [&](CBody& body) {
                // With null the check boxes stay as shipped. Without this guard SetCheckBox would
                // look for a question with an empty name.
                if (c.checkBox)
                    SetCheckBox(body, QString::fromUtf8(c.checkBox), true);
                answer(body, c.answers);
            });
        const QString text = ComposedText(path);
        for (const QString& phrase : c.present)
            EXPECT_TRUE(text.contains(phrase)) << "no \"" << phrase.toStdString() << "\" in\n" << text.toStdString();
        for (const QString& phrase : c.absent)
            EXPECT_FALSE(text.contains(phrase)) << "\"" << phrase.toStdString() << "\" in\n" << text.toStdString();
    }
}

TEST(SampleLibrary, ListsEveryTemplateWithAFileThatExists)
{
    // The sample library and the step-by-step guide: their folders and templates in order.
    struct Library {
        QString folder; // below the installation tree
        QString name;
        // Pairs in a vector keep the folders and templates in the order written here, which is the
        // order the listing must have. A map would sort them and break the comparison.
        std::vector<std::pair<const char*, std::vector<const char*>>> folders;
    } const libraries[] = {
        {kLibraryFolder, kLibraryName,
         {{"Договоры", {"Договор займа", "Договор купли-продажи автомобиля", "Договор аренды нежилого помещения",
                        "Договор возмездного оказания услуг", "Договор оказания услуг"}},
          {"Доверенности", {"Доверенность"}}}},
        {kGuideFolder, kGuideName,
         {{"ТЕРВИК Договор", {"Составление договора", "Изменение пункта", "Печать", "Регистрация и поиск"}},
          {"ТЕРВИК Документ", {"Составление документа", "Подшивки"}}}},
    };
    for (const Library& library : libraries) {
        SCOPED_TRACE(library.name.toStdString());
        const QString folder = kInstallBuilt + library.folder;
        const toolrun::ToolResult run =
            toolrun::RunTool({QStringLiteral("library"), folder + library.name + QStringLiteral(".ltr")});
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        // absolutePath drops the final slash that library.folder brings along, so exactly one is
        // put back before the file names are added.
        const QString absolute = QDir(folder).absolutePath() + QLatin1Char('/');
        // The expected listing is put together line by line: "folder", tab and caption, then for
        // each template two blanks, "template", the label and the absolute path. The label doubles
        // as the file name, so an entry whose file is named differently would not match.
        QString expected;
        for (const auto& [caption, templates] : library.folders) {
            expected += QStringLiteral("folder\t") + QString::fromUtf8(caption) + QLatin1Char('\n');
            for (const char* name : templates) {
                const QString label = QString::fromUtf8(name);
                expected += QStringLiteral("  template\t") + label + QLatin1Char('\t') + absolute + label +
                            QStringLiteral(".adf\n");
            }
        }
        EXPECT_EQ(run.Out().toStdString(), expected.toStdString());

        // The folder holds no template file that the library does not list.
        QStringList listed;
        // trimmed takes off the two blanks before "template", so the first column can be compared
        // directly. The test on that column also protects at(2), because a folder line has only
        // two columns.
        for (const QString& line : run.Out().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList columns = line.trimmed().split(QLatin1Char('\t'));
            if (columns.first() == QLatin1String("template"))
                listed.append(QFileInfo(columns.at(2)).fileName());
        }
        listed.sort();
        QStringList files = QDir(folder).entryList({QStringLiteral("*.adf")}, QDir::Files, QDir::Name);
        // Both lists are sorted with the same plain string order. The listing comes in library
        // order, and the order of entryList need not agree with QStringList::sort. The comparison
        // works both ways: it finds an unlisted file as well as a template listed twice.
        files.sort();
        EXPECT_EQ(files, listed);
    }
}

// Each sample contract registered into a new register as program A's card
// registers it: the card fills itself from the contract (number, date, name,
// subject, price, end date, the other party), the next registration takes the
// next number, and no value is stored as a marker in place of an empty text.
TEST(SampleLibrary, RegisteringASampleContractFillsTheCard)
{
    // The register is compared through the text of an OLE date, the count of days since 30
    // December 1899: 10 March 2025 reads "45726". The result of OleDateFromDate is dereferenced
    // unchecked, so only valid dates may be passed in.
    const auto ole = [](int y, int m, int d) { return QString::number(*OleDateFromDate(QDate(y, m, d))); };
    struct Case {
        const char* file;
        // Column names with the text expected in them. Values are compared as strings, which is
        // why a price stands here without decimals or group blanks.
        std::vector<std::pair<const char*, QString>> fields;
    };
    // The values tie in with the phrases in SampleFiles. Date_contr of the loan is the 10 March
    // 2026 named there as the latest day of repayment, and that of the sale is the 18 April of its
    // "не позднее" clause. Status is the role of the party in Kontragent: Белова is the
    // «Покупатель» of the sale.
    const Case cases[] = {
        {"Договор займа",
         {{"Date", ole(2025, 3, 10)}, {"Name", QStringLiteral("Договор займа")},
          {"Predmet", QStringLiteral("заем денежных средств")}, {"Price", QStringLiteral("150000")},
          {"Date_contr", ole(2026, 3, 10)}, {"Kontragent", QStringLiteral("Соколов Андрей Викторович")},
          {"Status", QStringLiteral("Заемщик")}}},
        {"Договор купли-продажи автомобиля",
         {{"Date", ole(2025, 4, 14)}, {"Name", QStringLiteral("Договор купли-продажи автомобиля")},
          {"Predmet", QStringLiteral("продажа автомобиля Лада Веста")}, {"Price", QStringLiteral("850000")},
          {"Date_contr", ole(2025, 4, 18)}, {"Kontragent", QStringLiteral("Белова Ольга Викторовна")},
          {"Status", QStringLiteral("Покупатель")}}},
        {"Договор аренды нежилого помещения",
         {{"Date", ole(2025, 2, 1)}, {"Name", QStringLiteral("Договор аренды нежилого помещения")},
          {"Predmet", QStringLiteral("аренда нежилого помещения под офис")}, {"Price", QStringLiteral("62500")},
          {"Date_contr", ole(2025, 12, 31)}, {"Kontragent", QStringLiteral("ООО «Северный ветер»")},
          {"Status", QStringLiteral("Арендатор")}}},
        {"Договор возмездного оказания услуг",
         {{"Date", ole(2025, 3, 3)}, {"Name", QStringLiteral("Договор возмездного оказания услуг")},
          {"Predmet", QStringLiteral("подготовка отчета об оценке рыночной стоимости складского оборудования "
                                     "Заказчика")},
          {"Price", QStringLiteral("45000")}, {"Date_contr", ole(2025, 4, 30)},
          {"Kontragent", QStringLiteral("Григорьева Елена Андреевна")}, {"Status", QStringLiteral("Исполнитель")}}},
        // Dated with the document's own date, the date that program B's binder files:
        // the day the document is made (here, the day of the registration).
        {"Договор оказания услуг",
         {{"Date", QStringLiteral("today")}, {"Name", QStringLiteral("Договор возмездного оказания услуг")},
          {"Price", QStringLiteral("45000")}, {"Date_contr", ole(2025, 4, 30)},
          {"Kontragent", QStringLiteral("Григорьева Елена Андреевна")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Taken before the tool runs, because the contract with the value "today" is dated by the
        // tool, and midnight may pass before the check.
        const QDate started = QDate::currentDate();
        const QString db = testenv::MakeTempFolder(QStringLiteral("sampleregister")) + QStringLiteral("registry.mdb");
        // Each contract gets an empty register of its own, so the numbers start from 1 in every
        // round of the loop.
        ASSERT_TRUE(CDaoDatabase::CreateNew(db));
        const QString path = kInstallBuilt + kLibraryFolder + QString::fromUtf8(c.file) + QStringLiteral(".adf");
        // The same contract is added twice. The second run has to give 2 in both columns, which
        // shows that the numbers move on and that registering a contract again is not refused.
        for (const char* expected : {"1\t1\n", "2\t2\n"}) {
            const toolrun::ToolResult run =
                toolrun::RunTool({QStringLiteral("register"), QStringLiteral("--db"), db, QStringLiteral("add"), path});
            ASSERT_EQ(run.code, 0) << run.Err().toStdString();
            EXPECT_EQ(run.Out(), QString::fromUtf8(expected));
        }
        CDaoDatabase database;
        ASSERT_TRUE(database.Open(db));
        CDaoRecordset rs(&database);
        // Two records exist by now, and only the first one is read. The second run served just for
        // the check of the numbers.
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM book100009 WHERE BookID = 1")));
        ASSERT_FALSE(rs.IsEOF());
        QVariantMap row;
        // All columns are gathered by name: the expected fields are looked up in the map, and the
        // last loop goes over every column. A name that the table does not have gives an empty
        // string, which fails against the filled values expected.
        for (int i = 0; i < rs.GetFieldCount(); ++i)
            row.insert(rs.GetFieldName(i), rs.GetFieldValue(i));
        EXPECT_EQ(row.value(QStringLiteral("NumberS")).toString(), QStringLiteral("1"));
        for (const auto& [field, value] : c.fields) {
            if (value == QLatin1String("today")) {
                const QString stored = row.value(QString::fromUtf8(field)).toString();
                // Either the day the round began or the present day is accepted. A run that starts
                // at 23:59 may store the new date or the old one, and both are right.
                EXPECT_TRUE(stored == ole(started.year(), started.month(), started.day()) ||
                            stored == ole(QDate::currentDate().year(), QDate::currentDate().month(),
                                          QDate::currentDate().day()))
                    << field << " " << stored.toStdString();
                continue;
            }
            EXPECT_EQ(row.value(QString::fromUtf8(field)).toString(), value) << field;
        }
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            // Body is the one column in which the text "&nbsp;" is accepted. In any other column
            // it would be the marker stored in place of an empty value.
            if (it.key() != QLatin1String("Body")) {
                EXPECT_FALSE(it.value().toString().contains(QStringLiteral("&nbsp;"))) << it.key().toStdString();
            }
        }
    }
}

// A first run in a fresh home: the program folder is the built installation tree.
class SampleLibraryFirstRun : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The settings folder, the current program and g_dataFolders are shared by the whole
        // process. They are put back here, since later tests in the same run would otherwise work
        // with the folders of this first run. GoogleTest calls TearDown after a failed fatal
        // assertion as well.
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_dataFolders = CDataFolders();
        SetServiceDatabasePathProvider({});
    }

    // A fresh home with no settings, then the program's start-up preparation.
    CDataFolders& FirstRun(ProgramId program)
    {
        const QString home = testenv::UseNewHome(QStringLiteral("firstrun"));
        // The variable is removed so that no value inherited from the environment reaches
        // Initialize; the test for program A expects the built tree as program folder.
        qunsetenv("TERVIK_DATA_DIR");
        // The settings go below the new home, so Initialize starts without stored choices and the
        // library name it ends up with is the default one.
        CSettingsStore::SetSettingsFolder(home + QStringLiteral("settings"));
        // The program is chosen before Initialize because the prepared folders depend on it:
        // program B gets a binder library, program A a register.
        SetCurrentProgram(program);
        // Some tests call FirstRun several times. A new object makes sure that no path from the
        // run before is carried over.
        g_dataFolders = CDataFolders();
        g_dataFolders.Initialize();
        // This is a reference to the global object, so the next FirstRun changes what an earlier
        // reference shows. The tests keep each one within its own block or round of the loop.
        return g_dataFolders;
    }

private:
    // As a member it is constructed before the test body changes the home and destroyed after
    // TearDown, so it spans everything the test does to the environment.
    testenv::SavedHomeEnvironment m_savedEnvironment;
};

TEST_F(SampleLibraryFirstRun, ProgramAOpensTheSampleLibraryAndItsTemplates)
{
    CDataFolders& folders = FirstRun(ProgramId::A);
    // A fatal check, because the expectations below describe what is copied from the built tree
    // and say nothing about another program folder.
    ASSERT_EQ(folders.programFolder, kInstallBuilt);
    EXPECT_EQ(folders.libraryName, kLibraryName);
    // An empty name asks for the current library, which on a first run has to be the sample one.
    const QString library = folders.GetLibraryFilePath(QString());
    EXPECT_EQ(library, folders.templatesFolder + kLibraryName + QStringLiteral("/") + kLibraryName +
                           QStringLiteral(".ltr"));
    ASSERT_TRUE(CDataFolders::FileExists(library));

    // Every template item of the copied library names a copied file (the
    // listing's files, made with the library's own folder, are the same paths).
    const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("library"), library});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    QStringList labels;
    for (const QString& line : run.Out().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList columns = line.trimmed().split(QLatin1Char('\t'));
        if (columns.first() != QLatin1String("template"))
            continue;
        labels.append(columns.at(1));
        // In these tests the last argument 3 goes with templates of the library, while 2 is used
        // for binders in the register folder. The empty second argument leaves the library
        // unnamed, so the current one has to be found.
        const QString path = folders.GetTemplatePath(columns.at(1), QString(), 3);
        EXPECT_EQ(path, columns.at(2));
        EXPECT_TRUE(CDataFolders::FileExists(path)) << path.toStdString();
    }
    // Labels are compared in the order of the listing, across both folders of the library. The
    // extra parentheses around the list keep the preprocessor from splitting it at its commas.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Договор займа"), QStringLiteral("Договор купли-продажи автомобиля"),
                                   QStringLiteral("Договор аренды нежилого помещения"),
                                   QStringLiteral("Договор возмездного оказания услуг"),
                                   QStringLiteral("Договор оказания услуг"), QStringLiteral("Доверенность")}));

    // The starting layouts of a new template.
    for (const char* layout : {"Пустой шаблон", "Макет договора", "Макет допсоглашения", "Макет приложения"}) {
        // Layouts are asked for by name without extension and come from a separate lookup, since
        // they lie outside the library and do not appear in its listing.
        const QString path = folders.GetLayoutTemplatePath(QString::fromUtf8(layout));
        EXPECT_TRUE(CDataFolders::FileExists(path)) << path.toStdString();
    }
}

TEST_F(SampleLibraryFirstRun, ProgramBGetsTheSampleBinderAndProgramANoBinderLibrary)
{
    // Program B: the binder library with "Договоры", its layout and its table.
    {
        CDataFolders& folders = FirstRun(ProgramId::B);
        const QString library = folders.FindRegisterLibraryFile();
        EXPECT_EQ(library, folders.registerFolder + QStringLiteral("archives.ltr"));
        const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("library"), library});
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        // Found by its label alone, and the listing checked below must name the same file. The two
        // ways to the binder, by name and through the library, thus have to agree on the path.
        const QString path = folders.GetTemplatePath(QStringLiteral("Договоры"), QString(), 2);
        EXPECT_EQ(path, folders.registerFolder + QStringLiteral("Договоры.adf"));
        EXPECT_TRUE(CDataFolders::FileExists(path)) << path.toStdString();
        EXPECT_EQ(run.Out().toStdString(), (QStringLiteral("binder\tДоговоры\t") + path + QLatin1Char('\n')).toStdString());
        // The binder folder holds the binder's files only, none of program A's register pages.
        QStringList files = QDir(folders.registerFolder).entryList(QDir::Files, QDir::Name);
        files.sort();
        // The exact content is required, so an extra file fails as well as a missing one. The
        // names are given in sorted order, Latin letters before Cyrillic ones.
        EXPECT_EQ(files, (QStringList{QStringLiteral("archives.ltr"), QStringLiteral("archives.mdb"),
                                      QStringLiteral("Договоры.adf")}));
    }
    // The sample library, current in program B too, lists the template linked to the binder.
    {
        // A second first run in another fresh home, so this part does not rest on anything the
        // block above left in the folders.
        CDataFolders& folders = FirstRun(ProgramId::B);
        EXPECT_EQ(folders.libraryName, kLibraryName);
        const QString path = folders.GetTemplatePath(QStringLiteral("Договор оказания услуг"), QString(), 3);
        const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("library"), folders.GetLibraryFilePath(QString())});
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_TRUE(run.Out().contains(QStringLiteral("  template\tДоговор оказания услуг\t") + path + QLatin1Char('\n')))
            << run.Out().toStdString();
        CBody body;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        CArchive ar(&file, CArchive::load);
        body.Serialize(ar);
        // The link is read from the copied file itself. It has to name the binder by the label
        // under which the first block finds it in the binder library.
        EXPECT_EQ(LinkedBinder(body), QStringLiteral("Договоры"));
    }
    // Program A's register folder holds its register templates and no binder library nor binder.
    {
        CDataFolders& folders = FirstRun(ProgramId::A);
        // An empty result means that there is no binder library, which is the normal state for
        // program A.
        EXPECT_EQ(folders.FindRegisterLibraryFile(), QString());
        EXPECT_TRUE(CDataFolders::FileExists(folders.GetRegisterTemplatePath(QStringLiteral("Реестр"))));
        QStringList files = QDir(folders.registerFolder).entryList(QDir::Files, QDir::Name);
        files.sort();
        QStringList expected{QStringLiteral("registry.mdb"), QStringLiteral("Выписка из реестра.adf"),
                             QStringLiteral("Контроль.adf"), QStringLiteral("Реестр.adf")};
        // The expected names are sorted by the same function as the files found, so the order in
        // which they are written above has no meaning.
        expected.sort();
        EXPECT_EQ(files, expected);
    }
}

// A first run offers the legal forms in the list of the reference tables' "оргформа".
TEST_F(SampleLibraryFirstRun, TheLegalFormListHoldsItsValues)
{
    for (ProgramId program : {ProgramId::A, ProgramId::B}) {
        CDataFolders& folders = FirstRun(program);
        CShell list;
        // Fatal, because a list that did not load would fail for each legal form and hide the real
        // reason.
        ASSERT_TRUE(list.SerializeFile(folders.fragmentsFolder + QStringLiteral("оргформа.lst"), 1));
        QStringList values;
        for (int i = 0; i < list.GetCount(); ++i)
            values.append(list.GetRaz(i)->header.text1);
        // Only these five forms are required. The list may hold others besides, and their order is
        // not checked.
        for (const char* form : {"ООО", "АО", "ПАО", "НАО", "ИП"})
            EXPECT_TRUE(values.contains(QString::fromUtf8(form))) << form;
    }
}

// Lock files are no data: the built installation tree holds none (its
// writers' lock files are removed by the build's last step), and a first run
// of either program copies none into the user's folders.
TEST_F(SampleLibraryFirstRun, NoLockFileShipsWithTheDataOrReachesTheUser)
{
    const auto locksUnder = [](const QString& root) {
        QStringList found;
        // Hidden and system files are asked for expressly, since QDir leaves them out by default
        // and a lock file may be one of them. The search goes down through all subfolders; a
        // folder that does not exist gives an empty list.
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // What counts as a lock file is decided by CSharedFileLock itself, from the bare file
            // name, so the test follows a change of the naming rule.
            if (CSharedFileLock::IsLockFileName(QFileInfo(path).fileName()))
                found << path;
        }
        return found;
    };
    // Comparing with an empty list instead of testing isEmpty makes a failure print the paths that
    // were found.
    EXPECT_EQ(locksUnder(kInstallBuilt), QStringList());
    for (const ProgramId program : {ProgramId::A, ProgramId::B}) {
        CDataFolders& folders = FirstRun(program);
        // Each folder is searched separately, and its path goes into the message. A folder added
        // to CDataFolders has to be added here too, or it is not searched unless it lies below one
        // of these.
        for (const QString& folder : {folders.templatesFolder, folders.dbFolder, folders.registerFolder,
                                      folders.fragmentsFolder, folders.picturesFolder, folders.privateDataFolder,
                                      folders.dictFolder})
            EXPECT_EQ(locksUnder(folder), QStringList()) << folder.toStdString();
    }
}
