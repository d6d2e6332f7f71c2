// tervik-tool expand with the field values of a template: text styles,
// agreement words, dates, names in case, value formats, tables and pictures,
// run as a developer would run it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "common/testenv.h"
#include "model/body.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "toolrun.h"

namespace {

// Checks how expand renders a template's answers: in letter case, grammar, date and number
// formats, and together with table, background and picture fields. The fixture makes a folder and
// a template in it before each test; Expand then runs the tool on that template and returns its
// HTML for an exact comparison. The folder is kept beside the template path because the picture
// test puts a file there and expects that path in the output.
struct ValuesRun {
    int code = -1;
    QString out;
    QString err;
};

ValuesRun RunValuesExpand(const QStringList& args)
{
    const toolrun::ToolResult r = toolrun::RunTool(QStringList{QStringLiteral("expand")} + args);
    return {r.code, r.Out(), r.Err()};
}

// A template file in a folder of its own whose question page holds the variables.
QString WriteValuesTemplate(const QString& folder, const std::vector<std::pair<QString, QString>>& variables)
{
    CBody body;
    body.versionTag = QStringLiteral("ADF4.0");
    SetStoredKind(body, 3);
    CRaz* page = body.dialogTree.sections.Add();
    for (const auto& [name, value] : variables) {
        CPar* variable = page->paragraphs.Add();
        variable->header.text1 = name;
        variable->header.text2 = value;
    }
    // The folder must end with a separator, as the file name is appended directly.
    const QString path = folder + QStringLiteral("договор.adf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    CArchive ar(&file, CArchive::store);
    body.Serialize(ar);
    ar.Close();
    return path;
}

class ExpandValuesTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = testenv::MakeTempFolder(QStringLiteral("values"));
        path_ = WriteValuesTemplate(folder_, {{QStringLiteral("Продавец"), QStringLiteral("Иванов Иван Иванович")},
                                        {QStringLiteral("Стороны"), QStringLiteral("они")},
                                        {QStringLiteral("Покупательница"), QStringLiteral("она")},
                                        {QStringLiteral("ФИО"), QStringLiteral("Иванов Иван Иванович")},
                                        {QStringLiteral("Дата"), QStringLiteral("05.01.2024")},
                                        {QStringLiteral("Адрес"), QStringLiteral("г. Москва, ул. Тверская, д. 1")},
                                        {QStringLiteral("Сумма"), QStringLiteral("1234,5")},
                                        {QStringLiteral("Срок"), QStringLiteral("5")}});
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with an empty
        // path.
        ASSERT_FALSE(path_.isEmpty());
    }

    // The exit code is checked with EXPECT because GoogleTest's ASSERT macros work only in
    // functions that return void. After a failure the caller still gets the output and compares
    // it.
    QString Expand(const QString& text)
    {
        const ValuesRun run = RunValuesExpand({QStringLiteral("--template"), path_, text});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        QString out = run.out;
        // Only one line feed is cut, so a second one would still fail the comparison.
        if (out.endsWith(QLatin1Char('\n')))
            out.chop(1);
        return out;
    }

    QString folder_;
    QString path_;
};

TEST_F(ExpandValuesTool, StylesAgreementNamesAndFormats)
{
    struct Case {
        QString text;
        QString html;
    };
    // Variable names match in any letter case, and a name in capitals gives its value in capitals.
    // The answer picks the agreeing form: plural for "они", feminine for "она", and "рублей" for
    // 5. A leading Р asks for the genitive and Д for the dative. The amount 1234,5 gets a
    // non-breaking space after the thousands and a second decimal.
    const std::vector<Case> cases = {
        {"{ПРОДАВЕЦ}|{продавец}|{ИНИЦИАЛЫ:фио}", "ИВАНОВ ИВАН ИВАНОВИЧ|Иванов Иван Иванович|Иванов И.&nbsp;И."},
        {"{стороны:он} {стороны:обязан}, {покупательница:гражданин} {покупательница:проживающий}",
         "они обязаны, гражданка проживающая"},
        {"{срок} {срок:рубль}", "5 рублей"},
        {"{Р:ФАМИЛИЯ:фио} {Д:ОТЧЕСТВО:фио}", "Иванова Ивановичу"},
        {"{ФОРМАТ:адрес}", "г.&nbsp;Москва, ул.&nbsp;Тверская, д.&nbsp;1"},
        {"{ФОРМАТ:сумма}|{СЛИТНО:адрес}", "1&nbsp;234,50|г.&nbsp;Москва,&nbsp;ул.&nbsp;Тверская,&nbsp;д.&nbsp;1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.html) << c.text.toStdString();
}

TEST_F(ExpandValuesTool, Dates)
{
    struct Case {
        QString text;
        QString html;
    };
    // The cases all render one answer, 05.01.2024, a Friday. The Russian and the English format
    // fields differ: the first puts the day in quotation marks, the second capitalises the month.
    const std::vector<Case> cases = {
        {"{ПРОПИСЬЮ:дата}", "пятое января две тысячи двадцать четвертого года"},
        {"{ДЛИННАЯ:дата}|{КОРОТКАЯ:дата}", "5 января 2024&nbsp;г.|05.01.2024"},
        {"{ФОРМАТ:дата}|{FORMAT:дата}", "«05» января 2024&nbsp;г.|05 Января 2024"},
        {"{DAYTH:дата} {ДЕНЬНЕДЕЛИ:дата}", "5th пятница"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.html) << c.text.toStdString();
}

TEST_F(ExpandValuesTool, TablesAndPictures)
{
    // The numbers 1,0,1,0 switch the borders of the cell, here top and bottom only, and 30% is its
    // width. Row and cell have no closing field; the end of the table closes them.
    EXPECT_EQ(Expand(QStringLiteral("{ТАБЛИЦА: 50%}{СТРОКА:}{ЖИР ЯЧЕЙКА: 1,0,1,0,30%}x{КОНЕЦТАБЛИЦЫ}")),
              QStringLiteral("<TABLE WIDTH='50%' CELLSPACING=0 CELLPADDING='4' STYLE='font-family:;'><TR>"
                             "<TD  STYLE='width:30%;border-top:1px solid black;border-bottom:1px solid black;"
                             "font-size:12.0pt;font-weight:700;'><font face=''><font style='font-size:12.0pt;'>"
                             "<b>x</b></font></font></TD></TR></TABLE>"));
    // A background opened by the Russian field can be closed by the English one.
    EXPECT_EQ(Expand(QStringLiteral("{#FFFF99 ФОН:}x{:BACKGROUND}")),
              QStringLiteral("<span style ='background-color:#FFFF99;'>x</span>"));

    // A picture beside the template is shown; one outside its folders is not.
    ASSERT_TRUE(testenv::WriteFileBytes(folder_ + QStringLiteral("Герб.png"), QByteArray("PNG")));
    const QString outside = testenv::MakeTempFolder(QStringLiteral("outside"));
    ASSERT_TRUE(testenv::WriteFileBytes(outside + QStringLiteral("тайна.png"), QByteArray("PNG")));
    // The text says герб.png while the file is Герб.png: it is found regardless of letter case,
    // and the output carries the name on disk. A size of 50% becomes a zoom of 0.50.
    EXPECT_EQ(Expand(QStringLiteral("{герб.png}|{герб.png: 50%}")),
              QStringLiteral("<img src='") + folder_ + QStringLiteral("Герб.png' />|<img src='") + folder_ +
                  QStringLiteral("Герб.png' style='zoom:0.50;' />"));
    // This file does exist, so the empty brackets come from where it lies and not from its
    // absence.
    EXPECT_EQ(Expand(QStringLiteral("[{") + outside + QStringLiteral("тайна.png}]")), QStringLiteral("[]"));
}

} // namespace
