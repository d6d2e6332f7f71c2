// A library written through its window by two office users of one group at
// umask 022 and 002, on files made by the other user or by the installation,
// with no rights set by hand (common/officewriters.h): nobody whom the folder
// lets replace the file is refused, and items added at once by several
// programs are all there.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "common/officewriters.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/libraryfile.h"
#include "library/librarytree.h"
#include "library/librarywindow.h"
#include "model/datafolders.h"
#include "platform/notifier.h"

namespace library_officeusers_test {

QString U(const char* text) { return QString::fromUtf8(text); }

const std::vector<officewriters::OfficeFileKind>& Kinds()
{
    static const std::vector<officewriters::OfficeFileKind> kinds{
        {"a library, through its window", "Общая.ltr",
         [](const QString& path) {
             LibraryFile file;
             LibraryFileItem item;
             item.image = LibraryImageTemplate;
             item.label = U("первое");
             file.items.push_back(item);
             return WriteLibraryFile(path, file);
         },
         [](const QString& path, const QString& value) {
             LibraryTreeModel tree;
             const LibraryWindowFile window = LoadLibraryForWindow(tree, path);
             // The window refuses a change of a library it cannot write back
             // at once, saying why (as its first change does).
             const QString refusal = LibraryWindowEditRefusal(window);
             if (!refusal.isEmpty()) {
                 ShowMessage(refusal);
                 return false;
             }
             tree.AddItem(nullptr, value, LibraryTreeModel::Position::Last, nullptr, LibraryImageTemplate, {}, {});
             return StoreLibraryForWindow(tree, window);
         },
         [](const QString& path) {
             LibraryFile file;
             QStringList labels;
             if (ReadLibraryFile(path, file))
                 for (const LibraryFileItem& item : file.items)
                     labels << item.label;
             return labels;
         }},
    };
    return kinds;
}

TERVIK_OFFICE_WRITER_TESTS(Kinds);

} // namespace library_officeusers_test
