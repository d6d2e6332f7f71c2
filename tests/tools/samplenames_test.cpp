// The sample templates composed with names of every kind: a Turkic patronymic with
// «оглы» or «кызы», a surname with its particle, an entrepreneur's legal form typed
// in full. Every word the person typed reaches the page, in its case.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "common/testenv.h"
#include "model/body.h"
#include "platform/archive.h"
#include "toolrun.h"

namespace {

QString NamesSamplePath(const QString& name)
{
    return QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/") + name + QStringLiteral(".adf");
}

// The page body as a reader sees it: no tags, non-breaking blanks as blanks,
// runs of white space as one blank.
QString NamesPageText(const QString& page)
{
    QString text = page.mid(page.indexOf(QStringLiteral("<BODY")));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    text.replace(tag, QStringLiteral(" "));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&#160;"), QStringLiteral(" "));
    text.replace(QStringLiteral(" ,"), QStringLiteral(","));
    return text.simplified();
}

struct Answer {
    QString question;
    QString value;
};

// The sample composed with its answers changed as the question dialogs store them.
QString ComposedWith(const QString& sample, const std::vector<Answer>& answers)
{
    CBody body;
    {
        QFile file(NamesSamplePath(sample));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << sample.toStdString();
        CArchive ar(&file, CArchive::load);
        body.Serialize(ar);
    }
    for (const Answer& answer : answers) {
        bool found = false;
        for (int p = 0; p < body.dialogTree.GetCount() && !found; ++p) {
            CRaz& page = *body.dialogTree.GetRaz(p);
            for (int v = 0; v < page.GetParCount() && !found; ++v) {
                if (page.GetPar(v)->header.text1 == answer.question) {
                    page.GetPar(v)->header.text2 = answer.value;
                    found = true;
                }
            }
        }
        EXPECT_TRUE(found) << "no question " << answer.question.toStdString();
    }
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    const QString path = testenv::MakeTempFolder(QStringLiteral("names")) + sample + QStringLiteral(".adf");
    EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
    const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("compose"), path});
    EXPECT_EQ(run.code, 0) << run.Err().toStdString();
    return NamesPageText(run.Out());
}

struct SampleCase {
    QString sample;
    std::vector<Answer> answers;
    std::vector<QString> present; // passages the page holds
    std::vector<QString> absent;  // passages it must not hold
};

void ExpectSample(const SampleCase& c)
{
    const QString text = ComposedWith(c.sample, c.answers);
    for (const QString& passage : c.present)
        EXPECT_TRUE(text.contains(passage)) << c.sample.toStdString() << ": no «" << passage.toStdString()
                                            << "» in\n" << text.toStdString();
    for (const QString& passage : c.absent)
        EXPECT_FALSE(text.contains(passage)) << c.sample.toStdString() << ": «" << passage.toStdString() << "»";
}

TEST(SampleNames, APowerOfAttorneyKeepsEveryWordOfTheNames)
{
    ExpectSample({"Доверенность",
                  {{"фио доверителя", "Гусейнова Айгюн Рафик кызы"}, {"фио представителя", "Мамедов Эльдар Гасан оглы"}},
                  {"Я, Гусейнова Айгюн Рафик кызы,", "уполномочиваю Мамедова Эльдара Гасан оглы,",
                   "зарегистрированная по адресу: г. Казань, ул. Баумана", "зарегистрированного по адресу: г. Казань, ул. Пушкина",
                   "Мамедову Эльдару Гасан оглы предоставляется", "Гусейнова А. Р."},
                  {"Гусейнова Айгюн Рафик,", "Мамедова Эльдара Гасан,", "Р.К."}});
}

TEST(SampleNames, ALoanWithAForeignSurname)
{
    ExpectSample({"Договор займа",
                  {{"фио заемщика", "Ван Гог Анна Петровна"}, {"фио займодавца", "Ван Гог Винсент Теодорович"}},
                  {"Гражданин Ван Гог Винсент Теодорович, именуемый", "гражданка Ван Гог Анна Петровна, именуемая",
                   "распиской Ван Гог А. П.,", "подписанной Ван Гогом В. Т."},
                  {"гражданин Ван Гог", "Вана Г.", "Ван Гог Анна, "}});
}

// A woman's double first name makes her a woman of the sample and gives one
// initial a part; a man's name with «ибн» keeps the particle.
TEST(SampleNames, ALoanWithADoubleFirstNameAndAFathersName)
{
    ExpectSample({"Договор займа",
                  {{"фио заемщика", "Фернандес Мария-Луиза"}, {"фио займодавца", "Али ибн Рашид"}},
                  {"Гражданин Али ибн Рашид, именуемый", "гражданка Фернандес Мария-Луиза, именуемая",
                   "распиской Фернандес М.-Л.,"},
                  {"гражданин Фернандес", "именуемый в дальнейшем «Заемщик»", "Фернандес М.,", "ибна"}});
}

// The entrepreneur's legal form, short or in full and in any letter case, takes the
// clause of an entrepreneur; a company's full form in small letters is its full form.
TEST(SampleNames, ALeaseWithALegalFormTypedInFull)
{
    const QString entrepreneur = QStringLiteral(
        "Индивидуальный предприниматель Зуева Ксения Андреевна, именуемая в дальнейшем «Арендодатель», "
        "действующая на основании");
    for (const char* value : {"Индивидуальный предприниматель Зуева Ксения Андреевна",
                              "индивидуальный предприниматель Зуева Ксения Андреевна",
                              "ИНДИВИДУАЛЬНЫЙ ПРЕДПРИНИМАТЕЛЬ Зуева Ксения Андреевна", "ИП Зуева Ксения Андреевна",
                              "ип Зуева Ксения Андреевна"})
        ExpectSample({"Договор аренды нежилого помещения",
                      {{"арендодательюрлицо", QString::fromUtf8(value)}},
                      {entrepreneur},
                      {"в лице генерального директора Зуевой", "Ксении Андреевны, действующей"}});
    ExpectSample({"Договор аренды нежилого помещения",
                  {{"арендаторюрлицо", "общество с ограниченной ответственностью «Вега»"}},
                  {"Общество с ограниченной ответственностью «Вега», именуемое в дальнейшем «Арендатор», в лице директора"},
                  {"ответственностью ответственностью"}});
}

} // namespace
