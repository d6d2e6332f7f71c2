#pragma once
// The main of a benchmark program that can also write the data it measures:
// "PROGRAM SWITCH PATH COUNT" makes COUNT items at PATH (relative to the
// working folder) as the given program would and ends (status 1 when they
// could not be written, with the message on stderr); anything else runs the
// benchmarks.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/program.h"

namespace benchdata {

inline int BenchmarkMain(int argc, char** argv, const char* makeSwitch, ProgramId program,
                         const std::function<bool(const QString& path, int count)>& make)
{
    if (argc == 4 && std::strcmp(argv[1], makeSwitch) == 0) {
        SetCurrentProgram(program);
        const QString path = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]));
        const bool made = make(path, QString::fromLatin1(argv[3]).toInt());
        if (!made)
            std::fprintf(stderr, "%s: the data could not be written\n", argv[0]);
        return made ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchdata
