// The page set-up as one CSS-like line (".HEADERFOOTERI { key:value; … }") that
// travels in front of page texts stored outside the template, and its reading.
#include <cmath>

#include "model/numbertext.h"
#include "document/tervikdoc.h"

namespace {

// The reader looks for this exact text, so the spacing before the brace must stay the same in
// writer and reader.
const QString kRuleStart = QStringLiteral(".HEADERFOOTERI {");

// The characters that could cut the line, be taken for a key or split the
// head from the page, and their escapes. "%" comes first so that the escapes
// themselves stay readable.
struct Escape {
    QChar character;
    const char* code;
};
const Escape kEscapes[] = {
    {QLatin1Char('%'), "%25"}, {QLatin1Char(';'), "%3B"},  {QLatin1Char(':'), "%3A"}, {QLatin1Char('<'), "%3C"},
    {QLatin1Char('>'), "%3E"}, {QLatin1Char('\r'), "%0D"}, {QLatin1Char('\n'), "%0A"},
};

// Goes through the text once, so an escape just added is never escaped again: "a;b" becomes
// "a%3Bb", and a typed "%3B" becomes "%253B".
QString EscapeValue(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const Escape* escape = nullptr;
        for (const Escape& e : kEscapes) {
            if (e.character == c) {
                escape = &e;
                break;
            }
        }
        if (escape != nullptr)
            result += QLatin1String(escape->code);
        else
            result += c;
    }
    return result;
}

// Undoes EscapeValue in one pass: "%253B" gives "%3B" and not ";", because the "%" just decoded is
// not looked at again.
QString UnescapeValue(const QString& text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A code needs two more characters after the percent sign; a "%" nearer the end of the
        // text is kept as it stands.
        if (text.at(i) == QLatin1Char('%') && i + 2 < text.size()) {
            const QString code = text.mid(i, 3).toUpper();
            bool found = false;
            for (const Escape& e : kEscapes) {
                if (code == QLatin1String(e.code)) {
                    result += e.character;
                    // Together with the loop's own step this passes all three characters of the
                    // code.
                    i += 2;
                    found = true;
                    break;
                }
            }
            if (found)
                continue;
        }
        // Also reached by a "%" that starts no code of the table, which therefore stays in the
        // text unchanged.
        result += text.at(i);
    }
    return result;
}

// A number of the writer: the value when it lies from 1 to the limit, else the default.
int Bounded(int value, int limit, int fallback) { return value < 1 || value > limit ? fallback : value; }

// One shared record that stands in for a missing section or paragraph, so that the writer can go
// on with references and needs no null checks per field.
const CPun& EmptyRecord()
{
    static const CPun empty;
    return empty;
}

} // namespace

// Writes the settings held in the first section of settingsTree: the page from its header, the
// rest from its paragraphs 0 to 5. ReadHeaderFooterStyle fills the same fields from the same keys,
// so a key or field changed here must be changed there too.
QString CTervikDoc::FormatHeaderFooterStyle() const
{
    const CRaz* setup = body.settingsTree.GetRaz(0);
    const CPun& page = setup != nullptr ? setup->header : EmptyRecord();
    // The written return type matters: without it the lambda would return a copy of the record
    // instead of a reference into the tree.
    auto line = [setup](int index) -> const CPun& {
        const CPar* paragraph = setup != nullptr ? setup->GetPar(index) : nullptr;
        return paragraph != nullptr ? paragraph->header : EmptyRecord();
    };
    const CPun& header = line(0);
    // Paragraph 1 serves two purposes: its face, size, distance and separator belong to the
    // footer, while its flag and texts belong to the first page's header (see firstHeader below).
    const CPun& footerFont = line(1);

    QString result = kRuleStart + QLatin1Char(' ');
    auto number = [&result](const char* key, int value) {
        result += QLatin1String(key) + QString::asprintf("%d", value) + QStringLiteral("; ");
    };
    auto text = [&result](const char* key, const QString& value) {
        result += QLatin1String(key) + EscapeValue(value) + QStringLiteral("; ");
    };
    auto face = [](const QString& value) { return value.isEmpty() ? QStringLiteral("Arial") : value; };
    auto separator = [](int value) { return value == 0 || value == 1 ? value : 0; };

    // The width is a floating-point field, and converting NaN or a value outside the range of int
    // is undefined, so it is checked before the cast. 210.9 gives 210 and 1000.5 gives 1000; 0.5
    // or NaN gives 0, which Bounded turns into 210.
    const double width = page.real1;
    const int widthMm = std::isfinite(width) && width >= 1 && width < 1001 ? int(width) : 0;
    number("pageWidthi:", Bounded(widthMm, 1000, 210));
    number("pageHeighti:", Bounded(page.val0, 1000, 297));
    number("marginTopi:", Bounded(page.val4, 1000, 10));
    number("marginLefti:", Bounded(page.val5, 1000, 19));
    number("marginBottomi:", Bounded(page.val2, 1000, 12));
    number("marginRighti:", Bounded(page.val3, 1000, 12));
    text("headerFacei:", face(header.text3));
    number("headerSizei:", Bounded(header.val0, 64, 8));
    number("headerTopi:", Bounded(header.val4, 100, 3));
    number("headerSepi:", separator(header.number));
    text("headerComLi:", header.text1);
    text("headerComCi:", header.text2);
    text("headerComRi:", header.text5);
    const CPun& firstHeader = line(1);
    number("headerFirstOni:", firstHeader.flag);
    text("headerFirstLi:", firstHeader.text1);
    text("headerFirstCi:", firstHeader.text2);
    text("headerFirstRi:", firstHeader.text5);
    const CPun& evenHeader = line(2);
    number("headerEvenOni:", evenHeader.flag);
    text("headerEvenLi:", evenHeader.text1);
    text("headerEvenCi:", evenHeader.text2);
    text("headerEvenRi:", evenHeader.text5);
    text("footerFacei:", face(footerFont.text3));
    number("footerBottomi:", Bounded(footerFont.val4, 100, 6));
    number("footerSizei:", Bounded(footerFont.val0, 64, 8));
    number("footerSepi:", separator(footerFont.number));
    const CPun& footer = line(3);
    text("footerComLi:", footer.text1);
    text("footerComCi:", footer.text2);
    text("footerComRi:", footer.text5);
    const CPun& firstFooter = line(4);
    number("footerFirstOni:", firstFooter.flag);
    text("footerFirstLi:", firstFooter.text1);
    text("footerFirstCi:", firstFooter.text2);
    text("footerFirstRi:", firstFooter.text5);
    const CPun& evenFooter = line(5);
    number("footerEvenOni:", evenFooter.flag);
    text("footerEvenLi:", evenFooter.text1);
    text("footerEvenCi:", evenFooter.text2);
    text("footerEvenRi:", evenFooter.text5);
    // The last value has its "; " before the brace as well, so the reader finds the same end mark
    // for every key.
    result += QStringLiteral("}\r\n");
    return result;
}

// The key is passed with its colon, as in "headerTopi:". An empty result can mean no rule, no such
// key, no end mark or an empty value; callers cannot tell these apart.
QString CTervikDoc::GetHeaderFooterValue(const QString& key) const
{
    if (key.isEmpty())
        return QString();
    const qsizetype start = m_strPageHead.indexOf(kRuleStart);
    if (start < 0)
        return QString();
    // A plain search is enough because EscapeValue removes colons from values: a header text
    // "headerSizei:9" is stored as "headerSizei%3A9" and does not match the key.
    const qsizetype at = m_strPageHead.indexOf(key, start);
    if (at < 0)
        return QString();
    const qsizetype valueStart = at + key.size();
    qsizetype end = m_strPageHead.indexOf(QStringLiteral("; "), valueStart);
    // Tried only when no "; " follows at all: accepts a value whose semicolon ends the line.
    if (end < 0)
        end = m_strPageHead.indexOf(QStringLiteral(";\r\n"), valueStart);
    if (end < 0)
        return QString();
    return UnescapeValue(m_strPageHead.mid(valueStart, end - valueStart));
}

int CTervikDoc::GetHeaderFooterNumber(const QString& key) const
{
    return LeadingInteger(GetHeaderFooterValue(key));
}

// Needs m_strPageHead to be filled beforehand. Without a rule in it the section is still created,
// from empty values, and the check below then makes a later call return without reading.
void CTervikDoc::ReadHeaderFooterStyle()
{
    CShell& tree = body.settingsTree;
    const CRaz* first = tree.GetRaz(0);
    // More than one paragraph means that the set-up is already there; this keeps a second call
    // from inserting another section.
    if (first != nullptr && first->GetParCount() > 1)
        return;

    // A first section that fails the check is not overwritten but moves to index 1.
    CRaz& setup = *tree.sections.InsertAt(0);
    for (int i = 0; i < 6; ++i)
        setup.paragraphs.Add();

    // Stored numbers: only 0 (or what a field cannot hold) counts as missing.
    auto stored = [this](const char* key, int fallback) {
        const int value = GetHeaderFooterNumber(QLatin1String(key));
        return value <= 0 || value > 65535 ? uint16_t(fallback) : uint16_t(value);
    };
    // The same default face as in the writer, so an empty face name comes back as Arial.
    auto face = [this](const char* key) {
        const QString value = GetHeaderFooterValue(QLatin1String(key));
        return value.isEmpty() ? QStringLiteral("Arial") : value;
    };
    auto flag = [this](const char* key) { return uint16_t(GetHeaderFooterNumber(QLatin1String(key))); };
    auto text = [this](const char* key) { return GetHeaderFooterValue(QLatin1String(key)); };

    CPun& header = setup.paragraphs[0].header;
    CPun& firstHeader = setup.paragraphs[1].header;
    header.text3 = face("headerFacei:");
    header.val0 = stored("headerSizei:", 8);
    header.val4 = stored("headerTopi:", 3);
    header.number = flag("headerSepi:");
    // The footer's font settings go into paragraph 1, beside the first page's header texts, where
    // the writer looks for them.
    firstHeader.text3 = face("footerFacei:");
    firstHeader.val0 = stored("footerSizei:", 8);
    firstHeader.val4 = stored("footerBottomi:", 6);
    firstHeader.number = flag("footerSepi:");

    CPun& page = setup.header;
    const int width = GetHeaderFooterNumber(QStringLiteral("pageWidthi:"));
    // Does not go through stored, as the field is not a 16-bit one; a width above 1000 is kept
    // here and replaced by 210 only on writing.
    page.real1 = width < 1 ? 210 : width;
    page.val0 = stored("pageHeighti:", 297);
    page.val5 = stored("marginLefti:", 19);
    // The writer's default top margin, so that both directions agree.
    page.val4 = stored("marginTopi:", 10);
    page.val2 = stored("marginBottomi:", 12);
    page.val3 = stored("marginRighti:", 12);
    page.kind = 0;

    header.text1 = text("headerComLi:");
    header.text2 = text("headerComCi:");
    header.text5 = text("headerComRi:");
    firstHeader.flag = flag("headerFirstOni:");
    firstHeader.text1 = text("headerFirstLi:");
    firstHeader.text2 = text("headerFirstCi:");
    firstHeader.text5 = text("headerFirstRi:");
    CPun& evenHeader = setup.paragraphs[2].header;
    evenHeader.flag = flag("headerEvenOni:");
    evenHeader.text1 = text("headerEvenLi:");
    evenHeader.text2 = text("headerEvenCi:");
    evenHeader.text5 = text("headerEvenRi:");
    CPun& footer = setup.paragraphs[3].header;
    footer.text1 = text("footerComLi:");
    footer.text2 = text("footerComCi:");
    footer.text5 = text("footerComRi:");
    CPun& firstFooter = setup.paragraphs[4].header;
    firstFooter.flag = flag("footerFirstOni:");
    firstFooter.text1 = text("footerFirstLi:");
    firstFooter.text2 = text("footerFirstCi:");
    firstFooter.text5 = text("footerFirstRi:");
    CPun& evenFooter = setup.paragraphs[5].header;
    evenFooter.flag = flag("footerEvenOni:");
    evenFooter.text1 = text("footerEvenLi:");
    evenFooter.text2 = text("footerEvenCi:");
    evenFooter.text5 = text("footerEvenRi:");
}
