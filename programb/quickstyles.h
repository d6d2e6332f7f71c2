#pragma once
// The quick styles of program B's ribbon: the gallery 319, whose sixteen
// pictures stand for the styles 0 to 15 of the style table file
// "stylesgallery.dat", and the button "Изменить стиль" (1147), which edits
// the style applied last.
//
// The rules (which document takes a style, which number applies, what the
// change-style command opens) are pure functions and a small state holder;
// the document, the view and the style table are reached through
// `IQuickStyleHost`, which the main window implements.
#include <QString>

namespace progb {

// The gallery's picks and the style command as the main window offers them.
class IQuickStyleHost {
public:
    virtual ~IQuickStyleHost() = default;
    // "stylesgallery.dat" is in the current database folder.
    virtual bool StylesFileExists() const = 0;
    // The kind of the active document of the active document window; -1 when
    // there is no such window or document.
    virtual int ActiveDocumentKind() const = 0;
    // The view mode of the active view; -1 when there is no active view.
    virtual int ActiveViewMode() const = 0;
    // The number of styles in the style list the active document uses.
    virtual int StyleCount() const = 0;
    // Binds the style table to the active document and applies the style.
    virtual void ApplyStyle(int number) = 0;
    // Sets the document's template-changed flag and has the active view
    // rebuild its page body in screen form.
    virtual void MarkChangedAndRefresh() = 0;
    // Binds the style table to the active document and opens the style editor
    // on the style; true when the user confirmed it.
    virtual bool EditStyle(int number) = 0;
    // Runs the text editor's font dialog when the editor supports and enables it.
    virtual void RunFontDialog() = 0;
};

// A style number applies only when the list holds a style of that number.
bool IsAppliableStyle(int number, int styleCount);

// Archived text documents (kind 0) never take a quick style; neither does a
// missing document (-1).
bool TakesQuickStyle(int documentKind);

// What "Изменить стиль" does for the active document and view.
enum class ChangeStyleAction {
    Nothing,
    FontDialog, // an archived text edited by hand: the text editor's font dialog
    EditStyle,  // kinds 1 to 4: the style editor on the style applied last
};
ChangeStyleAction ChangeStyleActionFor(int documentKind, int viewMode);

// The update of the gallery: whether to touch it, and the item to check.
struct QuickStylesUpdate {
    bool touch = false;  // false: leave the control as it is
    int checkedItem = 0; // the item shown checked (and scrolled into view)
    bool enabled = false;
};

class CQuickStyles {
public:
    explicit CQuickStyles(IQuickStyleHost& host) : m_host(host) {}

    // A pick in the gallery (command 319); `pickedItem` is the picked item's
    // id, -1 when the gallery has none selected.
    void OnApplyQuickStyle(int pickedItem);
    QuickStylesUpdate OnUpdateQuickStyles() const;
    // "Изменить стиль" (1147).
    void OnChangeStyle();

    // The item last picked in the gallery; 0 when the ribbon is built.
    int m_nSelectedStyle = 0;
    // The style last applied to a document, the one "Изменить стиль" edits.
    int m_nCurrentStyle = 0;

private:
    IQuickStyleHost& m_host;
};

} // namespace progb
