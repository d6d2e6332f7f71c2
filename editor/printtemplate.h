#pragma once
// CPrintTemplate: the print-preview template of the active document, the HTML
// page with its script that lays the previewed page out on paper-sized pages
// (toolbar, page geometry from window.external, headers and footers per page).
//
// The program does not run this text: its print maker prints the page to PDF
// and lays each page's header and footer over it (htmlview/ui/printmaker.h),
// and its preview shows those pages. The text is still built, whole, from the
// page settings, and written by SaveToFile as "pravek.htm" in the private
// temporary folder (UTF-16 little-endian code units, no byte-order mark, no
// terminating zero), because the page metrics, the zoom and the orientation it
// carries are the ones the preview and the print use.
//
// Building reads the "ZoomNumber" setting, g_screenScale and the document's
// "PageSetup" section (completed with the composer's defaults first, see
// htmlview/printlayout.h). Without a document the message "Document
// failed." is shown and the constructor throws std::runtime_error: the
// command that built it ends there.
#include <QString>

class CTervikDoc;

class CPrintTemplate {
public:
    // tempFolder: the private temporary folder (ending with "/"); empty takes
    // the data folders' one.
    explicit CPrintTemplate(CTervikDoc* document, const QString& tempFolder = QString());

    // The zoom and page metrics step of the constructor.
    void LoadPageMetrics();
    // Writes the text to the path, whole (QSaveFile); false with a reason when
    // the file cannot be written. The preview does not need the file.
    bool SaveToFile(QString* error = nullptr) const { return WriteTo(m_strPath, error); }
    // The same bytes into another file.
    bool WriteTo(const QString& path, QString* error = nullptr) const;

    const QString& Text() const { return m_strText; }
    const QString& Path() const { return m_strPath; }
    int Zoom() const { return m_nZoom; }
    // "landscape" when the height with its added inch is less than the width.
    bool IsLandscape() const { return m_fHeight < m_fWidth; }
    CTervikDoc* Document() const { return m_pDocument; }

    // The zoom the next template starts with: the stored "ZoomNumber", or the
    // screen's default (84 above 1.0 scale, else 94) when it is below 5.
    static int StartZoom();

    QString m_strZoom;
    QString m_strWidth;
    float m_fWidth = 0;
    QString m_strHeight;
    float m_fHeight = 0;
    QString m_strTop;
    float m_fTop = 0;
    QString m_strLeft;
    float m_fLeft = 0;
    float m_fBottom = 0;
    float m_fRight = 0;
    QString m_strContentWidth;
    float m_fContentWidth = 0;
    QString m_strContentHeight;
    float m_fContentHeight = 0;
    QString m_strHeaderFont;
    QString m_strHeaderFontSize;

private:
    void BuildText();

    CTervikDoc* m_pDocument = nullptr;
    int m_nZoom = 0;
    QString m_strPath;
    QString m_strText;
};
