#pragma once
// Program B's ribbon as data: one row per control (tab, group, command id,
// kind, caption, tooltip, new-column flag, images), in the order the ribbon
// shows them, and the application menu's entries. The ribbon widget is built
// from these rows; tests check them.
#include <QList>
#include <QString>
#include <QStringList>

namespace progb {

enum class RibbonKind {
    Button,      // one command
    Popup,       // opens a list of entries only
    SplitButton, // main part: its own command; arrow: a list of entries
    Entry,       // an entry of a popup's or split button's list (parentId)
    Gallery,     // a grid of items of a gallery collection
    ComboBox,    // an edit field whose drop-down holds a gallery
    // The recent-file list inside a popup's list (parentId): the entries
    // CommandId::FileMruFirst onwards, one per remembered file.
    RecentFileList,
};

// One picture of the program's image strips: strip 0 is none.
struct RibbonImage {
    int strip = 0;
    int index = 0;
    bool operator==(const RibbonImage&) const = default;
};

struct RibbonControl {
    int tab = 0;          // ribbon tab id: 5004, 5005 or 313
    int group = 0;        // group id (its caption is groupCaption)
    QString groupCaption;
    int id = 0;           // command id
    RibbonKind kind = RibbonKind::Button;
    int parentId = 0;     // the popup or split button of an entry
    QString caption;
    QString tooltip;
    bool newColumn = false;
    bool large = false;   // 32x32 icon with the caption under it
    QString image;        // resource name of its icon ("" none)
    // Where the program's image strips hold its pictures (32x32, 16x16).
    RibbonImage largeImage;
    RibbonImage smallImage;
    // Shown only when the browser engine counts as version 7 or later.
    bool needsBrowser7 = false;
    // The key tip the table gives the control ("" none: one is chosen).
    QString keyTip;
};

// Every control of the three tabs, tab by tab, group by group, in order.
const QList<RibbonControl>& RibbonControls();

// The controls the ribbon shows: without the rows that need a newer browser
// when `browser7OrLater` is false. A control whose earlier group mates were
// all left out then starts no new column.
QList<RibbonControl> RibbonControlsFor(bool browser7OrLater);

// The three tabs, left to right: id and caption.
struct RibbonTab {
    int id = 0;
    QString caption;
};
const QList<RibbonTab>& RibbonTabs();

// How a group places its controls: in columns (a large control takes a
// column, small ones stack three to a column), the same centred vertically,
// or in rows (combo boxes in the first row, clusters of small icon buttons in
// the second; a new-column flag starts a new cluster).
enum class RibbonGroupLayout { Columns, Centred, Rows };
RibbonGroupLayout GroupLayout(int groupId);

// A caption as shown: "&" marks the next letter as the mnemonic and is not
// shown ("&&" shows one "&").
QString ShownCaption(const QString& caption);

// The letter that "&" marks in a caption, in upper case; null when none.
QChar MnemonicOf(const QString& caption);

// The Russian letter of the key that carries a Latin letter (or ";", "[",
// "," …) on the Latin layout, in upper case; any other character in upper case.
QChar RussianLayoutLetter(QChar c);

// The key tips of the controls of one level (the tab row, or one tab's
// controls), one per caption, each on a key of its own: the tip the table
// gives, else the caption's mnemonic, else the first letter of the caption
// whose key is not taken yet, else a digit; every letter the one of its key on
// the Russian layout, in upper case. `fixed[i]` is control i's own tip ("" none).
QStringList AssignKeyTips(const QStringList& captions, const QStringList& fixed);

// The application button at the left of the tab row and the help button at
// its right end.
const RibbonControl& ApplicationButton();
const RibbonControl& HelpButton();

// The recent-file entries: commands CommandId::FileMruFirst and the
// kRecentFileCount - 1 after it, the first the most recent.
constexpr int kRecentFileCount = 15;

// ---- the application menu ---------------------------------------------------

enum class AppMenuKind {
    Page,      // an entry on the left that only opens its page on the right
    SplitPage, // its main part runs its command, its arrow opens its page
    Separator,
    Exit,       // the button at the foot of the menu
    RecentList, // the recent documents, shown on the right while no page is open
};

struct AppMenuPageEntry {
    int id = 0;
    QString caption;
    QString image;
    RibbonImage largeImage;
};

struct AppMenuEntry {
    int id = 0;
    AppMenuKind kind = AppMenuKind::Page;
    int position = 0;     // place in the menu, separators counted
    QString caption;
    QString image;
    RibbonImage largeImage;
    RibbonImage smallImage;
    int pageMenu = 0;     // the menu whose entries fill its page
    int headingId = 0;    // the page's heading label
    QString heading;
    QList<AppMenuPageEntry> page;
};

// The application menu's entries in order (the first submenu of menu 128).
const QList<AppMenuEntry>& ApplicationMenuEntries();

// ---- the gallery collections -----------------------------------------------

constexpr int kQuickStyleCount = 16;
constexpr int kQuickStyleItemWidth = 72, kQuickStyleItemHeight = 56;
constexpr int kQuickStylePictureWidth = 64, kQuickStylePictureHeight = 48;
constexpr int kFontFaceItemHeight = 26;
constexpr int kFontSizeItemHeight = 17;

struct FontGalleryItem {
    QString text;
    bool label = false; // a heading, not a font
    bool operator==(const FontGalleryItem&) const = default;
};

// The font-face collection over the installed families: «Недавно
// использованные шрифты», "Tahoma" and "Arial" when installed (Tahoma first),
// «Все шрифты»,
// then every family once, sorted by name. Names compare exactly.
QList<FontGalleryItem> FontFaceGallery(const QStringList& families);

// The font-size collection: "6" to "16", "18", "20", "24", "28", "32".
const QStringList& FontSizeGallery();

} // namespace progb
