// Program B's binder page over binders of 10,000 and 100,000 records, every
// record with the stored text of its document (about 11 KB) and six free
// fields shown beside the number and the date; and the page over binders of
// growing size, to show that the work stays linear in the number of records.
//
// `bench_binderpage --make-binder FOLDER COUNT` writes "archives.mdb" with the
// binder "Договоры" of COUNT records and its page "Договоры.adf" into FOLDER
// and exits, for timing `tervik-tool binder-table` as a whole process.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <cstdio>
#include <cstring>
#include <memory>

#include "benchdata.h"
#include "library/bindertables.h"
#include "model/body.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "platform/program.h"
#include "benchmain.h"
#include "programb/binderpage.h"
#include "document/tervikdoc.h"

namespace {

const char* const kBinderName = "Договоры";
constexpr int kShownFreeFields = 6;

QString BinderName() { return QString::fromUtf8(kBinderName); }

constexpr const char* kBinderInsertColumns = "BookID, Number, NumberS, Date, Body, f1, f2, f3, f4, f5, f6, f7";
constexpr int kBinderInsertColumnCount = 12;

QVariantList BinderRow(int id)
{
    const double date = OleDateFromDate(benchdata::FirstDay().addDays(id % 366)).value_or(0);
    return QVariantList{
        id,
        id,
        QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')),
        date,
        benchdata::DocumentText(id),
        QStringLiteral("Договор поставки № %1").arg(id),
        QStringLiteral("ООО «Ромашка %1»").arg(id % 97),
        QStringLiteral("Поставка труб, партия %1").arg(id),
        QStringLiteral("%1 руб.").arg(1000 + id * 37),
        QStringLiteral("Иванов И. И."),
        QStringLiteral("в архиве"),
        QStringLiteral("не показывается"),
    };
}

// Writes the binder database of `count` records at `path`.
bool MakeBinderDb(const QString& path, int count)
{
    QFile::remove(path);
    if (!CDaoDatabase::CreateNew(path))
        return false;
    CDaoDatabase db;
    if (!db.Open(path) || !db.CreateTable(BinderName(), BinderRecordFields()))
        return false;
    return benchdata::InsertRows(db, db.QuotedTable(BinderName()), kBinderInsertColumns, kBinderInsertColumnCount,
                                 count, &BinderRow);
}

// The binder page: kind 2 (date order), period 2024 to 2025, the number, the
// date and the first six free fields shown.
CBody BinderPageBody()
{
    CBody body;
    body.versionTag = QStringLiteral("ADF4.0");
    SetStoredKind(body, 2);
    body.settingsTree.header.real1 = OleDateFromDate(QDate(2024, 1, 1)).value_or(0);
    body.settingsTree.header.real2 = OleDateFromDate(QDate(2025, 12, 31)).value_or(0);
    CRaz* table = body.bodyTree.sections.Add();
    table->header.kind = 1;
    table->header.text2 = QStringLiteral("{таблица журнала}");
    table->header.text3 = QStringLiteral("Tahoma");
    table->header.val0 = 9;
    CRaz* columns = body.dialogTree.sections.Add();
    for (int i = 0; i < 30; ++i) {
        CPar* column = columns->paragraphs.Add();
        column->header.text1 = QStringLiteral("Графа %1").arg(i);
        column->header.flag = i < 2 + kShownFreeFields ? 1 : 0;
    }
    return body;
}

std::unique_ptr<CTervikDoc> MakeBinderPage()
{
    auto doc = std::make_unique<CTervikDoc>();
    doc->body = BinderPageBody();
    doc->documentKind = DocKindRegister; // a binder page
    doc->SetTitle(BinderName());
    return doc;
}

// The binder database of `count` records, made once per process and shared
// by the benchmarks; empty when it could not be made.
QString SharedBinderDb(int count)
{
    static QTemporaryDir folder;
    static QMap<int, QString> made;
    if (!made.contains(count)) {
        const QString path = folder.path() + QStringLiteral("/archives%1.mdb").arg(count);
        made.insert(count, MakeBinderDb(path, count) ? path : QString());
    }
    return made.value(count);
}

void BinderPage(benchmark::State& state)
{
    SetCurrentProgram(ProgramId::B);
    const int count = int(state.range(0));
    const QString path = SharedBinderDb(count);
    CDaoDatabase db;
    if (path.isEmpty() || !db.Open(path, false, true)) {
        state.SkipWithError("the binder database could not be made");
        return;
    }
    auto doc = MakeBinderPage();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString table = BuildBinderTable(*doc, &db);
        size = table.size();
        benchmark::DoNotOptimize(table.constData());
    }
    state.SetComplexityN(count);
    state.counters["records"] = count;
    state.counters["page_KB"] = double(size) * 2 / 1024; // UTF-16
}
BENCHMARK(BinderPage)->Arg(10000)->Arg(100000)->ArgName("records")->Unit(benchmark::kMillisecond);
BENCHMARK(BinderPage)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->ArgName("records")
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

bool WriteBinderFiles(const QString& folder, int count)
{
    if (!MakeBinderDb(folder + QStringLiteral("/archives.mdb"), count))
        return false;
    CBody body = BinderPageBody();
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    QFile file(folder + QLatin1Char('/') + BinderName() + QStringLiteral(".adf"));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    return benchdata::BenchmarkMain(argc, argv, "--make-binder", ProgramId::B, &WriteBinderFiles);
}
