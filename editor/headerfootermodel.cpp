#include "editor/headerfootermodel.h"

#include <QRegularExpression>
#include <cmath>

#include "htmlview/printlayout.h"
#include "model/shell.h"
#include "document/tervikdoc.h"

namespace {

// The class library's checks of a number typed into an edit.
const QString kRangeMessage = QStringLiteral("Enter a number between 0 and 100.");
const QString kNumberMessage = QStringLiteral("Enter a number.");
const QString kIntegerMessage = QStringLiteral("Enter an integer.");

const QString kSizeMessage = QStringLiteral("Enter an integer between 0 and 65535.");

// A number typed into an edit, read whole: blanks at its ends aside, an
// optional minus, digits and at most one decimal point or comma («12,7»).
// No exponent («1e1»), no «inf», «0x10» or letters after the number.
bool ReadFloat(const QString& text, double* value)
{
    QString typed = text.trimmed();
    static const QRegularExpression kWhole(QStringLiteral("^-?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (!kWhole.match(typed).hasMatch())
        return false;
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *value = typed.toDouble(&ok);
    return ok && std::isfinite(*value);
}

// A whole number typed into an edit, blanks at its ends aside.
bool ReadInteger(const QString& text, int* value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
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
    const int headerFace = FindFace(installedFonts, header.text3);
    const int footerFace = FindFace(installedFonts, footer.text3);
    v.headerFont = headerFace >= 0 ? installedFonts.at(headerFace) : header.text3;
    v.footerFont = footerFace >= 0 ? installedFonts.at(footerFace) : footer.text3;
    v.headerOffset = QString::number(header.val4);
    v.footerOffset = QString::number(footer.val4);
    v.headerSize = QString::number(header.val0);
    v.footerSize = QString::number(footer.val0);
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
    m_doc.m_bEditBufferChanged = 1;
    double headerOffset = 0, footerOffset = 0;
    int headerSize = 0, footerSize = 0;
    if (!ReadFloat(v.headerOffset, &headerOffset) || !ReadFloat(v.footerOffset, &footerOffset))
        return kNumberMessage;
    if (headerOffset < 0 || headerOffset > 100 || footerOffset < 0 || footerOffset > 100)
        return kRangeMessage;
    if (!ReadInteger(v.headerSize, &headerSize) || !ReadInteger(v.footerSize, &footerSize))
        return kIntegerMessage;
    // The page keeps a size in sixteen bits: one below 0 or past 65535 is
    // refused, never wrapped.
    if (headerSize < 0 || headerSize > 65535 || footerSize < 0 || footerSize > 65535)
        return kSizeMessage;

    CRaz& setup = EnsurePageSetup(m_doc);
    CPun& header = setup.paragraphs[0].header;
    CPun& footer = setup.paragraphs[1].header;
    header.text3 = v.headerFont;
    header.number = v.headerSeparator ? 1 : 0;
    footer.text3 = v.footerFont;
    footer.number = v.footerSeparator ? 1 : 0;
    header.val4 = uint16_t(int(headerOffset));
    footer.val4 = uint16_t(int(footerOffset));
    header.val0 = uint16_t(headerSize);
    footer.val0 = uint16_t(footerSize);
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
