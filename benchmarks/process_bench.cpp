// What a process that declines one phrase costs: `tervik-tool decline` run as a
// whole process, once an iteration, with the CPU time (user and system) and the
// largest resident set the kernel gives for the child when it ends (wait4).
// Each program to compare is named by --tool=PATH (the switch may repeat; this
// build's own tervik-tool when none is named), each a benchmark of its own, so
// that a build is measured paired with another one under the same load:
//
//   bench_process --tool=/old/build/tools/tervik-tool --tool=build/tools/tervik-tool
//       --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//
// (one command line).
//
// Counters: cpu_ms, the CPU time of a process; rss_MB, its largest resident set
// (the mean over the iterations); rss_max_MB, the largest of them.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The phrase and its case: a position with a name, whose words the phrase layer
// asks the dictionary of word forms about.
const char* const kPhrase = "начальник юридического отдела Иванов Сергей Петрович";

double Seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Runs the tool once; false when it could not be started or did not end with 0.
bool RunOnce(const std::string& tool, double* cpuSeconds, long* maxRssKb)
{
    std::vector<std::string> args = {tool, "decline", "--case", "2", kPhrase};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    *cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    *maxRssKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_DeclineProcess(benchmark::State& state, const std::string& tool)
{
    double cpu = 0;
    double rss = 0;
    long rssMax = 0;
    for (auto _ : state) {
        double seconds = 0;
        long kb = 0;
        if (!RunOnce(tool, &seconds, &kb)) {
            state.SkipWithError("the tool could not be run or failed");
            return;
        }
        cpu += seconds;
        rss += double(kb);
        rssMax = std::max(rssMax, kb);
    }
    const double n = double(state.iterations());
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000 / n);
    state.counters["rss_MB"] = benchmark::Counter(rss / 1024 / n);
    state.counters["rss_max_MB"] = benchmark::Counter(double(rssMax) / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    // The tool reads its arguments in the locale's encoding.
    setenv("LANG", "ru_RU.UTF-8", 1);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    std::vector<std::string> tools;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], "--tool=", 7) == 0)
            tools.emplace_back(argv[i] + 7);
        else
            rest.push_back(argv[i]);
    }
    if (tools.empty())
        tools.emplace_back(TERVIK_TOOL_PATH);
    for (const std::string& tool : tools) {
        // One run first: the data folders are prepared once, the file is in the
        // page cache.
        double seconds = 0;
        long kb = 0;
        if (!RunOnce(tool, &seconds, &kb))
            std::fprintf(stderr, "bench_process: %s decline failed\n", tool.c_str());
        benchmark::RegisterBenchmark(("BM_DeclineProcess/" + tool).c_str(), BM_DeclineProcess, tool)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(50);
    }
    int count = int(rest.size());
    rest.push_back(nullptr);
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
