/*
 * Holds the rules of the library window apart from the window itself: which controls exist, their
 * states and places, the search list, the result of OK, and reading and writing the library file.
 * The state functions return just the changes to apply, so a control without an entry is not
 * touched. LoadLibraryForWindow keeps a copy of the content it showed, and StoreLibraryForWindow
 * compares the tree with that copy to decide whether anything has to be written. The right to
 * write is checked at loading and again before editing or storing, since it can change while the
 * window is open. The search list is built from the library files directly, apart from the tree
 * shown.
 */
#include "library/librarywindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <algorithm>

#include "library/libraryfile.h"
#include "library/librarytree.h"
#include "library/sharedlibrary.h"
#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "platform/notifier.h"
#include "platform/programprofile.h"
#include "platform/wholefile.h"

const QString kGuideLibraryName = QStringLiteral("Пошаговое руководство");

namespace libwindow_detail {

// An empty optional leaves that half of the state as an earlier call set it, so enabling and
// showing can be given in separate calls. For the same half, the later call wins.
void Set(LibraryControlStates& states, int id, std::optional<bool> enabled, std::optional<bool> visible)
{
    LibraryControlState& state = states[id];
    if (enabled)
        state.enabled = enabled;
    if (visible)
        state.visible = visible;
}
void Enable(LibraryControlStates& states, std::initializer_list<int> ids, bool enabled)
{
    for (int id : ids)
        Set(states, id, enabled, std::nullopt);
}
void Show(LibraryControlStates& states, std::initializer_list<int> ids, bool visible)
{
    for (int id : ids)
        Set(states, id, std::nullopt, visible);
}

// True for a path with a drive letter, such as "C:\Forms", or one that starts with two
// backslashes. The length is tested first because at(1) needs a second character.
bool IsForeignFolder(const QString& folder)
{
    return (folder.size() > 1 && folder.at(1) == QLatin1Char(':')) || folder.startsWith(QLatin1String("\\\\"));
}

// Takes the text by value and changes its own copy. An empty text becomes "/".
QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A library file that may be written: it exists and is not marked read-only
// (the marks count for every user, the administrator too), and this user may
// write it (its rights and its ACL, as the system decides).
bool IsReplaceable(const QString& path)
{
    const QFileInfo info(path);
    constexpr QFile::Permissions kWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // One write mark of the three is enough to pass the middle test. WriteRefusal is asked last,
    // and an empty answer means that writing is possible.
    return info.isFile() && (info.permissions() & kWrite) && WriteRefusal(path).isEmpty();
}

// Why this user may not write a library file that is not marked read-only
// for everyone (that mark says enough): its rights and owner, and what to ask
// for.
QString RightsRefusal(const QString& path)
{
    constexpr QFile::Permissions kWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Without a write mark the result is empty, and the message then says just that the file is
    // read-only.
    return (QFileInfo(path).permissions() & kWrite) ? WriteRefusal(path) : QString();
}

} // namespace libwindow_detail

using namespace libwindow_detail;

// ---------------------------------------------------------------------------
// Controls

LibraryProgramIds LibraryControlIds(ProgramId program)
{
    // By the profile's resource set.
    static const LibraryProgramIds ids[2] = {LibraryProgramIds(), LibraryProgramIds{1201, 1008, 1133}};
    // The table has two rows, so resourceSet has to be 0 or 1.
    return ids[ProfileOf(program).resourceSet];
}

std::vector<LibraryControlDef> LibraryDialogControls(ProgramId program, LibraryWindowMode mode)
{
    const LibraryProgramIds ids = LibraryControlIds(program);
    // True for a program that keeps files in binders when the window shows binders. It renames the
    // "new" button and drops four controls below.
    const bool binderDialogB = ProfileOf(program).filesInBinders && mode == LibraryModeBinders;
    using K = LibraryControlKind;
    std::vector<LibraryControlDef> controls = {
        {LibraryIdLibraryName, K::Edit, QString()},
        {LibraryIdChooseLibrary, K::Button, QStringLiteral("...")},
        {LibraryIdSearchEdit, K::Edit, QString()},
        {LibraryIdCountFrame, K::GroupBox, QString()},
        {LibraryIdCount, K::Static, QStringLiteral("900 из 900")},
        {LibraryIdFrame, K::GroupBox, QString()},
        {LibraryIdSearchList, K::ListBox, QString()},
        {LibraryIdOk, K::Button, QStringLiteral("OK")},
        {LibraryIdCancel, K::Button, QStringLiteral("Отмена")},
        {LibraryIdNew, K::Button, binderDialogB ? QStringLiteral("Нов.подшивка") : QStringLiteral("Новый")},
        {LibraryIdNewFolder, K::Button, QStringLiteral("Новая папка")},
        {LibraryIdAdd, K::Button, QStringLiteral("Добавить")},
        {LibraryIdRename, K::Button, QStringLiteral("Изменить")},
        {LibraryIdDelete, K::Button, QStringLiteral("Удалить")},
        {ids.copy, K::Button, QStringLiteral("Копировать")},
        {ids.paste, K::Button, QStringLiteral("Вставить")},
        {LibraryIdToggleView, K::Button, QStringLiteral("Список")},
        {LibraryIdImport, K::Button, QStringLiteral("Импорт...")},
    };
    // These four controls are not created at all in this dialog. The others it has no use for are
    // created, and LibraryInitialStates hides and disables them.
    if (binderDialogB) {
        const int absent[] = {LibraryIdToggleView, LibraryIdCount, LibraryIdSearchEdit, LibraryIdCountFrame};
        // remove_if moves the kept controls forward in their order and erase cuts off the rest, so
        // the order of the definitions above is preserved.
        controls.erase(std::remove_if(controls.begin(), controls.end(),
                                      [&absent](const LibraryControlDef& c) {
                                          return std::find(std::begin(absent), std::end(absent), c.id) !=
                                                 std::end(absent);
                                      }),
                       controls.end());
    }
    return controls;
}

// The row is the program's resource set and the column is 1 for binders, 0 for the other modes, so
// picking a template for copying gets the templates caption.
QString LibraryDialogCaption(ProgramId program, LibraryWindowMode mode)
{
    // By the profile's resource set: the caption of the templates and of the binders.
    static const char16_t* const captions[2][2] = {{u"Библиотека шаблонов", u"Библиотека шаблонов"},
                                                   {u" Шаблоны", u" Подшивки"}};
    return QString::fromUtf16(captions[ProfileOf(program).resourceSet][mode == LibraryModeBinders ? 1 : 0]);
}

QString LibraryWindowCaption(LibraryWindowMode mode, bool pickForCopy)
{
    // Binders are tested first, so `pickForCopy` has no effect on their caption.
    if (mode == LibraryModeBinders)
        return QStringLiteral("Подшивки");
    if (pickForCopy || mode == LibraryModePickForCopy)
        return QStringLiteral("Выбор шаблона для копирования в новый шаблон");
    return QStringLiteral("Библиотека шаблонов");
}

// Collects the states for opening the window, from the general to the special. Order matters where
// two steps name the same control, as the later one replaces the earlier value.
LibraryControlStates LibraryInitialStates(ProgramId program, LibraryWindowMode mode, bool templatesFolderExists,
                                          bool guide)
{
    const LibraryProgramIds ids = LibraryControlIds(program);
    LibraryControlStates states;
    if (ProfileOf(program).filesInBinders && mode == LibraryModeBinders) {
        for (int id : {int(LibraryIdChooseLibrary), int(LibraryIdLibraryName), int(LibraryIdImport),
                       int(LibraryIdAdd), ids.copy, ids.paste})
            Set(states, id, false, false);
    }
    if (mode == LibraryModePickForCopy)
        Show(states,
             {LibraryIdNew, LibraryIdNewFolder, LibraryIdAdd, LibraryIdRename, LibraryIdDelete, LibraryIdToggleView},
             false);
    // Import is hidden in every mode; the later steps may disable it but do not show it again.
    Show(states, {LibraryIdImport}, false);
    // Without the templates folder the editing buttons are disabled and the function ends here, so
    // the search list and guide steps below are not applied.
    if (!templatesFolderExists) {
        Enable(states, {LibraryIdNew, LibraryIdNewFolder, LibraryIdDelete, LibraryIdRename}, false);
        if (mode != LibraryModeBinders) {
            Enable(states, {LibraryIdAdd, LibraryIdImport, LibraryIdToggleView, LibraryIdChooseLibrary,
                            LibraryIdLibraryName},
                   false);
            Enable(states, {ids.copy, ids.paste}, false);
        }
        return states;
    }
    // The binder window has no list view, and LibraryLayout gives the search list no rectangle
    // there.
    if (mode == LibraryModeBinders)
        Set(states, LibraryIdSearchList, false, false);
    if (guide)
        Enable(states, {LibraryIdChooseLibrary}, false);
    return states;
}

// States for the tree view. The tree and the search list share one rectangle in LibraryLayout, so
// showing one goes together with hiding the other.
LibraryControlStates LibraryTreeViewStates(ProgramId program, bool hasSelection, bool selectedIsFolder,
                                           bool canPaste)
{
    const LibraryProgramIds ids = LibraryControlIds(program);
    LibraryControlStates states;
    Show(states, {LibraryIdSearchList}, false);
    Show(states, {LibraryIdTree}, true);
    if (hasSelection) {
        Enable(states, {LibraryIdNew, LibraryIdNewFolder, LibraryIdAdd, LibraryIdImport, LibraryIdDelete,
                        LibraryIdRename},
               true);
        // Copy works on a template or binder, not on a folder.
        Enable(states, {ids.copy}, !selectedIsFolder);
    } else {
        Enable(states, {LibraryIdNew, LibraryIdAdd, LibraryIdImport}, true);
        Enable(states, {LibraryIdDelete, LibraryIdRename, ids.copy}, false);
    }
    // Pasting does not depend on the selection, just on what the caller passes.
    Enable(states, {ids.paste}, canPaste);
    Show(states, {LibraryIdLibraryName, LibraryIdChooseLibrary, LibraryIdFrame}, true);
    // The search field and its count lie in the same strip at the top as the library name and its
    // button, so the two groups are swapped together.
    Show(states, {LibraryIdSearchEdit, LibraryIdCountFrame, LibraryIdCount}, false);
    Enable(states, {LibraryIdSearchEdit}, false);
    return states;
}

// The counterpart of LibraryTreeViewStates: the list and search field take the place of the tree
// and library name. The editing buttons, copy and paste are disabled, as they act on tree items.
LibraryControlStates LibraryListViewStates(ProgramId program)
{
    const LibraryProgramIds ids = LibraryControlIds(program);
    LibraryControlStates states;
    Show(states, {LibraryIdTree}, false);
    Show(states, {LibraryIdSearchList, LibraryIdSearchEdit, LibraryIdCountFrame, LibraryIdCount}, true);
    Show(states, {LibraryIdLibraryName, LibraryIdChooseLibrary}, false);
    Enable(states, {LibraryIdNew, LibraryIdNewFolder, LibraryIdAdd, LibraryIdImport, LibraryIdDelete,
                    LibraryIdRename},
           false);
    Enable(states, {ids.copy, ids.paste}, false);
    Enable(states, {LibraryIdSearchEdit}, true);
    return states;
}

LibraryControlStates LibraryUpdateButtonsStates(ProgramId program, bool disable, bool listView, bool hasSelection,
                                                bool selectedIsFolder)
{
    LibraryControlStates states;
    Enable(states, {LibraryIdDelete, LibraryIdRename}, !disable);
    // In the list view copy gets no entry, so it keeps the disabled state given by
    // LibraryListViewStates.
    if (!listView)
        Enable(states, {LibraryControlIds(program).copy}, hasSelection && !selectedIsFolder);
    return states;
}

// ---------------------------------------------------------------------------
// Sizes and layout

LibrarySizeKeys LibraryWindowSizeKeys(LibraryWindowMode mode)
{
    // Binders and templates keep their window sizes under separate keys, so resizing one window
    // leaves the other alone.
    if (mode == LibraryModeBinders)
        return {QStringLiteral("bincx"), QStringLiteral("bincy")};
    return {QStringLiteral("libcx"), QStringLiteral("libcy")};
}

int LibraryMinimumHeight(LibraryWindowMode mode, bool smallFont)
{
    if (mode == LibraryModeBinders)
        return smallFont ? 273 : 310;
    return smallFont ? 415 : 487;
}

// Width and height are judged separately. A stored 1 stands for a size not saved yet and gives the
// first-use value; another value below the minimum is raised to it. For binders with the small
// font, a height of 1 gives 450, 200 gives 273 and 300 stays 300. There is no upper limit here.
QSize LibraryRestoredSize(LibraryWindowMode mode, bool smallFont, int storedWidth, int storedHeight)
{
    int width = storedWidth;
    if (width < kLibraryMinimumWidth)
        width = width == 1 ? kLibraryFirstUseWidth : kLibraryMinimumWidth;
    int height = storedHeight;
    const int minimum = LibraryMinimumHeight(mode, smallFont);
    if (height < minimum)
        height = height == 1 ? (mode == LibraryModeBinders ? 450 : 520) : minimum;
    return QSize(width, height);
}

// Computes the control rectangles for a window area of W by H. Buttons stand in a column on the
// right, and the rest fills the space left of it. A control missing from the result has no place
// in that kind of window.
std::map<int, QRect> LibraryLayout(int W, int H, bool smallFont, bool binders, ProgramId program, int buttonWidth)
{
    const LibraryProgramIds ids = LibraryControlIds(program);
    std::map<int, QRect> rects;
    const int standardWidth = smallFont ? 87 : 90;
    const int bw = std::max(standardWidth, buttonWidth);
    // Wider buttons grow to the left and keep their right edge. With the small font and
    // buttonWidth 100, bw is 100, wider is 13 and x is W - 115, so the column still ends at W -
    // 15, as it does at the standard width of 87. The other controls give up the same 13 pixels.
    const int wider = bw - standardWidth; // taken from the left
    const int bh = smallFont ? 30 : 34;
    const int x = W - 102 - wider;
    struct Row {
        int id, small, normal, smallBinders, normalBinders;
    };
    // Top positions by font size, for the template and the binder window. A -1 means the button
    // has no place there; in the binder window rename and delete move up to close the gap left by
    // add.
    const Row rows[] = {
        {LibraryIdOk, 9, 9, 9, 9},
        {LibraryIdCancel, 41, 45, 41, 45},
        {LibraryIdNew, 87, 98, 87, 98},
        {LibraryIdNewFolder, 119, 134, 119, 134},
        {LibraryIdAdd, 151, 170, -1, -1},
        {LibraryIdRename, 197, 223, 165, 187},
        {LibraryIdDelete, 229, 259, 197, 223},
        {ids.copy, 261, 312, -1, -1},
        {ids.paste, 293, 348, -1, -1},
        {LibraryIdToggleView, 339, 401, -1, -1},
        {LibraryIdImport, 371, 437, -1, -1},
    };
    for (const Row& row : rows) {
        const int y = binders ? (smallFont ? row.smallBinders : row.normalBinders)
                              : (smallFont ? row.small : row.normal);
        if (y >= 0)
            rects[row.id] = QRect(x, y, bw, bh);
    }
    if (!binders) {
        // The library name and the search field both start at x = 9 on the same line, because just
        // one of them is shown at a time. The count text lies inside the count frame. Each
        // right-hand position includes `wider` to stay clear of the button column.
        rects[LibraryIdChooseLibrary] = QRect(W - 139 - wider, smallFont ? 10 : 9, 24, smallFont ? 23 : 25);
        rects[LibraryIdLibraryName] = QRect(9, smallFont ? 10 : 9, W - 149 - wider, smallFont ? 23 : 25);
        rects[LibraryIdCount] = QRect(W - 184 - wider, smallFont ? 12 : 13, 66, 16);
        rects[LibraryIdCountFrame] = QRect(W - 192 - wider, smallFont ? 3 : 2, 76, smallFont ? 30 : 32);
        rects[LibraryIdSearchEdit] = QRect(9, smallFont ? 10 : 9, W - 202 - wider, smallFont ? 23 : 25);
    }
    const int frameTop = binders ? 5 : 29;
    // The frame's height is chosen so that it ends 11 pixels above H, whatever its top is.
    const QRect frame(9, frameTop, W - 124 - wider, H - 11 - frameTop);
    rects[LibraryIdFrame] = frame;
    const int top = frame.top() + (smallFont ? 8 : 10);
    // QRect::bottom() is top + height - 1, hence the + 1. For H = 500, templates and the small
    // font, the frame runs from 29 to 489 and the inner area from 37 to 487, two pixels short of
    // the frame's end.
    const QRect inside(frame.left() + 2, top, frame.width() - 4, frame.bottom() + 1 - 2 - top);
    rects[LibraryIdTree] = inside;
    if (!binders)
        rects[LibraryIdSearchList] = inside;
    return rects;
}

// ---------------------------------------------------------------------------
// OK

QString LibraryResultFolder(const QString& folder)
{
    // Drops the leading backslashes, so "\Forms\A" becomes "Forms\A". A text of nothing but
    // backslashes becomes empty, and forward slashes are kept.
    qsizetype start = 0;
    while (start < folder.size() && folder.at(start) == QLatin1Char('\\'))
        ++start;
    return folder.mid(start);
}

LibraryWindowResult LibraryOkResult(const LibraryTreeModel& tree, const LibraryTreeItem* selected,
                                    LibraryWindowMode mode)
{
    LibraryWindowResult result;
    // Without a selection the result keeps its default values; for a folder just the label is
    // filled in, and folder and kind stay at their defaults.
    if (!selected)
        return result;
    result.label = selected->label;
    if (selected->IsFolder())
        return result;
    // The folder text is looked up in the tree's lists, so this has to run before the tree is
    // stored.
    result.folder = LibraryResultFolder(tree.FolderOf(selected));
    result.kind = mode == LibraryModeBinders ? 2 : 3;
    return result;
}

// ---------------------------------------------------------------------------
// The search list

QString ResolveSearchFolder(const QString& folder, const QString& libraryFolder)
{
    // The order of the tests matters: empty means the library's own folder, a foreign path is
    // returned unchanged without a slash added, then come absolute and relative paths.
    if (folder.isEmpty())
        return libraryFolder;
    if (IsForeignFolder(folder))
        return folder;
    QString text = folder;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Tests the original text, not the converted one: "\Forms" has become "/Forms" by now and
    // would look absolute. With the library folder "/data/lib", "\Forms\A" gives
    // "/data/lib/Forms/A/", while "/Forms/A" gives "/Forms/A/".
    if (folder.startsWith(QLatin1Char('/')))
        return WithSlash(text);
    while (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    return WithSlash(WithSlash(libraryFolder) + text);
}

void AddLibraryToSearchList(LibrarySearchList& list, const LibraryTreeModel& reader, const QString& libraryFolder)
{
    for (int i = 0; i < reader.m_listLabels.size(); ++i) {
        const QString& label = reader.m_listLabels.at(i);
        if (label.isEmpty())
            continue;
        // The first entry with a label is kept and later ones are dropped, so labels stay unique
        // in the list. The comparison is case-sensitive.
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&label](const LibrarySearchEntry& entry) { return entry.label == label; });
        if (known)
            continue;
        list.push_back(
            {reader.m_auxTexts.value(i), label, ResolveSearchFolder(reader.m_folders.value(i), libraryFolder)});
    }
}

LibrarySearchList BuildSearchList(const QMap<QString, QString>& libraries, QStringList* damaged)
{
    LibrarySearchList list;
    // QMap runs through its keys in ascending order, so when two libraries hold the same label,
    // the one whose name sorts first supplies the entry.
    for (auto it = libraries.constBegin(); it != libraries.constEnd(); ++it) {
        const QString folder = WithSlash(it.value());
        const QString path = folder + it.key() + QStringLiteral(".ltr");
        // A library without a file is passed over silently; one that cannot be read is reported
        // through `damaged`, if the caller gave a list.
        if (!QFileInfo(path).isFile())
            continue;
        LibraryFile file;
        if (!ReadLibraryFile(path, file)) {
            if (damaged)
                damaged->append(path);
            continue;
        }
        // A fresh reader for each library starts its indices at 0, so its lists hold the templates
        // of this file alone.
        LibraryTreeModel reader;
        reader.ReadItemList(file);
        AddLibraryToSearchList(list, reader, folder);
    }
    return list;
}

LibrarySearchFilter FilterSearchList(const LibrarySearchList& list, const QString& text)
{
    LibrarySearchFilter filter;
    // Both sides are put in upper case, so the search ignores case and finds the text anywhere in
    // the label. An empty text shows the whole list.
    const QString wanted = text.toUpper();
    for (const LibrarySearchEntry& entry : list) {
        if (wanted.isEmpty() || entry.label.toUpper().contains(wanted))
            filter.shown << entry.label;
    }
    // Sorts without regard to case first. Labels that differ just in case compare as equal there,
    // and the plain comparison then gives them a fixed order.
    std::stable_sort(filter.shown.begin(), filter.shown.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    // The second number is the size of the whole list, so 3 hits among 10 entries read "3 из 10".
    filter.countText = QStringLiteral("%1 из %2").arg(filter.shown.size()).arg(list.size());
    return filter;
}

// Looks for the exact label and returns an empty text when it is absent. AddLibraryToSearchList
// keeps labels unique, so at most one entry of such a list matches.
QString FindSearchFolder(const LibrarySearchList& list, const QString& label)
{
    QString folder;
    for (const LibrarySearchEntry& entry : list) {
        if (entry.label == label)
            folder = entry.folder;
    }
    return folder;
}

// ---------------------------------------------------------------------------
// The library file

QString GoneBinderMessage(const LibraryWindowResult& result, LibraryWindowMode mode)
{
    // Kind 2 is what LibraryOkResult gives for a chosen binder. An empty answer means there is
    // nothing to report.
    if (mode != LibraryModeBinders || result.kind != 2)
        return QString();
    const QString path = g_dataFolders.GetTemplatePath(result.label, result.folder, result.kind);
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return QString();
    // Both values go into one arg() call, so a "%2" inside the label is not taken for a place to
    // fill.
    return QStringLiteral("Подшивка «%1» не найдена: файла %2 больше нет.\n\nВыберите другую подшивку.")
        .arg(result.label, path.isEmpty() ? QStringLiteral("подшивки") : QStringLiteral("«%1»").arg(path));
}

// Besides returning the path, this may change the global current library: a name missing from the
// map is replaced for the whole program. The map is tested for being empty because firstKey()
// needs an entry.
QString LibraryWindowFilePath(LibraryWindowMode mode)
{
    if (mode == LibraryModeBinders)
        return g_dataFolders.FindRegisterLibraryFile();
    // A current library that is no longer in the map gives way to the first one.
    if (!g_dataFolders.libraryMap.contains(g_dataFolders.libraryName) && !g_dataFolders.libraryMap.isEmpty())
        g_dataFolders.libraryName = g_dataFolders.libraryMap.firstKey();
    return g_dataFolders.GetLibraryFilePath(QString());
}

namespace {

// Why the library's file is not written, as the messages say it.
QString NotWrittenReason(const LibraryWindowFile& file)
{
    QString why;
    switch (file.why) {
    case LibraryWindowFile::Kept::Missing:
        why = QStringLiteral("ее файла \"%1\" нет");
        break;
    case LibraryWindowFile::Kept::Damaged:
        why = QStringLiteral("ее файл \"%1\" поврежден, и программа не записывает его заново");
        break;
    case LibraryWindowFile::Kept::ReadOnly:
        why = QStringLiteral("ее файл \"%1\" доступен только для чтения");
        break;
    case LibraryWindowFile::Kept::Unreadable:
        why = QStringLiteral("ее файл \"%1\" не удалось прочитать, и программа не записывает его заново");
        break;
    case LibraryWindowFile::Kept::Busy:
        why = QStringLiteral("ее файл \"%1\" занят другой программой");
        break;
    case LibraryWindowFile::Kept::Failed:
        why = QStringLiteral("ее файл \"%1\" не удалось записать");
        break;
    }
    // The path is filled in before the reason is appended, so a percent sign in the reason is left
    // alone.
    why = why.arg(QDir::toNativeSeparators(file.path));
    QString reason = file.reason;
    // The reason goes in brackets in the middle of a sentence, so its closing full stops are cut:
    // "No access." becomes "(No access)".
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason.isEmpty() ? why : why + QStringLiteral(" (") + reason + QLatin1Char(')');
}

// The same items stored in the same form (pictures as stored: a folder
// opened or closed, an older binder picture).
bool SameStoredForm(const std::vector<LibraryFileItem>& a, const std::vector<LibraryFileItem>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].image != b[i].image || a[i].label != b[i].label || a[i].aux != b[i].aux || a[i].folder != b[i].folder
            || !SameStoredForm(a[i].children, b[i].children))
            return false;
    }
    return true;
}

// Tells that the changed library was not saved, and why; a failed write
// after the message of every library error.
void ReportLibraryNotSaved(const LibraryWindowFile& file)
{
    // completeBaseName cuts just the last extension, so a library name with dots in it stays
    // whole.
    const QString name = QFileInfo(file.path).completeBaseName();
    const QString text = QStringLiteral("Библиотека \"%1\" не сохранена: %2. Папки и шаблоны, добавленные, "
                                        "измененные или удаленные в ее окне, в библиотеке не сохранены.")
                             .arg(name, NotWrittenReason(file));
    ShowMessage(file.why == LibraryWindowFile::Kept::Failed
                    ? QString::fromUtf8(kLibraryErrorMessage) + QStringLiteral("\n\n") + text
                    : text,
                MsgButtons::Ok);
}

} // namespace

QString DamagedLibraryText(const QString& path, const QString& error, bool someRead)
{
    const QString head = QString::fromUtf8(kLibraryErrorMessage) + QStringLiteral("\n\n")
                         + TextWithReason(QStringLiteral("Не удалось прочитать файл библиотеки \"%1\".")
                                              .arg(QDir::toNativeSeparators(path)),
                                          LibraryReadReasonText(error));
    return head + QStringLiteral("\n")
           + (someRead ? QStringLiteral("Показано то, что прочитано до повреждения. Файл остается как есть: "
                                        "программа не записывает его заново.")
                       : QStringLiteral("Из файла ничего не прочитано. Файл остается как есть: программа не "
                                        "записывает его заново."));
}

// Each file is read again here because BuildSearchList passes on paths without the error; only the
// error text of this reading is used.
QString DamagedSearchLibrariesText(const QStringList& paths)
{
    QString text = QString::fromUtf8(kLibraryErrorMessage);
    for (const QString& path : paths) {
        LibraryFile file;
        QString error;
        ReadLibraryFile(path, file, &error);
        text += QStringLiteral("\n\n")
                + TextWithReason(QStringLiteral("Не удалось прочитать файл библиотеки \"%1\".")
                                     .arg(QDir::toNativeSeparators(path)),
                                 LibraryReadReasonText(error))
                + QStringLiteral("\nЕе шаблонов нет в списке поиска. Файл остается как есть.");
    }
    return text;
}

// Fills the tree and returns what a later store needs: the path, the items as read, and whether
// writing is possible or why not. Load appends, so the tree should be empty.
LibraryWindowFile LoadLibraryForWindow(LibraryTreeModel& tree, const QString& path)
{
    LibraryWindowFile file;
    file.path = path;
    // Without a file the tree stays as it was and the answer holds the path alone.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return file;
    LibraryFile stored;
    LibraryFile readSoFar;
    QString error;
    if (!ReadLibraryFile(path, stored, &error, &readSoFar)) {
        ShowMessage(DamagedLibraryText(path, error, !readSoFar.items.empty()), MsgButtons::Ok);
        // The items before the damage are shown, so that the user reaches
        // them; the file itself is never written over.
        tree.Load(readSoFar);
        file.shown = std::move(readSoFar.items);
        file.why = LibraryWindowFile::Kept::Damaged;
        return file;
    }
    tree.Load(stored);
    // These are the items as stored, with pictures not yet normalized. An older picture value
    // therefore differs from the tree's own in SameStoredForm.
    file.shown = std::move(stored.items);
    file.writeBack = IsReplaceable(path);
    if (!file.writeBack) {
        file.why = LibraryWindowFile::Kept::ReadOnly;
        // Empty when the file is marked read-only for everyone; otherwise it holds what
        // WriteRefusal says.
        file.reason = RightsRefusal(path); // its rights and owner, and what to ask for
    }
    return file;
}

// Returns true when the file was written, or when nothing had to be written and the file may be.
// After Store the tree has lost its folder and auxiliary strings, so it must not be stored again.
bool StoreLibraryForWindow(LibraryTreeModel& tree, const LibraryWindowFile& file)
{
    if (file.path.isEmpty())
        return false;
    const LibraryFile mine = tree.Store();
    // Compares with the items the window first showed, not with what the file holds now.
    const bool changed = !SameLibraryContent(mine.items, file.shown);
    // A window that changed nothing of the library writes nothing of the
    // user's: a folder that refuses a new version of the file has nothing
    // to refuse then. Only the look of the tree may be kept (folders opened
    // or closed, an older picture value): when the file can be written, and
    // without a word when it cannot.
    if (!changed) {
        // Nothing differs, not even the look, or the file may not be written: no attempt is made
        // and no message appears.
        if (!file.writeBack || SameStoredForm(mine.items, file.shown))
            return file.writeBack;
        // The rights are asked again, as they may have changed since loading. A refusal here is
        // silent because just the look of the tree is lost.
        if (!IsReplaceable(file.path) || !NewVersionRefusal(file.path).isEmpty())
            return false;
        return WriteSharedLibrary(file.path, file.shown, mine).status == LibraryWriteResult::Status::Written;
    }
    // Reports the reason and returns false, so the cases below can return its result directly. It
    // works on a copy because `file` is const.
    auto notSaved = [&](LibraryWindowFile::Kept why) {
        if (changed) {
            LibraryWindowFile told = file;
            told.why = why;
            if (why == LibraryWindowFile::Kept::ReadOnly && told.reason.isEmpty())
                told.reason = RightsRefusal(file.path);
            ReportLibraryNotSaved(told);
        }
        return false;
    };
    if (!file.writeBack || !IsReplaceable(file.path)) {
        // The reason found at loading comes first: a damaged file is reported as damaged even if
        // its rights have changed too. Otherwise the file was writable at loading and has since
        // vanished or lost its write permission.
        if (!file.writeBack)
            return notSaved(file.why);
        return notSaved(QFileInfo(file.path).isFile() ? LibraryWindowFile::Kept::ReadOnly
                                                      : LibraryWindowFile::Kept::Missing);
    }
    using Status = LibraryWriteResult::Status;
    // The writer gets both the items first shown and the tree's present ones.
    const LibraryWriteResult result = WriteSharedLibrary(file.path, file.shown, mine);
    switch (result.status) {
    case Status::Written:
        return true;
    case Status::Missing:
    case Status::Exists:
        return notSaved(LibraryWindowFile::Kept::Missing);
    case Status::Damaged:
        return notSaved(LibraryWindowFile::Kept::Damaged);
    case Status::Unreadable:
        return notSaved(LibraryWindowFile::Kept::Unreadable);
    case Status::Busy:
        return notSaved(LibraryWindowFile::Kept::Busy);
    // Leaves the switch instead of calling notSaved, because the message needs the error text from
    // `result`.
    case Status::Failed:
        break;
    }
    // A failed write is told whether or not the tree changed: the file does
    // not hold what the window shows.
    LibraryWindowFile told = file;
    told.why = LibraryWindowFile::Kept::Failed;
    told.reason = result.error;
    ReportLibraryNotSaved(told);
    return false;
}

// Tells before any editing whether a change could be saved; an empty answer allows it. It checks a
// copy, so the caller's record from loading is not altered.
QString LibraryWindowEditRefusal(const LibraryWindowFile& file)
{
    LibraryWindowFile checked = file;
    // Writable at loading but not any more: the copy is marked as such, with the file's absence
    // told apart from missing rights.
    if (file.writeBack && !IsReplaceable(file.path)) {
        checked.writeBack = false;
        checked.why = QFileInfo(file.path).isFile() ? LibraryWindowFile::Kept::ReadOnly
                                                    : LibraryWindowFile::Kept::Missing;
        if (checked.why == LibraryWindowFile::Kept::ReadOnly && checked.reason.isEmpty())
            checked.reason = RightsRefusal(file.path);
    }
    // Even a writable file can be refused if no new version of it can be made; that text becomes
    // the reason in the message.
    if (checked.writeBack) {
        checked.reason = NewVersionRefusal(file.path);
        if (checked.reason.isEmpty())
            return QString();
        checked.why = LibraryWindowFile::Kept::Failed;
    }
    const QString tail = QStringLiteral(". Папки, шаблоны и подшивки в нем не создаются, не изменяются и не удаляются.");
    // Without a path there is no library name to quote, so a shorter sentence is used.
    if (file.path.isEmpty())
        return QStringLiteral("Окно библиотеки открыто только для чтения: у библиотеки нет файла") + tail;
    return QStringLiteral("Окно библиотеки \"%1\" открыто только для чтения: %2")
               .arg(QFileInfo(file.path).completeBaseName(), NotWrittenReason(checked))
           + tail;
}
