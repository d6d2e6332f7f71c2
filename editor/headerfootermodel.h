#pragma once
// The header and footer dialog's logic ("Колонтитулы"), without widgets: what
// the dialog shows of the six header/footer paragraphs of the "PageSetup"
// section, the checks of its numbers, and what OK stores.
//
// Paragraph 0: header of every page, and the header's face `text3`, size
// `val0`, offset from the top `val4`, separator `number`; paragraph 1: the
// first page's header (flag), and the footer's face, size, offset from the
// bottom and separator; 2: even pages' header (flag); 3: footer of every
// page; 4, 5: first and even pages' footers (flags). Texts: `text1` left,
// `text2` centre, `text5` right.
#include <QString>
#include <QStringList>
#include <array>

class CTervikDoc;

struct HeaderFooterLine {
    QString left, centre, right;
    bool own = false; // paragraphs 1, 2, 4, 5: the line is used (flag exactly 1)
};

struct HeaderFooterValues {
    QString headerFont, footerFont; // the combo boxes' texts
    QString headerSize, footerSize; // the edits' texts, points
    QString headerOffset, footerOffset; // mm
    bool headerSeparator = false, footerSeparator = false;
    std::array<HeaderFooterLine, 6> lines;
};

class CHeaderFooterModel {
public:
    // The section is completed first (EnsurePageSetup, htmlview/printlayout.h).
    explicit CHeaderFooterModel(CTervikDoc& document);

    // What the dialog shows when it starts. A face goes into its combo box
    // only when it matches an installed face ignoring case (then written as
    // the list has it); otherwise the stored face is shown as stored.
    HeaderFooterValues Load(const QStringList& installedFonts) const;

    // The entry of the list equal to the face ignoring case; -1 when none.
    static int FindFace(const QStringList& faces, const QString& face);

    // OK: marks the template changed, checks the numbers and stores every
    // value. The sizes are whole points (0 … 65535), the offsets whole
    // millimetres (0 … 100), each read whole by the one number reader. On a
    // failed check nothing more is stored and the refusal comes back in
    // Russian, naming the field and the reason (empty when all was stored).
    QString Accept(const HeaderFooterValues& values);

    // The bounds OK takes, and the names that say whose size a field is.
    static constexpr int kMostSize = 65535;
    static constexpr int kMostOffset = 100;
    static QString HeaderSizeName() { return QStringLiteral("Размер шрифта верхнего колонтитула"); }
    static QString FooterSizeName() { return QStringLiteral("Размер шрифта нижнего колонтитула"); }

private:
    CTervikDoc& m_doc;
};
