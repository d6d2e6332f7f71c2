// Composition of a large generated template: 1,000 clauses in 50 groups with
// 10 fields each (10,000 fields: variables, case suffixes, numbers and sums in
// words, dates, date formats, conditions, a system variable) over 100
// variables. A run without fields gives the composer's own share, and the
// scaling run doubles the template to show that composing stays linear in
// its size.
//
// bench_compose --make-template FILE CLAUSES writes the generated template with
// CLAUSES clauses (ten fields each) as a template file, for timing
// `tervik-tool compose` as a whole process.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <cstdio>
#include <cstring>
#include <memory>

#include "model/templateroot.h"
#include "platform/program.h"
#include "benchmain.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"

namespace {

constexpr int kVariablesPerKind = 25; // four kinds: 100 variables

// A name made of a word and two letters (names end in letters, not digits).
QString Name(const char16_t* word, int i)
{
    static const QString letters = QStringLiteral("абвгдежзиклмнопрстуфхцчшэюя");
    return QString::fromUtf16(word) + letters.at((i / letters.size()) % letters.size()) +
           letters.at(i % letters.size());
}

void AddVariable(CRaz& page, const QString& name, const QString& value)
{
    CPar& variable = *page.paragraphs.Add();
    variable.header.text1 = name;
    variable.header.text2 = value;
}

std::unique_ptr<CTervikDoc> MakeDocument(int clauseCount, int groupCount, bool fields = true)
{
    auto doc = std::make_unique<CTervikDoc>();
    doc->body.InitNewTemplate(DocKindTemplate);
    doc->documentKind = DocKindTemplate;
    SetStoredViewMode(doc->body, ViewModeCompose);

    CRaz& page = *doc->body.dialogTree.sections.Add();
    for (int i = 0; i < kVariablesPerKind; ++i) {
        AddVariable(page, Name(u"сторона", i), QStringLiteral("ООО «Ромашка %1»").arg(i));
        AddVariable(page, Name(u"сумма", i), QStringLiteral("%1,50").arg(1000 + i * 7919));
        AddVariable(page, Name(u"срок", i), QStringLiteral("%1.03.2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        AddVariable(page, Name(u"выбор", i), i % 2 == 0 ? QStringLiteral("да") : QStringLiteral("нет"));
    }

    CShell& body = doc->body.bodyTree;
    CRaz& section = body.sections[1];
    section.paragraphs.RemoveAll();
    const int perGroup = groupCount > 0 ? clauseCount / groupCount : 0;
    int n = 0;
    for (int g = 0; g < groupCount; ++g) {
        CPar& group = *section.paragraphs.Add();
        group.header.flag = 1;
        group.header.kind = 1;
        group.header.text2 = QStringLiteral("Раздел %1").arg(g + 1);
        group.header.text3 = QStringLiteral("Times New Roman");
        group.header.val0 = 12;
        group.header.val2 = 1;
        group.header.val3 = 1;
        for (int c = 0; c < perGroup; ++c, ++n) {
            CPun& clause = *group.items.Add();
            clause.flag = 1;
            clause.kind = 2;
            clause.text3 = QStringLiteral("Times New Roman");
            clause.val0 = 11;
            clause.val3 = 3;
            clause.real2 = 10;
            const int a = n % kVariablesPerKind, b = (n * 7) % kVariablesPerKind, d = (n * 13) % kVariablesPerKind;
            clause.text2 = QStringLiteral("{%1} обязуется перед {Р: %2} уплатить {%3} ({прописью: %3}), ")
                               .arg(Name(u"сторона", a), Name(u"сторона", b), Name(u"сумма", a)) +
                           QStringLiteral("всего {валютапрописью: %1}, в срок до {%2} ({длинная: %3}) ")
                               .arg(Name(u"сумма", b), Name(u"срок", a), Name(u"срок", d)) +
                           QStringLiteral("{если %1 = \"да\" то \"с НДС\" иначе \"без НДС\"}; письмо {Д: %2} ")
                               .arg(Name(u"выбор", a), Name(u"сторона", d)) +
                           QStringLiteral("от {дата документа}.");
            if (!fields)
                clause.text2.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        }
    }
    return doc;
}

class ComposeFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override
    {
        SetCurrentProgram(ProgramId::A);
        InstallComposer();
        g_appState = CAppState();
        if (!doc)
            doc = MakeDocument(1000, 50);
    }
    std::unique_ptr<CTervikDoc> doc;
};

BENCHMARK_DEFINE_F(ComposeFixture, ScreenPage)(benchmark::State& state)
{
    qsizetype size = 0;
    for (auto _ : state) {
        const QString page = doc->ComposePageHtml(0);
        size = page.size();
        benchmark::DoNotOptimize(page.constData());
    }
    state.counters["page_kchars"] = double(size) / 1000;
    state.counters["fields_per_s"] = benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_REGISTER_F(ComposeFixture, ScreenPage)->Unit(benchmark::kMillisecond);

// The print variant in the change-template mode: highlighted values, an anchor
// around every item, then the colour replacements and the removal of links.
BENCHMARK_DEFINE_F(ComposeFixture, PrintPageFromChangeMode)(benchmark::State& state)
{
    SetStoredViewMode(doc->body, ViewModeChangeTemplate);
    g_appState.developMode = g_appState.highlightText = 1;
    for (auto _ : state) {
        const QString page = doc->ComposePrintHtml(1);
        benchmark::DoNotOptimize(page.constData());
    }
    SetStoredViewMode(doc->body, ViewModeCompose);
    g_appState = CAppState();
}
BENCHMARK_REGISTER_F(ComposeFixture, PrintPageFromChangeMode)->Unit(benchmark::kMillisecond);

// The same page without fields: the composer's own share of the work.
void ComposerOnly(benchmark::State& state)
{
    SetCurrentProgram(ProgramId::A);
    InstallComposer();
    g_appState = CAppState();
    auto doc = MakeDocument(1000, 50, false);
    for (auto _ : state) {
        const QString page = doc->ComposePageHtml(0);
        benchmark::DoNotOptimize(page.constData());
    }
}
BENCHMARK(ComposerOnly)->Unit(benchmark::kMillisecond);

// Doubling the template (with its fields, and without them) doubles the time.
void ComposeScaling(benchmark::State& state)
{
    SetCurrentProgram(ProgramId::A);
    InstallComposer();
    g_appState = CAppState();
    const int clauses = int(state.range(0));
    auto doc = MakeDocument(clauses, clauses / 20, state.range(1) != 0);
    for (auto _ : state) {
        const QString page = doc->ComposePageHtml(0);
        benchmark::DoNotOptimize(page.constData());
    }
    state.SetComplexityN(clauses);
}
BENCHMARK(ComposeScaling)
    ->ArgsProduct({{500, 1000, 2000, 4000}, {1}})
    ->ArgNames({"clauses", "fields"})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(ComposeScaling)
    ->ArgsProduct({{500, 1000, 2000, 4000}, {0}})
    ->ArgNames({"clauses", "fields"})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return benchdata::BenchmarkMain(argc, argv, "--make-template", ProgramId::A, [](const QString& path, int clauses) {
        // Groups of 20 clauses, as the scaling run makes them; fewer clauses are one group.
        return MakeDocument(clauses, clauses >= 20 ? clauses / 20 : 1)->SaveFile(path);
    });
}
