#pragma once
// Program B's ribbon: the tab row (application button at the left, the tabs
// "&Документ" 5004, "&Настройка" 5005, "&Правка" 313, help 57670 at the
// right) over a stack of panels of groups of tool buttons, the galleries and
// the font boxes. Every control shows the QAction of its command id that the
// main window gives (its enabled, checked, text and visible states follow the
// action); the ribbon makes no commands of its own. A pick in the quick-styles
// gallery makes the item the gallery's current one and runs action 319; the
// font boxes run no action: the view reads and fills them in its updates,
// and they report a face or size the user has chosen (fontFaceChosen,
// fontSizeChosen).
//
// A tab too wide for the window shrinks before it scrolls, and only as far as
// it must: its widest groups first show their large buttons as small ones
// without captions, then a group becomes one button that drops its controls
// down.
#include <QWidget>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QListView;
class QMenu;
class QTabBar;

namespace progb {

class CRibbonBar : public QWidget {
    Q_OBJECT
public:
    // The main window's action of a command id (made on demand by it).
    using ActionLookup = std::function<QAction*(int id)>;

    CRibbonBar(ActionLookup actions, QWidget* parent = nullptr);
    ~CRibbonBar() override;

    // Builds the tabs, groups, controls and the application menu from the
    // ribbon's tables. False when it cannot be built.
    bool Build();

    // Where the keyboard focus goes when it has to leave the ribbon: a panel
    // that holds it is hidden (another tab, the ribbon minimised, a group
    // collapsed). The main window gives it to the active page; without one
    // the focus is cleared rather than passed along the window's focus chain,
    // which could hand it, and the activation, to another document's window.
    void SetFocusHome(std::function<void()> giveFocusHome);

    // The selected tab: 0 "&Документ", 1 "&Настройка", 2 "&Правка", -1 none.
    int CurrentTab() const;
    // Selects a tab (emits tabChanged when it changes).
    void SetCurrentTab(int index);

    // "Minimised": the panels hidden, the tab row kept.
    bool IsMinimized() const;
    void SetMinimized(bool minimized);
    // While minimised a click on a tab drops its panel down over the page
    // (closed by a click elsewhere or a command run from it); a double click
    // on a tab (its second click lands outside the dropped panel, on the same
    // tab), or "Показать" (9612) in the tab row's context menu, brings the
    // ribbon back.
    bool IsMinimizedPanelShown() const;

    // The font boxes 7618 and 7619 of "&Правка" (null before Build).
    QComboBox* FontFaceBox() const;
    QComboBox* FontSizeBox() const;
    // The quick-styles gallery 319 (null before Build).
    QListView* QuickStylesGallery() const;
    // The application button's menu (null before Build).
    QMenu* ApplicationMenu() const;

    // ---- added for the main window's handlers and for tests ----

    // The tab row (object name "id9604") and the panel of a tab (0 to 2;
    // null before Build or out of range).
    QTabBar* TabBar() const;
    QWidget* Panel(int index) const;
    // The drop-down of the quick-styles gallery (menu 114) and its larger list.
    QMenu* QuickStylesMenu() const;
    QListView* QuickStylesDropDown() const;
    // The quick-styles item that the user picked last (the gallery's current
    // item); -1 before any pick.
    int PickedQuickStyle() const;
    // Shows the item as the checked one in both quick-styles lists and
    // scrolls it into view; -1 checks none.
    void SetCheckedQuickStyle(int item);
    // The checked quick-styles item; -1 none.
    int CheckedQuickStyle() const;

    // Gives the group that holds the control a new caption (the update of
    // "Изменить стиль" names its group "Стили"). False when no group holds it.
    bool SetGroupCaptionOf(int controlId, const QString& caption);
    // The caption the group of the control shows; empty when none holds it.
    QString GroupCaptionOf(int controlId) const;

    // Key tips: Alt pressed and released alone shows a letter on the
    // application button, each tab and help; a tab's letter selects the tab
    // and shows the letters of its controls; a control's letter runs it. The
    // letters are those of the Russian layout, one key each (a key typed on
    // the Latin layout counts as the Russian letter on it). A tab's tips
    // stand on its controls where its panel's layout puts them. While the
    // tips show every key is theirs, before any shortcut of the window: Esc
    // goes back a level; a click or another window hides them.
    bool KeyTipsShown() const;
    // The shown tips and the controls they run (empty while none shows).
    QList<QPair<QString, QWidget*>> ShownKeyTips() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // The user (or SetCurrentTab) selected another tab; -1: none.
    void tabChanged(int index);
    // The user picked a quick-styles item (before action 319 runs).
    void quickStylePicked(int item);
    // The focus came into a font box while it shows the selection's font:
    // what the user chooses there is for the selection the page has now.
    void fontBoxEntered();
    // The user chose a font in the face box: picked it from the list, or
    // typed it and pressed Enter (once per choice); a box left without Enter
    // shows the selection's face again and chooses nothing. A typed
    // name that is no face of the list is not chosen: the box shows the
    // selection's face again.
    void fontFaceChosen(const QString& face);
    // Likewise a size in the size box (its text as chosen).
    void fontSizeChosen(const QString& points);

private:
    struct Private;
    Private* d;
};

} // namespace progb
