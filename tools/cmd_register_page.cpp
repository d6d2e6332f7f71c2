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
    bool templateGiven = false, fromGiven = false, toGiven = false;
    int selection = -1, supplements = -1;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (i + 1 >= args.size())
            return PageUsage();
        const QString value = args.at(++i);
        if (arg == QLatin1String("--template") && !templateGiven && !IsToolOption(value)) {
            templatePath = value;
            templateGiven = true;
        } else if (arg == QLatin1String("--from") && !fromGiven) {
            if (!ReadToolDate(value, &from))
                return 2;
            fromGiven = true;
        } else if (arg == QLatin1String("--to") && !toGiven) {
            if (!ReadToolDate(value, &to))
                return 2;
            toGiven = true;
        } else if (arg == QLatin1String("--selection") && selection < 0) {
            const QStringList names{QStringLiteral("all"), QStringLiteral("active"), QStringLiteral("inactive")};
            selection = int(names.indexOf(value));
            if (selection < 0)
                return PageUsage();
        } else if (arg == QLatin1String("--supplements") && supplements < 0) {
            if (value == QLatin1String("yes"))
                supplements = 1;
            else if (value == QLatin1String("no"))
                supplements = 0;
            else
                return PageUsage();
        } else {
            return PageUsage();
        }
    }
    if (fromGiven != toGiven || (templateGiven && templatePath.isEmpty()))
        return PageUsage();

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
    bool templateGiven = false, todayGiven = false;
    int period = -1;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (i + 1 >= args.size())
            return PageUsage();
        const QString value = args.at(++i);
        if (arg == QLatin1String("--template") && !templateGiven && !IsToolOption(value)) {
            templatePath = value;
            templateGiven = true;
        } else if (arg == QLatin1String("--today") && !todayGiven) {
            if (!ReadToolDate(value, &today))
                return 2;
            todayGiven = true;
        } else if (arg == QLatin1String("--period") && period < 0) {
            bool ok = false;
            period = value.toInt(&ok);
            if (!ok || period < 0 || period > 3)
                return PageUsage();
        } else {
            return PageUsage();
        }
    }
    if (templateGiven && templatePath.isEmpty())
        return PageUsage();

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
