#pragma once
// Program B's ribbon as data: one row per control (tab, group, command id,
// kind, caption, tooltip, new-column flag, images), in the order the ribbon
// shows them, and the application menu's entries. The ribbon widget is built
// from these rows; tests check them.
#include <QList>
#include <QString>

namespace progb {

enum class RibbonKind {
    Button,      // one command
    Popup,       // opens a list of entries only
    SplitButton, // main part: its own command; arrow: a list of entries
    Entry,       // an entry of a popup's or split button's list (parentId)
    Gallery,     // a grid of items of a gallery collection
    ComboBox,    // an edit field whose drop-down holds a gallery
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
};

// Every control of the three tabs, tab by tab, group by group, in order.
const QList<RibbonControl>& RibbonControls();

} // namespace progb
