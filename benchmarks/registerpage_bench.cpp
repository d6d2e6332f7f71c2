// The register's pages over registers of 10,000 and 100,000 records, a third
// of them supplementary agreements of the contract before them, every record
// with the stored text of its document (about 11 KB), every column shown: the
// register page, the extract (main records under a filter, in the filter's
// order) and the control journal; and the register page over registers of
// growing size, to show that the work stays linear in the number of records.
//
// `bench_registerpage --make-register FILE COUNT` writes such a register
// (owner 100009) and exits, for timing `tervik-tool register page` as a whole
// process.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QTime>
#include <cstdio>
#include <cstring>
#include <memory>

#include "benchdata.h"
#include "model/templateroot.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "platform/program.h"
#include "benchmain.h"
#include "register/controljournal.h"
#include "register/registerfilter.h"
#include "register/registerpage.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

// Writes a register file of `count` records at `path` and points the
// register operations at it.
bool MakeRegister(const QString& path, int count)
{
    QFile::remove(path);
    if (!CDaoDatabase::CreateNew(path))
        return false;
    SetRegisterDbPath(path);
    g_registerOwner = 100009;
    if (!EnsureRegisterTable())
        return false;
    CDaoDatabase db;
    if (!db.Open(path))
        return false;
    benchdata::RegisterRowMaker rows;
    return benchdata::InsertRows(db, QuotedRegisterTable(), benchdata::kRegisterInsertColumns,
                                 benchdata::kRegisterInsertColumnCount, count,
                                 [&rows](int id) { return rows.Next(id); });
}

// The register of `count` records, made once per process and shared by the
// benchmarks; the register operations point at it. Empty when it could not
// be made.
QString SharedRegister(int count)
{
    static QTemporaryDir folder;
    static QMap<int, QString> made;
    SetCurrentProgram(ProgramId::A);
    g_registerOwner = 100009;
    if (!made.contains(count)) {
        const QString path = folder.path() + QStringLiteral("/registry%1.mdb").arg(count);
        made.insert(count, MakeRegister(path, count) ? path : QString());
    }
    SetRegisterDbPath(made.value(count));
    return made.value(count);
}

// A page document of the kind with the table section and all twelve columns.
std::unique_ptr<CTervikDoc> MakePageDocument(DocumentKind kind)
{
    auto doc = std::make_unique<CTervikDoc>();
    doc->documentKind = kind;
    CPun& root = doc->body.settingsTree.header;
    SetStoredKind(doc->body, kind);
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

void Finish(benchmark::State& state, int count, qsizetype pageSize)
{
    state.SetComplexityN(count);
    state.counters["records"] = count;
    state.counters["page_KB"] = double(pageSize) * 2 / 1024; // UTF-16
}

void RegisterPage(benchmark::State& state)
{
    const int count = int(state.range(0));
    if (SharedRegister(count).isEmpty()) {
        state.SkipWithError("the register file could not be made");
        return;
    }
    auto doc = MakePageDocument(DocKindRegister);
    qsizetype size = 0;
    for (auto _ : state) {
        const QString table = BuildRegisterTable(*doc, nullptr);
        size = table.size();
        benchmark::DoNotOptimize(table.constData());
    }
    Finish(state, count, size);
}
BENCHMARK(RegisterPage)->Arg(10000)->Arg(100000)->ArgName("records")->Unit(benchmark::kMillisecond);
BENCHMARK(RegisterPage)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->ArgName("records")
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The extract: main records whose payment form matches, by counterparty.
void RegisterExtract(benchmark::State& state)
{
    const int count = int(state.range(0));
    if (SharedRegister(count).isEmpty()) {
        state.SkipWithError("the register file could not be made");
        return;
    }
    auto doc = MakePageDocument(DocKindExtract);
    RegisterQuery filter;
    filter.sql = QStringLiteral(" AND FORM_RASCH LIKE ? ORDER BY ") + RegisterSortOrder(2);
    filter.values = {QStringLiteral("*расчет*")};
    qsizetype size = 0;
    for (auto _ : state) {
        const QString table = BuildRegisterTable(*doc, &filter);
        size = table.size();
        benchmark::DoNotOptimize(table.constData());
    }
    Finish(state, count, size);
}
BENCHMARK(RegisterExtract)->Arg(10000)->Arg(100000)->ArgName("records")->Unit(benchmark::kMillisecond);

// The control journal of every group, seen from the first day of the records.
void ControlJournal(benchmark::State& state)
{
    const int count = int(state.range(0));
    if (SharedRegister(count).isEmpty()) {
        state.SkipWithError("the register file could not be made");
        return;
    }
    auto doc = MakePageDocument(DocKindRegister);
    doc->body.settingsTree.header.val1 = 0; // every group
    doc->creationTime = QDateTime(benchdata::FirstDay().addDays(100), QTime(0, 0));
    qsizetype size = 0;
    for (auto _ : state) {
        const QString html = BuildControlList(*doc);
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    Finish(state, count, size);
}
BENCHMARK(ControlJournal)->Arg(10000)->Arg(100000)->ArgName("records")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchdata::BenchmarkMain(argc, argv, "--make-register", ProgramId::A, [](const QString& path, int records) {
        const bool made = MakeRegister(path, records);
        SetRegisterDbPath(QString());
        return made;
    });
}
