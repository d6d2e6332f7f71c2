#pragma once
// The quick styles as program B's main window serves them: the style table of
// "stylesgallery.dat", read when the main window is made and written back when
// it goes, bound to the active document of the active document window for
// every pick in the gallery 319 and every "Изменить стиль" (1147).
#include <QString>

#include "editor/styletable.h"
#include "programb/quickstyles.h"

class QAction;

namespace progb {

class CMainFrame;
class CRibbonBar;

class CQuickStyleTableHost : public IQuickStyleHost {
public:
    // Reads the style table file of the current database folder; a missing or
    // unreadable file leaves the tables empty and is not reported.
    explicit CQuickStyleTableHost(CMainFrame& frame);
    // Writes the tables back to the file they were read from, when one of their
    // styles was changed through "Изменить стиль".
    ~CQuickStyleTableHost() override;

    // The data folders changed: styles changed in this run go back to the
    // file they were read from, then both tables are emptied and read again
    // from the styles file of the new database folder.
    void ReloadStyleTable(const QString& stylesFile);

    // Command 319 (a pick in the gallery; its picked item is read from the ribbon).
    void OnApplyQuickStyle(CRibbonBar* ribbon);
    // The update of 319: the gallery's checked item and the action's state.
    void OnUpdateQuickStyles(CRibbonBar* ribbon, QAction* action);
    // Command 1147.
    void OnChangeStyle() { m_quickStyles.OnChangeStyle(); }
    // The update of 1147: with the styles file and an active document, the
    // button reads "Изменить стиль" and its group "Стили". The button's
    // enabled state stays as it is.
    void OnUpdateChangeStyle(CRibbonBar* ribbon, QAction* action);

    const CQuickStyles& QuickStyles() const { return m_quickStyles; }
    StyleTableSet& StyleTables() { return m_styleTable; }

    // IQuickStyleHost
    bool StylesFileExists() const override;
    int ActiveDocumentKind() const override;
    int ActiveViewMode() const override;
    int StyleCount() const override;
    void ApplyStyle(int number) override;
    void MarkChangedAndRefresh() override;
    bool EditStyle(int number) override;
    void RunFontDialog() override;

private:
    // Styles changed in this run go back to the file they came from.
    void StoreEditedStyles();

    CMainFrame& m_frame;
    StyleTableSet m_styleTable;
    QString m_loadedPath;      // the file the tables were read from
    bool m_styleEdited = false; // a style was changed in this run
    CQuickStyles m_quickStyles;
};

} // namespace progb
