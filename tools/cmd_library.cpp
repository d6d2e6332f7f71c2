// tervik-tool library FILE.ltr: the items of a library file, one line each,
// depth first, two blanks of indent per level:
//   folder<TAB>LABEL            (image 0, 3 or any unknown value)
//   template<TAB>LABEL<TAB>FILE (image 6)
//   binder<TAB>LABEL<TAB>FILE   (image 9 or 10)
// FILE is the ".adf" that the data folders make of the item's label and folder
// text, the library file's own folder being the library's folder (binders too);
// empty when the folder text names nothing on this system.
#include <QDir>
#include <QFileInfo>

#include "library/libraryfile.h"
#include "model/datafolders.h"
#include "tools/toolcommand.h"

namespace {

void ListLevel(const std::vector<LibraryFileItem>& level, int depth, CDataFolders& folders, QString& out)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    for (const LibraryFileItem& item : level) {
        const int32_t image = NormalizedLibraryImage(item.image);
        out += indent;
        if (image == LibraryImageTemplate || image == LibraryImageBinder) {
            // Kind 3 (a template): the base folder is the library's, for binders too.
            const QString file = folders.GetTemplatePath(item.label, item.folder, 3);
            out += (image == LibraryImageTemplate ? QStringLiteral("template\t") : QStringLiteral("binder\t"))
                + item.label + QLatin1Char('\t') + file;
        } else {
            out += QStringLiteral("folder\t") + item.label;
        }
        out += QLatin1Char('\n');
        ListLevel(item.children, depth + 1, folders, out);
    }
}

int Library(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {}, &read) || read.files.size() != 1 || read.files.first().isEmpty()) {
        ToolErr(QStringLiteral("usage: tervik-tool library FILE.ltr\n"));
        return 2;
    }
    const QString path = read.files.first();
    // Read through the tools' one bounded reader: only a plain file, and
    // none larger than a command reads as one input.
    QByteArray bytes;
    QString readWhy;
    if (!ReadToolInput(path, &bytes, &readWhy, kMostToolInput)) {
        ToolErr(QStringLiteral("tervik-tool: %1 (%2)\n").arg(readWhy, QString::fromUtf8(kLibraryErrorMessage)));
        return 1;
    }
    LibraryFile library;
    QString why;
    if (!ReadLibraryBytes(bytes, library, &why)) {
        ToolErr(QStringLiteral("tervik-tool: cannot read \"%1\": %2 (%3)\n")
                    .arg(path, QString::fromUtf8(kLibraryErrorMessage), why));
        return 1;
    }

    const QFileInfo info(path);
    CDataFolders folders;
    const QString name = info.completeBaseName();
    QString folder = info.absoluteDir().absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    folders.libraryMap.insert(name, folder);
    folders.libraryName = name;

    QString out;
    ListLevel(library.items, 0, folders, out);
    ToolOut(out);
    return 0;
}

ToolCommand libraryCommand("library", "library FILE.ltr   list the folders, templates and binders of a library with their files",
                           &Library);

} // namespace
