#pragma once
// The subcommands of tervik-tool. Each lives in its own cmd_*.cpp and registers
// itself with a static ToolCommand object, so that adding one touches no other file.
#include <QString>
#include <QStringList>

using ToolHandler = int (*)(const QStringList& args);

// A command that makes its own application object (a widget application)
// gets the whole command line instead, before any application object exists.
using ToolMain = int (*)(int argc, char** argv);

struct ToolCommand {
    ToolCommand(const char* name, const char* usage, ToolHandler handler);
    ToolCommand(const char* name, const char* usage, ToolMain main);
};

// Output helpers: UTF-8 on standard output and standard error.
void ToolOut(const QString& text);
void ToolErr(const QString& text);
