/*
 * Makes the desktop open template files with a given program by writing per-user files: a MIME
 * type package, a desktop entry and a default line in "mimeapps.list". RegisterAdfFileType
 * supplies the current program and its path to WriteAdfAssociation, which builds each text and
 * passes it to WriteIfChanged, so a repeated start with the same inputs rewrites nothing. The list
 * holds other entries of the user, so it is read first and edited line by line. The rebuild of the
 * MIME database comes last, since it reads the package.
 */
#include "model/association.h"
#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString MimeType() { return QString::fromLatin1(kAdfMimeType); }

// Writes a whole file unless it already holds exactly that text.
void WriteIfChanged(const QString& path, const QByteArray& data)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == data)
        return;
    // Closed before the write below, so that this handle does not hold the file while it is
    // replaced; closing a file that never opened does nothing.
    current.close();
    QDir().mkpath(QFileInfo(path).path());
    WriteFileWhole(path, data);
}

// The type name is spelled out here a second time: a change of kAdfMimeType has to be made in this
// text too, or the desktop entry would claim a type that this package does not define.
QByteArray MimePackage()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-tervik-adf\">\n"
        "    <comment>ADF template</comment>\n"
        "    <comment xml:lang=\"ru\">Шаблон ТЕРВИК</comment>\n"
        "    <glob pattern=\"*.adf\" case-sensitive=\"false\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

// A value of a desktop entry: no line breaks, backslashes doubled.
QString EntryValue(const QString& text)
{
    QString value = text;
    // Backslashes go first, since the later replacements add some of their own: done last, a line
    // break already turned into \n would end up as \\n.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    value.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return value;
}

QByteArray DesktopEntry(ProgramId program, const QString& programPath)
{
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + EntryValue(ApplicationTitle(program)) + QLatin1Char('\n');
    // Two layers of escaping, in this order: AdfDesktopExec quotes for the command line, then
    // EntryValue escapes the result as a string value. A $ in the path becomes \$ and then \\$ in
    // the file.
    text += QStringLiteral("Exec=") + EntryValue(AdfDesktopExec(programPath)) + QLatin1Char('\n');
    text += QStringLiteral("MimeType=") + MimeType() + QStringLiteral(";\n");
    text += QStringLiteral("NoDisplay=true\n");
    text += QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

// The user's "mimeapps.list" with the program's entry as the default of the
// template type; every other line stays as it was.
QByteArray DefaultsList(const QByteArray& current, const QString& desktopFile)
{
    const QString group = QStringLiteral("[Default Applications]");
    const QString key = MimeType() + QLatin1Char('=');
    const QString line = key + desktopFile + QLatin1Char(';');

    QStringList lines = QString::fromUtf8(current).split(QLatin1Char('\n'));
    // Splitting "a\n" gives "a" and an empty piece. Dropping that piece here and adding one break
    // at the end lets a second run over the result give the same bytes.
    const bool endedWithBreak = !current.isEmpty() && current.endsWith('\n');
    if (endedWithBreak)
        lines.removeLast();
    if (current.isEmpty())
        lines.clear();

    qsizetype groupAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).trimmed() == group) {
            groupAt = i;
            break;
        }
    if (groupAt < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(group);
        lines.append(line);
    } else {
        qsizetype i = groupAt + 1;
        bool replaced = false;
        for (; i < lines.size(); ++i) {
            const QString trimmed = lines.at(i).trimmed();
            if (trimmed.startsWith(QLatin1Char('[')))
                break;
            // The key includes the '=', so a type whose name merely begins the same is not taken.
            // The whole line is replaced, along with any other programs listed on it.
            if (trimmed.startsWith(key)) {
                lines[i] = line;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lines.insert(groupAt + 1, line);
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

QString AdfProgramPath(ProgramId program)
{
    // Qt knows the program's folder only while an application object exists; without one the
    // result is just "/" and the executable name.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return folder + QLatin1Char('/') + ProfileOf(program).executableName;
}

QString AdfDesktopFileName(ProgramId program)
{
    return ProfileOf(program).desktopFileName;
}

QString AdfDesktopExec(const QString& programPath)
{
    // Inside double quotes a desktop entry escapes " ` $ and \ with a backslash; a
    // percent sign is written twice so that it is no field code.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QStringLiteral("\" %f");
}

QProcess* WriteAdfAssociation(ProgramId program, const QString& programPath, QObject* refreshOwner)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (data.isEmpty() || config.isEmpty())
        return nullptr;

    const QString mimeFolder = data + QStringLiteral("/mime");
    WriteIfChanged(mimeFolder + QStringLiteral("/packages/tervik-adf.xml"), MimePackage());
    const QString desktopFile = AdfDesktopFileName(program);
    WriteIfChanged(data + QStringLiteral("/applications/") + desktopFile, DesktopEntry(program, programPath));

    const QString listPath = config + QStringLiteral("/mimeapps.list");
    QByteArray current;
    QFile list(listPath);
    if (list.exists()) {
        if (!list.open(QIODevice::ReadOnly))
            return nullptr; // a list that cannot be read is never replaced
        current = list.readAll();
        list.close();
    }
    WriteIfChanged(listPath, DefaultsList(current, desktopFile));

    // Null here says only that no rebuild was started; the writing of the files has been attempted
    // by now.
    if (!refreshOwner)
        return nullptr;
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (update.isEmpty())
        return nullptr;
    // The rebuild runs beside the program, which never waits for it; it is
    // the owner's child, so whoever needs the rebuilt database can wait.
    auto* refresh = new QProcess(refreshOwner);
    refresh->setProgram(update);
    refresh->setArguments({mimeFolder});
    refresh->setStandardOutputFile(QProcess::nullDevice());
    refresh->setStandardErrorFile(QProcess::nullDevice());
    // A process that fails to start never emits finished, so that case has its own deleteLater
    // below. Deletion waits for the event loop, so the pointer is still valid when it is returned.
    QObject::connect(refresh, &QProcess::finished, refresh, &QObject::deleteLater);
    QObject::connect(refresh, &QProcess::errorOccurred, refresh, [refresh](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            refresh->deleteLater();
    });
    refresh->start();
    return refresh;
}

QProcess* RegisterAdfFileType(QObject* refreshOwner)
{
    const ProgramId program = CurrentProfile().id;
    return WriteAdfAssociation(program, AdfProgramPath(program), refreshOwner);
}
