/*
 * Translates between the settings store and the plain values the windows use, and works out texts
 * and small decisions for them, without touching a widget. Each load or save function opens its
 * own settings store and goes through ReadInt and WriteInt, so both directions share one number
 * format. Loading and saving must agree on the key names, and the placement rules rely on a number
 * that was never saved reading as 1. The remaining functions compute from their arguments, apart
 * from the recent-file list and the browser flag, which live outside this code.
 */
#include "appshell/mainframestate.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "platform/settingsstore.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

// Window coordinates are kept as 32-bit numbers; negative edges come back
// from their two's complement.
int ReadInt(CSettingsStore& store, const char* name)
{
    return int(int32_t(store.GetNumber(QString::fromLatin1(name))));
}

void WriteInt(CSettingsStore& store, const char* name, int value)
{
    // The inner cast keeps the bit pattern: an edge of -8 is stored as 4294967288, and ReadInt's
    // cast to int32_t turns that back into -8.
    store.SetNumber(QString::fromLatin1(name), uint32_t(int32_t(value)));
}

// Continues the list begun in AbsentFolderTexts. Each row's tail there ends in "или", so this text
// has to open with the blank line and dash of the next item.
const QString kAdviceEnd = QStringLiteral(
    "\n\n- установить соответствующие права доступа к папке (если папка существует, но доступ к ней ограничен), "
    "или\n\n- восстановить все файлы данных и пути к ним в соответствии с настройками программы по умолчанию.\n");

} // namespace

void CMainFrameSettings::Load()
{
    CSettingsStore store;
    zoom = ReadInt(store, "zoomport");
    // Both bounds are valid: 50 and 200 stay as they are, 49 and 201 become 100.
    if (zoom < 50 || zoom > 200)
        zoom = 100;
    developMode = store.GetString(QStringLiteral("DevelopMode")) == QLatin1String("yes") ? 1 : 0;
    // Follows developMode and not the stored "HighlightText", so the value Save writes under that
    // name does not influence the next Load.
    highlightText = developMode;
    highlightBg = ReadInt(store, "HighlightBg");
    showToolbar = ReadInt(store, "Show_Toolbar");
    showToolbarText = ReadInt(store, "Show_ToolbarText");
    showStatusbar = ReadInt(store, "Show_Statusbar");
    loadLastDocument = ReadInt(store, "LoadLastDocument");
    openMode = ReadInt(store, "openMode");
    runDialog = ReadInt(store, "runDialog");
}

void CMainFrameSettings::Save(const WindowPlacement& placement) const
{
    CSettingsStore store;
    WriteInt(store, "zoomport", zoom);
    // A maximised or minimised window leaves the four numbers alone, so the last normal rectangle
    // survives in the store. "cscx" and "cscy" hold the right and bottom edges, not a width and
    // height.
    if (placement.showCmd == SwShowNormal) {
        WriteInt(store, "csx", placement.normal.left);
        WriteInt(store, "csy", placement.normal.top);
        WriteInt(store, "cscx", placement.normal.right);
        WriteInt(store, "cscy", placement.normal.bottom);
    }
    WriteInt(store, "show", placement.showCmd);
    // Off is stored as an empty text; Load compares with "yes" alone, so any other text also reads
    // as off.
    store.SetString(QStringLiteral("DevelopMode"), developMode != 0 ? QStringLiteral("yes") : QString());
    WriteInt(store, "HighlightText", highlightText);
    WriteInt(store, "HighlightBg", highlightBg);
    WriteInt(store, "Show_ToolbarText", showToolbarText);
    WriteInt(store, "Show_Toolbar", showToolbar);
    WriteInt(store, "Show_Statusbar", showStatusbar);
    WriteInt(store, "LoadLastDocument", loadLastDocument);
    WriteInt(store, "openMode", openMode);
    WriteInt(store, "runDialog", runDialog);
    WriteInt(store, "normterm", 1);
}

WindowPlacement LoadMainWindowPlacement(float screenScale)
{
    CSettingsStore store;
    WindowPlacement placement;
    placement.showCmd = ReadInt(store, "show");
    // Returns with hasNormal still false and an all-zero rectangle, which the caller must not
    // apply.
    if (placement.showCmd != SwShowNormal)
        return placement;
    placement.normal = {ReadInt(store, "csx"), ReadInt(store, "csy"), ReadInt(store, "cscx"), ReadInt(store, "cscy")};
    placement.hasNormal = true;
    // Two edges that were never saved read 1 each, and 1 + 1 = 2 is below 3. The test looks at the
    // sum, so a stored pair such as -300 and 200 is replaced by the default as well.
    if (placement.normal.top + placement.normal.bottom < 3) {
        placement.showCmd = SwShowMaximized;
        placement.normal = screenScale > 1 ? WindowRect{20, 10, 1154, 833} : WindowRect{20, 21, 1057, 778};
    }
    return placement;
}

WindowPlacement LoadChildWindowPlacement()
{
    CSettingsStore store;
    WindowPlacement placement;
    // If none of these was ever stored, all four edges read 1. That rectangle is empty, and
    // CChildFrame::ActivateFrame then leaves the geometry alone.
    placement.normal = {ReadInt(store, "ccx"), ReadInt(store, "ccy"), ReadInt(store, "cccx"), ReadInt(store, "cccy")};
    ReadInt(store, "cshow"); // kept for the record; windows always open maximised
    // This key is the main window's bottom edge, not this window's "cccy". While it reads 1, even
    // a stored document window rectangle is passed over.
    if (ReadInt(store, "cscy") == 1)
        placement.normal = {0, 0, 721, 416};
    placement.showCmd = SwShowMaximized;
    placement.hasNormal = true;
    return placement;
}

void SaveChildWindowPlacement(const WindowPlacement& placement)
{
    CSettingsStore store;
    if (placement.showCmd == SwShowNormal) {
        // These are edges, not sizes: CChildFrame::ActivateFrame subtracts left from right and top
        // from bottom to get the size back.
        WriteInt(store, "ccx", placement.normal.left);
        WriteInt(store, "ccy", placement.normal.top);
        WriteInt(store, "cccx", placement.normal.right);
        WriteInt(store, "cccy", placement.normal.bottom);
    }
    WriteInt(store, "cshow", placement.showCmd);
}

// 96 dots per inch give exactly 1.0, which LoadMainWindowPlacement treats as unscaled; 120 give
// 1.24, which selects its rectangle for scaled screens.
float ScreenScaleFromDpi(int dotsPerInch) { return float(dotsPerInch + 4) / 100.0f; }

int StatusMessagePane(int code)
{
    if (code < 0)
        return 1;
    return code <= 5 ? 2 : 0;
}

QString StatusMessageText(int code, const QString& ownerName)
{
    switch (code) {
    case -2: return QStringLiteral(" Реестр недоступен ");
    // Code 0 belongs to pane 2 but has no text, so showing it there leaves that pane blank.
    case 0: return QString();
    case 1: return QStringLiteral(" Активный шаблон открыт без прав на сохранение изменений");
    case 2: return QStringLiteral(" База данных открыта без прав на внесение изменений");
    case 3: return QStringLiteral(" Реестр открыт без прав на внесение изменений");
    case 4: return QStringLiteral(" Архивный документ");
    case 5: return QStringLiteral(" База данных недоступна");
    default: break;
    }
    // Reached by each negative code except -2, not just by -1.
    if (code < 0)
        return QStringLiteral(" Владелец реестра: ") + ownerName;
    return QString();
}

bool DocumentNameMatches(const QString& path, const QString& name)
{
    QString file = path.toUpper();
    // Accepts either separator. Without one, lastIndexOf gives -1 and mid(0) keeps the whole text.
    const qsizetype slash = qMax(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    file = file.mid(slash + 1);
    // Only the path loses the extension, so the name has to come without it: "C:\Docs\lease.adf"
    // becomes "LEASE" and matches "Lease".
    file.remove(QStringLiteral(".ADF"));
    return file == name.toUpper();
}

bool DocumentPathMatches(const QString& documentPath, const QString& path)
{
    // Without this check two empty paths would resolve alike and count as the same file.
    if (documentPath.isEmpty() || path.isEmpty())
        return false;
    auto full = [](const QString& file) {
        const QFileInfo info(file);
        // Empty when the file does not exist; the cleaned absolute path then stands in, so paths
        // of missing files can still be compared. The comparison is case-sensitive, unlike the one
        // in DocumentNameMatches.
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return full(documentPath) == full(path);
}

// Company record 42 becomes 100042, and RegisterOwnerRecordId turns it back into 42. The pair
// works only while a person's record number is at most 100000 and a company's is at least 1.
int RegisterOwnerNumber(bool company, int recordId) { return company ? recordId + 100000 : recordId; }

int RegisterOwnerRecordId(int ownerNumber) { return ownerNumber > 100000 ? ownerNumber - 100000 : ownerNumber; }

AbsentDataTexts AbsentFolderTexts(DataFolderKind kind, const QString& folder)
{
    struct Row {
        const char* what;
        const char* where;
        const char* tail;
    };
    // The rows stand in the order of DataFolderKind, whose value is the index used below without a
    // range check. A new kind needs its row at the same position. Each tail starts with the quote
    // that closes the folder name in the advice.
    static const Row rows[] = {
        {"Указанная вами папка для размешения шаблонов ", "шаблонов",
         "' и скопировать в нее ваши библиотеки шаблонов, или"},
        {"Указанная вами папка для размешения реестра ", "реестра", "' и скопируйте в нее файлы реестра, или"},
        {"Указанная вами папка для размешения базы данных физических и юридических лиц ", "базы данных",
         "' и скопируйте в нее файлы данных, или"},
        {"Указанная вами папка для размешения баз данных ", "баз данных",
         "' и скопировать в нее файл базы данных, или"},
        {"Указанная вами папка для размешения сборника пунктов ", "сборника пунктов",
         "' и скопировать в нее файл сборника пунктов, или"},
        {"Указанная вами папка для размешения списков текстовых фрагментов ", "списков", "', или"},
        {"Указанная вами папка для размешения реестра ", "реестра", "' и скопировать в нее файлы реестра, или"},
        {"Указанная вами папка для размешения подшивок ", "базы данных архивных документов (подшивок)",
         "' и скопируйте в нее ваши файлы архивных документов (подшивки), или"},
    };
    const Row& row = rows[int(kind)];
    AbsentDataTexts texts;
    texts.heading = QString::fromUtf8(row.what) + folder + QStringLiteral(" не доступна.");
    texts.advice = QStringLiteral("- изменить текущие настройки пути к папке, указав действительное местоположение ") +
                   QString::fromUtf8(row.where) + QStringLiteral(", или\n\n- создать папку '") + folder +
                   QString::fromUtf8(row.tail) + kAdviceEnd;
    return texts;
}

AbsentDataTexts AbsentDataForQuestions()
{
    return {QStringLiteral("Некорректная настройка местоположения файлов данных"),
            QStringLiteral("- изменить текущие настройки, или\n\n- восстановить все файлы данных и пути к ним в "
                           "соответствии с настройками программы по умолчанию.\n")};
}

// Compares the language alone, so Russian passes with any territory.
bool IsRussianLocale(const QLocale& locale) { return locale.language() == QLocale::Russian; }

QString RussianLocaleQuestion()
{
    return QStringLiteral("Для нормальной работы программы требуется \nустановка языка системы \"Русский\".\n\nНа "
                          "вашем компьютере язык системы не \"Русский\".\nОткрыть окно настройки?");
}

void ApplyBrowserVersion(const QString& versionText)
{
    // The leading decimal number ("11.0000" → 11, "102.0.5005" → 102).
    qsizetype end = 0;
    const QString text = versionText.trimmed();
    // Stopping at nine digits keeps the value at 999999999 or less, which fits an int. A text that
    // does not start with a digit gives 0 and clears the flag.
    while (end < text.size() && text.at(end).isDigit() && end < 9)
        ++end;
    const int major = end > 0 ? text.left(end).toInt() : 0;
    g_browserIs7OrLater = major >= 7 ? 1 : 0;
}

namespace {
constexpr int kRecentFilePlaces = 15; // the class library's list
} // namespace

QList<RecentFileEntry> RecentFileEntries()
{
    QList<RecentFileEntry> entries;
    for (int i = 0; i < kRecentFilePlaces; ++i) {
        const QString path = GetRecentFile(i);
        if (path.isEmpty())
            continue;
        // Numbers the filled places without gaps while index keeps the real place: with only
        // places 0 and 2 filled, the captions start with "&1" and "&2" and the indexes are 0 and
        // 2.
        const int shown = int(entries.size()) + 1;
        // The path goes in last, so a "%1" inside it is not taken for a placeholder.
        entries.append({i, path, QStringLiteral("&%1 %2").arg(shown).arg(path)});
    }
    return entries;
}

RecentFileEntry RecentFileEntryAt(int index)
{
    // Searches the full list instead of asking for one place, because the number in the caption
    // depends on how many filled places come before it.
    for (const RecentFileEntry& entry : RecentFileEntries())
        if (entry.index == index)
            return entry;
    return {index, QString(), QString()};
}
