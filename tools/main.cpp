// tervik-tool: the developers' command line over the engine (templates as JSON,
// field expansion, declension, composition, data paths). Not part of either program.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <map>

#include "platform/appcontext.h"
#include "register/registerservices.h"
#include "tools/toolcommand.h"

namespace {
struct Entry {
    QString usage;
    ToolHandler handler = nullptr;
    ToolMain main = nullptr;
};
std::map<QString, Entry>& Registry()
{
    static std::map<QString, Entry> registry;
    return registry;
}

void PrintUsage()
{
    QString text = QStringLiteral("usage: tervik-tool COMMAND [ARGS]\n\ncommands:\n");
    for (const auto& [name, entry] : Registry())
        text += QStringLiteral("  ") + entry.usage + QLatin1Char('\n');
    ToolErr(text);
}
} // namespace

ToolCommand::ToolCommand(const char* name, const char* usage, ToolHandler handler)
{
    Registry()[QString::fromUtf8(name)] = Entry{QString::fromUtf8(usage), handler, nullptr};
}

ToolCommand::ToolCommand(const char* name, const char* usage, ToolMain main)
{
    Registry()[QString::fromUtf8(name)] = Entry{QString::fromUtf8(usage), nullptr, main};
}

void ToolOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    fflush(stdout);
}

void ToolErr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    fflush(stderr);
}

int main(int argc, char** argv)
{
    // The tool's context, built here once for every command: program A's,
    // unless a command (paths --program) chooses the other program.
    AppContext().Start(ProgramId::A);
    // The register answers the period and count fields of composed documents.
    InstallRegisterFieldServices();
    if (argc > 1) {
        const auto own = Registry().find(QString::fromLocal8Bit(argv[1]));
        if (own != Registry().end() && own->second.main)
            return own->second.main(argc, argv);
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervik-tool"));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        PrintUsage();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    const auto it = Registry().find(name);
    if (it == Registry().end()) {
        ToolErr(QStringLiteral("tervik-tool: unknown command \"%1\"\n").arg(name));
        PrintUsage();
        return 2;
    }
    return it->second.handler(args);
}
