// The word engine on 100,000 words: the few thousand words kept beside this file
// (lengths 2 to 15, every final letter, singular and plural nouns, adjectives,
// names, unknown and capitalised words), repeated and shuffled with a fixed seed.
// DeclineWord takes them with the field cases 1 to 7 in turn; DeclinePhrase takes
// them with every fourth entry a phrase of two words.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "declension/declengine.h"
#include "declension/declension.h"

namespace {

constexpr int kEntries = 100000;

const QStringList& KeptWords()
{
    static const QStringList words = [] {
        QFile file(QStringLiteral(TERVIK_DECLINE_BENCH_WORDS));
        QStringList list;
        if (file.open(QIODevice::ReadOnly))
            list = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (list.isEmpty())
            std::fprintf(stderr, "decline_bench: no words in %s\n", TERVIK_DECLINE_BENCH_WORDS);
        return list;
    }();
    return words;
}

// 100,000 entries drawn from the kept words, in a fixed shuffled order.
std::vector<QString> Entries(bool phrases)
{
    const QStringList& words = KeptWords();
    std::vector<QString> entries;
    if (words.isEmpty())
        return entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        entries.push_back(words.at(i % words.size()));
    std::mt19937 random(20261214);
    std::shuffle(entries.begin(), entries.end(), random);
    if (phrases) {
        for (int i = 3; i < kEntries; i += 4)
            entries[size_t(i)] = entries[size_t(i)] + QLatin1Char(' ') + entries[size_t(i - 1)];
    }
    return entries;
}

void BM_DeclineWord(benchmark::State& state)
{
    const std::vector<QString> entries = Entries(false);
    if (entries.empty()) {
        state.SkipWithError("no words");
        return;
    }
    for (auto _ : state) {
        int fieldCase = 0;
        for (const QString& word : entries) {
            int gender = 0;
            int animate = 0;
            fieldCase = fieldCase % 7 + 1;
            benchmark::DoNotOptimize(DeclineWord(word, fieldCase, &gender, &animate, &g_declScratch));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(entries.size()));
}
BENCHMARK(BM_DeclineWord)->Unit(benchmark::kMillisecond);

void BM_DeclinePhrase(benchmark::State& state)
{
    const std::vector<QString> entries = Entries(true);
    if (entries.empty()) {
        state.SkipWithError("no words");
        return;
    }
    int64_t words = 0;
    for (const QString& entry : entries)
        words += entry.contains(QLatin1Char(' ')) ? 2 : 1;
    for (auto _ : state) {
        int fieldCase = 0;
        for (const QString& entry : entries) {
            fieldCase = fieldCase % 7 + 1;
            benchmark::DoNotOptimize(DeclinePhrase(entry, kPhraseGeneral, kPhraseMasculine, fieldCase, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * words);
}
BENCHMARK(BM_DeclinePhrase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
