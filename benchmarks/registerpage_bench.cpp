// The register page's table over a register of 10,000 records, a third of
// them supplementary agreements of the contract before them, every column
// shown; and the same page over registers of growing size, to show that the
// work stays linear in the number of records (one query, one pass).
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/database.h"
#include "platform/oledate.h"
#include "platform/program.h"
#include "register/registerpage.h"
#include "register/registertable.h"
#include "shell/document/appstate.h"
#include "shell/document/tervikdoc.h"

namespace {

// A register file of `count` records in the folder: two contracts, then a
// supplementary agreement of the second, and so on, all of 2024.
QString MakeRegister(const QString& folder, int count)
{
    const QString path = folder + QStringLiteral("/registry%1.mdb").arg(count);
    if (!CDaoDatabase::CreateNew(path))
        return QString();
    SetRegisterDbPath(path);
    g_registerOwner = 100009;
    if (!EnsureRegisterTable())
        return QString();
    CDaoDatabase db;
    if (!db.Open(path) || !db.BeginImmediate())
        return QString();
    const QString insert = QStringLiteral("INSERT INTO ") + QuotedRegisterTable() +
                           QStringLiteral(" (BookID, Number, NumberS, Date, KontragentID, Kontragent, Name, Status, "
                                          "Predmet, Price, Deb, Cred, Date_contr, Form_rasch, Otv, NF, Choice, "
                                          "vtorDate, vtorNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?, ?, ?)");
    const QDate first(2024, 1, 1);
    int mainId = 0, mainNumber = 0;
    double mainDate = 0;
    for (int id = 1; id <= count; ++id) {
        const bool supplement = id % 3 == 0;
        if (!supplement) {
            mainId = id;
            mainNumber = id;
            mainDate = OleDateFromDate(first.addDays(id % 366)).value_or(0);
        }
        const QVariantList values{
            id,
            mainNumber,
            QString::number(mainNumber),
            mainDate,
            supplement ? mainId : 0,
            QStringLiteral("ООО «Ромашка %1»").arg(id % 97),
            supplement ? QStringLiteral("Дополнительное соглашение") : QStringLiteral("Договор поставки"),
            supplement ? QStringLiteral("договор № %1 от 05.03.2024 г.").arg(mainNumber) : QStringLiteral("Поставщик"),
            QStringLiteral("Поставка труб, партия %1").arg(id),
            1000 + id * 37,
            id % 500,
            id % 300,
            mainDate + 180,
            QStringLiteral("безналичный расчет"),
            QStringLiteral("Иванов И. И."),
            QStringLiteral("&nbsp;"),
            id % 4,
            supplement ? mainDate + 10 : 0,
            supplement ? QStringLiteral("%1/1").arg(mainNumber) : QStringLiteral("&nbsp;"),
        };
        if (!db.Execute(insert, values))
            return QString();
    }
    return db.Commit() ? path : QString();
}

std::unique_ptr<CTervikDoc> MakeRegisterPage()
{
    auto doc = std::make_unique<CTervikDoc>();
    doc->documentKind = DocKindRegister;
    CPun& root = doc->body.settingsTree.header;
    root.kind = DocKindRegister;
    root.real1 = OleDateFromDate(QDate(2024, 1, 1)).value_or(0);
    root.real2 = OleDateFromDate(QDate(2025, 12, 31)).value_or(0);
    root.val2 = 1; // supplementary agreements listed
    for (int i = 0; i < 3; ++i)
        doc->body.bodyTree.sections.Add();
    CPun& table = doc->body.bodyTree.sections[2].header;
    table.kind = 1;
    table.text3 = QStringLiteral("Arial");
    table.val0 = 9;
    CRaz* page = doc->body.dialogTree.sections.Add();
    for (int i = 0; i < 12; ++i) {
        CPar* column = page->paragraphs.Add();
        column->header.text1 = QStringLiteral("Столбец %1").arg(i);
        column->header.flag = 1;
    }
    return doc;
}

void RegisterPage(benchmark::State& state)
{
    SetCurrentProgram(ProgramId::A);
    QTemporaryDir folder;
    const int count = int(state.range(0));
    if (MakeRegister(folder.path(), count).isEmpty()) {
        state.SkipWithError("the register file could not be made");
        return;
    }
    auto doc = MakeRegisterPage();
    for (auto _ : state) {
        const QString table = BuildRegisterTable(*doc, nullptr);
        benchmark::DoNotOptimize(table.constData());
    }
    state.SetComplexityN(count);
    state.counters["records"] = count;
    SetRegisterDbPath(QString());
}
BENCHMARK(RegisterPage)->Arg(10000)->ArgName("records")->Unit(benchmark::kMillisecond);
BENCHMARK(RegisterPage)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->ArgName("records")
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
