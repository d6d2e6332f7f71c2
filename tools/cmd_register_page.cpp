// tervik-tool register page / control: the register page, the extract and the
// control journal composed from their templates, as UTF-8 HTML on standard
// output, written as the table's rows are built (the page of a register of
// years is never held whole). The templates are read as the document reads
// them and nothing is written to them; by default they are those of the
// installation tree's "archives" folder. "control" first brings the control dates of the
// register up to date for its day (the once-a-day mark neither read nor
// written).
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTime>
#include <optional>

#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "platform/russiandate.h"
#include "register/controlschedule.h"
#include "composer/composer.h"
#include "composer/deferredpage.h"
#include "document/appstate.h"
#include "document/daty.h"
#include "document/tervikdoc.h"
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"
#include "tools/tooltemplate.h"

namespace register_command {

namespace {

int PageUsage()
{
    ToolErr(QString::fromUtf8(kUsage));
    return 2;
}

// What is wrong with an option of page or control, named before the usage:
// an option without its value, an option given twice or unknown, a value
// that is not one of those it may take.
int PageOptionRefused(const QString& command, const QString& option, const QString& value, bool valueGiven,
                      bool known, bool twice)
{
    QString why;
    if (!known)
        why = QStringLiteral("unknown option \"%1\"").arg(option);
    else if (twice)
        why = QStringLiteral("%1 is given twice").arg(option);
    else if (!valueGiven)
        why = QStringLiteral("%1 lacks its value").arg(option);
    else if (option == QLatin1String("--template"))
        why = QStringLiteral("--template takes a file, not \"%1\" (a file whose name begins with \"-\" is given as "
                             "\"./%1\")").arg(value);
    else if (option == QLatin1String("--selection"))
        why = QStringLiteral("--selection is all, active or inactive, not \"%1\"").arg(value);
    else if (option == QLatin1String("--supplements"))
        why = QStringLiteral("--supplements is yes or no, not \"%1\"").arg(value);
    else if (option == QLatin1String("--period"))
        why = QStringLiteral("--period is 0 to 3 (0 every group, 1 up to next week, 2 up to next month, 3 up to next "
                             "year), not \"%1\"").arg(value);
    ToolErr(QStringLiteral("tervik-tool: register %1: %2\n").arg(command, why));
    return PageUsage();
}

// Reads a date option; false (reported) when it does not read.
bool ReadToolDate(const QString& text, QDate* day)
{
    const std::optional<QDate> read = ReadRussianDate(text);
    if (!read) {
        ToolErr(QStringLiteral("tervik-tool: unreadable date \"%1\"\n").arg(text));
        return false;
    }
    *day = *read;
    return true;
}

// Loads the template given, else the one of that name in the installation
// tree's "archives"; false when it cannot be found or read (reported).
bool LoadPageTemplate(CTervikDoc& document, const QString& given, const QString& installedName)
{
    QString path = given;
    if (path.isEmpty()) {
        path = g_dataFolders.programFolder + QStringLiteral("archives/") + installedName;
        if (g_dataFolders.programFolder.isEmpty() || !QFileInfo(path).isFile()) {
            ToolErr(QStringLiteral("tervik-tool: no \"%1\" in the installation's archives folder\n").arg(installedName));
            return false;
        }
    }
    path = QFileInfo(path).absoluteFilePath();
    g_appState.openMode = 0;
    if (!LoadToolTemplate(document, path))
        return false; // the document has reported why
    // The path and title decide whether the page is the extract.
    document.SetPathName(path, false);
    return true;
}

// Whether the register of --db reads as a database (reported when not): a
// page of a file that is none would only say that its table is missing.
bool RegisterReadable()
{
    CDaoDatabase db;
    return OpenRegisterForTool(db);
}

} // namespace

int Page(const QStringList& args)
{
    QString templatePath;
    QDate from, to;
    bool fromGiven = false, toGiven = false;
    int selection = -1, supplements = -1;
    const QStringList known{QStringLiteral("--template"), QStringLiteral("--from"), QStringLiteral("--to"),
                            QStringLiteral("--selection"), QStringLiteral("--supplements")};
    QStringList given;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool twice = given.contains(arg);
        const auto refused = [&](bool valueGiven, const QString& value = QString()) {
            return PageOptionRefused(QStringLiteral("page"), arg, value, valueGiven, known.contains(arg), twice);
        };
        if (!known.contains(arg) || twice || i + 1 >= args.size())
            return refused(false);
        given << arg;
        const QString value = args.at(++i);
        if (arg == QLatin1String("--template")) {
            if (IsToolOption(value) || value.isEmpty())
                return refused(true, value);
            templatePath = value;
        } else if (arg == QLatin1String("--from")) {
            if (!ReadToolDate(value, &from))
                return 2;
            fromGiven = true;
        } else if (arg == QLatin1String("--to")) {
            if (!ReadToolDate(value, &to))
                return 2;
            toGiven = true;
        } else if (arg == QLatin1String("--selection")) {
            const QStringList names{QStringLiteral("all"), QStringLiteral("active"), QStringLiteral("inactive")};
            selection = int(names.indexOf(value));
            if (selection < 0)
                return refused(true, value);
        } else if (arg == QLatin1String("--supplements")) {
            if (value == QLatin1String("yes"))
                supplements = 1;
            else if (value == QLatin1String("no"))
                supplements = 0;
            else
                return refused(true, value);
        }
    }
    if (fromGiven != toGiven) {
        ToolErr(QStringLiteral("tervik-tool: register page: --from and --to go together: give both or neither\n"));
        return PageUsage();
    }

    PrepareProgramData();
    InstallComposer();
    CTervikDoc document;
    if (!LoadPageTemplate(document, templatePath, QStringLiteral("Реестр.adf")))
        return 1;
    if (!RegisterReadable())
        return 1;
    CPun& root = document.body.settingsTree.header;
    if (fromGiven) {
        root.real1 = OleDateFromDate(from).value_or(root.real1);
        root.real2 = OleDateFromDate(to).value_or(root.real2);
    }
    if (selection >= 0)
        root.val1 = uint16_t(selection);
    if (supplements >= 0)
        root.val2 = uint16_t(supplements);
    WritePageInParts(document, ToolOut);
    return 0;
}

int Control(const QStringList& args)
{
    QString templatePath;
    QDate today = QDate::currentDate();
    int period = -1;
    const QStringList known{QStringLiteral("--template"), QStringLiteral("--today"), QStringLiteral("--period")};
    QStringList given;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool twice = given.contains(arg);
        const auto refused = [&](bool valueGiven, const QString& value = QString()) {
            return PageOptionRefused(QStringLiteral("control"), arg, value, valueGiven, known.contains(arg), twice);
        };
        if (!known.contains(arg) || twice || i + 1 >= args.size())
            return refused(false);
        given << arg;
        const QString value = args.at(++i);
        if (arg == QLatin1String("--template")) {
            if (IsToolOption(value) || value.isEmpty())
                return refused(true, value);
            templatePath = value;
        } else if (arg == QLatin1String("--today")) {
            if (!ReadToolDate(value, &today))
                return 2;
        } else if (arg == QLatin1String("--period")) {
            bool ok = false;
            period = value.toInt(&ok);
            if (!ok || period < 0 || period > 3)
                return refused(true, value);
        }
    }

    PrepareProgramData();
    InstallComposer();
    CTervikDoc document;
    if (!LoadPageTemplate(document, templatePath, QStringLiteral("Контроль.adf")))
        return 1;
    if (!RegisterReadable())
        return 1;
    RefreshControlDates(today, ControlMark::Ignore);
    // The journal's today is the document's current date.
    document.creationTime = QDateTime(today, QTime(0, 0));
    document.documentDate = CDaty(document.creationTime);
    if (period >= 0)
        document.body.settingsTree.header.val1 = uint16_t(period);
    WritePageInParts(document, ToolOut);
    return 0;
}

} // namespace register_command
