/*
 * Carries the header and footer settings between the first six paragraphs of the page setup
 * section and a plain struct of texts and switches. Load turns the stored numbers into text, and
 * Accept reads the text back, storing values only once all four numbers have passed. Both fetch
 * the section anew through EnsurePageSetup, so no reference into the document is kept between
 * calls.
 */
#include "editor/headerfootermodel.h"

#include <optional>

#include "fields/numberwords.h"
#include "htmlview/printlayout.h"
#include "model/shell.h"
#include "document/tervikdoc.h"

namespace {

// A whole number typed into a field, read by the one number reader within
// its bounds; false with the refusal (the field named, the reason) in
// *refusal.
bool ReadWhole(const QString& field, const QString& text, qint64 least, qint64 most, uint16_t* value, QString* refusal)
{
    // The narrowing below loses nothing because the callers' upper bounds, 100 and 65535, fit
    // sixteen bits. On a refusal *value keeps what it held.
    const std::optional<qint64> read = CParserNumbers::ReadFieldInteger(field, text, least, most, refusal);
    if (!read)
        return false;
    *value = uint16_t(*read);
    return true;
}

} // namespace

CHeaderFooterModel::CHeaderFooterModel(CTervikDoc& document) : m_doc(document) { EnsurePageSetup(m_doc); }

int CHeaderFooterModel::FindFace(const QStringList& faces, const QString& face)
{
    for (int i = 0; i < faces.size(); ++i)
        if (faces.at(i).compare(face, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

HeaderFooterValues CHeaderFooterModel::Load(const QStringList& installedFonts) const
{
    const CRaz& setup = EnsurePageSetup(m_doc);
    const CPun& header = setup.paragraphs[0].header;
    const CPun& footer = setup.paragraphs[1].header;
    HeaderFooterValues v;
    // An index of -1 means the face is not installed; the stored name is then passed on, so
    // accepting the dialog unchanged does not replace it.
    const int headerFace = FindFace(installedFonts, header.text3);
    const int footerFace = FindFace(installedFonts, footer.text3);
    v.headerFont = headerFace >= 0 ? installedFonts.at(headerFace) : header.text3;
    v.footerFont = footerFace >= 0 ? installedFonts.at(footerFace) : footer.text3;
    v.headerOffset = QString::number(header.val4);
    v.footerOffset = QString::number(footer.val4);
    v.headerSize = QString::number(header.val0);
    v.footerSize = QString::number(footer.val0);
    // Any nonzero number shows as a separator, but Accept writes back exactly 1 or 0.
    v.headerSeparator = header.number != 0;
    v.footerSeparator = footer.number != 0;
    for (int i = 0; i < 6; ++i) {
        const CPun& line = setup.paragraphs[i].header;
        v.lines[size_t(i)] = {line.text1, line.text2, line.text5, line.flag == 1};
    }
    return v;
}

QString CHeaderFooterModel::Accept(const HeaderFooterValues& v)
{
    // Set before the checks, so a refused OK leaves the mark set as well.
    m_doc.m_bEditBufferChanged = 1;
    // The offsets are whole millimetres (0 … 100), the sizes whole points
    // (the page keeps them in sixteen bits): each field is read whole, and
    // the first one that is no such number is named with the reason.
    uint16_t headerOffset = 0, footerOffset = 0, headerSize = 0, footerSize = 0;
    QString refusal;
    // The || chain stops at the first refusal, so its message is not overwritten by a later field.
    // The results stay in locals until all four have passed.
    if (!ReadWhole(HeaderSizeName(), v.headerSize, 0, kMostSize, &headerSize, &refusal)
        || !ReadWhole(QStringLiteral("Отступ сверху"), v.headerOffset, 0, kMostOffset, &headerOffset, &refusal)
        || !ReadWhole(FooterSizeName(), v.footerSize, 0, kMostSize, &footerSize, &refusal)
        || !ReadWhole(QStringLiteral("Отступ снизу"), v.footerOffset, 0, kMostOffset, &footerOffset, &refusal))
        return refusal;

    CRaz& setup = EnsurePageSetup(m_doc);
    CPun& header = setup.paragraphs[0].header;
    CPun& footer = setup.paragraphs[1].header;
    header.text3 = v.headerFont;
    header.number = v.headerSeparator ? 1 : 0;
    footer.text3 = v.footerFont;
    footer.number = v.footerSeparator ? 1 : 0;
    header.val4 = headerOffset;
    footer.val4 = footerOffset;
    header.val0 = headerSize;
    footer.val0 = footerSize;
    for (int i = 0; i < 6; ++i) {
        CPun& line = setup.paragraphs[i].header;
        const HeaderFooterLine& typed = v.lines[size_t(i)];
        if (i == 1 || i == 2 || i == 4 || i == 5)
            line.flag = typed.own ? 1 : 0;
        line.text1 = typed.left;
        line.text2 = typed.centre;
        line.text5 = typed.right;
    }
    return QString();
}
