/*
 * Turns an HTML page into an RTF document in two passes. BuildTree cuts the markup into tags and
 * texts, and TreeBuilder hangs them into a tree of Nodes, repairing unclosed elements on the way.
 * RtfWriter then walks that tree: Block sends each node to Text, LineBreak, Table or Picture,
 * which append to one shared body while flags remember whether a paragraph is open and which blank
 * or space above is still owed. Headers and footers go through the same walk in an inline mode.
 * Fonts are numbered as runs are written, so the font table is put together only after the body.
 */
#include "htmlview/wordrtf.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

#include "htmlview/pictures.h"

namespace {

// ---- the page as a tree ----------------------------------------------------------------

struct Node {
    // An empty tag is what marks a text node: Block tests it first and then reads only the text
    // member.
    QString tag; // lower case; empty for text
    QHash<QString, QString> attrs;
    QString text;
    // A node owns its children. Each lies in its own heap block, so the raw Node pointers held as
    // parent or as the builder's current node stay valid when this vector grows.
    std::vector<std::unique_ptr<Node>> children;
    // Not owned; null only for the root, which is how the upward walks know where to stop.
    Node* parent = nullptr;
};

// Elements that have no content and no closing tag. Open adds them to the tree but doesn't make
// them current; otherwise everything after a BR would become its child.
bool IsVoid(const QString& tag)
{
    static const QStringList tags = {QStringLiteral("br"),   QStringLiteral("hr"),    QStringLiteral("img"),
                                     QStringLiteral("meta"), QStringLiteral("link"),  QStringLiteral("input"),
                                     QStringLiteral("col"),  QStringLiteral("basefont"), QStringLiteral("wbr")};
    return tags.contains(tag);
}

// Elements whose content is not part of the text.
bool IsSkipped(const QString& tag)
{
    static const QStringList tags = {QStringLiteral("head"), QStringLiteral("style"), QStringLiteral("script"),
                                     QStringLiteral("title"), QStringLiteral("xml")};
    return tags.contains(tag);
}

// The tags that act as walls when TreeBuilder looks upward for an element to close, so that markup
// inside a cell can't end something outside its table.
bool IsTablePart(const QString& tag)
{
    return tag == QLatin1String("table") || tag == QLatin1String("tbody") || tag == QLatin1String("thead") ||
           tag == QLatin1String("tfoot") || tag == QLatin1String("tr") || tag == QLatin1String("td") ||
           tag == QLatin1String("th");
}

// Decodes in a single pass, so "&amp;lt;" becomes "&lt;" and not "<". Whatever isn't recognised
// stays as written: only the ampersand is copied and the scan goes on behind it.
QString DecodeEntities(const QString& text)
{
    static const QHash<QString, QChar> named = {
        {QStringLiteral("nbsp"), QChar(0xA0)},   {QStringLiteral("amp"), QChar('&')},
        {QStringLiteral("lt"), QChar('<')},      {QStringLiteral("gt"), QChar('>')},
        {QStringLiteral("quot"), QChar('"')},    {QStringLiteral("apos"), QChar('\'')},
        {QStringLiteral("laquo"), QChar(0xAB)},  {QStringLiteral("raquo"), QChar(0xBB)},
        {QStringLiteral("mdash"), QChar(0x2014)}, {QStringLiteral("ndash"), QChar(0x2013)},
        {QStringLiteral("hellip"), QChar(0x2026)}, {QStringLiteral("copy"), QChar(0xA9)},
        {QStringLiteral("sect"), QChar(0xA7)},   {QStringLiteral("deg"), QChar(0xB0)},
        {QStringLiteral("bdquo"), QChar(0x201E)}, {QStringLiteral("ldquo"), QChar(0x201C)},
        {QStringLiteral("rdquo"), QChar(0x201D)}, {QStringLiteral("shy"), QChar(0xAD)},
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            out += text.at(i);
            continue;
        }
        const qsizetype end = text.indexOf(QLatin1Char(';'), i);
        // A name has at most nine characters between '&' and ';'. This keeps a plain ampersand
        // from being paired with a semicolon far behind it in the text.
        if (end < 0 || end - i > 10) {
            out += text.at(i);
            continue;
        }
        const QString name = text.mid(i + 1, end - i - 1);
        bool ok = false;
        uint code = 0;
        // The hexadecimal form has to be tried first, because "#x" also begins with '#'. "&#xAB;"
        // and "&#171;" both give the character 171.
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF) {
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            // Leaves the index on the semicolon; the loop's increment steps over it.
            i = end;
        } else if (named.contains(name)) {
            out += named.value(name);
            i = end;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// Keeps the one open element that new nodes are added to. Closing an element means moving that
// pointer to its parent, which closes everything nested in it as well.
class TreeBuilder {
public:
    explicit TreeBuilder(Node& root) : m_current(&root) {}

    void Open(const QString& tag, QHash<QString, QString> attrs)
    {
        // HTML lets the closing tag of a P be left out, so these three end an open one. Without it
        // "<p>a<p>b" would nest the second paragraph in the first.
        if (tag == QLatin1String("p") || tag == QLatin1String("div") || tag == QLatin1String("table"))
            CloseOpen(QStringLiteral("p"));
        // A new cell ends the cell before it in the same row. Both names are tried because TD and
        // TH may follow each other; the search stops at the first other table part, so a cell of a
        // nested table leaves the outer cell open.
        if (tag == QLatin1String("td") || tag == QLatin1String("th")) {
            CloseOpen(QStringLiteral("td"));
            CloseOpen(QStringLiteral("th"));
        }
        if (tag == QLatin1String("tr"))
            CloseOpen(QStringLiteral("tr"));
        auto node = std::make_unique<Node>();
        node->tag = tag;
        node->attrs = std::move(attrs);
        node->parent = m_current;
        Node* added = node.get();
        m_current->children.push_back(std::move(node));
        if (!IsVoid(tag))
            m_current = added;
    }

    // A closing tag closes the nearest open element of its name inside the
    // current table cell; one that closes nothing is left out.
    void Close(const QString& tag)
    {
        // The root has no parent and so is never closed, whatever surplus closing tags the page
        // has.
        for (Node* n = m_current; n && n->parent; n = n->parent) {
            if (n->tag == tag) {
                m_current = n->parent;
                return;
            }
            // A "</b>" stops at the cell it stands in, while "</td>" or "</table>" may pass over
            // inner table parts to reach its own element.
            if (!IsTablePart(tag) && IsTablePart(n->tag))
                return;
        }
    }

    void Text(const QString& text)
    {
        auto node = std::make_unique<Node>();
        node->text = text;
        node->parent = m_current;
        m_current->children.push_back(std::move(node));
    }

private:
    // Closes an open element of the name when nothing but inline elements lie
    // between (an open P ends where the next block starts).
    void CloseOpen(const QString& tag)
    {
        for (Node* n = m_current; n && n->parent; n = n->parent) {
            if (n->tag == tag) {
                m_current = n->parent;
                return;
            }
            // A DIV or a table part between means that the open element belongs to an outer block,
            // which a new block inside must not end.
            if (IsTablePart(n->tag) || n->tag == QLatin1String("div"))
                return;
        }
    }

    Node* m_current;
};

// Reads name=value pairs with double, single or no quotes. Names are lowered so that lookups work
// for any spelling, an attribute without a value gets an empty one, and of repeated names the last
// wins.
QHash<QString, QString> ParseAttributes(const QString& text)
{
    QHash<QString, QString> attrs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // The slash is skipped like a blank, so that the end of "<br/>" yields no attribute.
        while (i < n && (text.at(i).isSpace() || text.at(i) == QLatin1Char('/')))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && !text.at(i).isSpace() && text.at(i) != QLatin1Char('=') && text.at(i) != QLatin1Char('/'))
            ++i;
        const QString name = text.mid(nameStart, i - nameStart).toLower();
        while (i < n && text.at(i).isSpace())
            ++i;
        QString value;
        if (i < n && text.at(i) == QLatin1Char('=')) {
            ++i;
            while (i < n && text.at(i).isSpace())
                ++i;
            if (i < n && (text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\''))) {
                const QChar quote = text.at(i);
                const qsizetype end = text.indexOf(quote, i + 1);
                // Without a closing quote the value takes all the rest of the tag.
                const qsizetype stop = end < 0 ? n : end;
                value = text.mid(i + 1, stop - i - 1);
                i = stop + 1;
            } else {
                const qsizetype start = i;
                while (i < n && !text.at(i).isSpace())
                    ++i;
                value = text.mid(start, i - start);
            }
        }
        if (!name.isEmpty())
            attrs.insert(name, DecodeEntities(value));
    }
    return attrs;
}

// The index after the '>' that ends the tag starting at i (quotes respected).
qsizetype TagEnd(const QString& html, qsizetype i)
{
    QChar quote;
    for (qsizetype j = i + 1; j < html.size(); ++j) {
        const QChar c = html.at(j);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quotes count only inside an attribute value.
            if (j > 0 && html.at(j - 1) == QLatin1Char('='))
                quote = c;
        } else if (c == QLatin1Char('>')) {
            return j + 1;
        }
    }
    // No '>' up to the end: the tag takes the rest of the text, which ends BuildTree's loop.
    return html.size();
}

// Each round handles the text up to the next '<' and then the tag or comment that starts there.
// The index always moves past what was handled, so broken markup can't hold the loop in place.
void BuildTree(const QString& html, Node& root)
{
    TreeBuilder builder(root);
    qsizetype i = 0;
    const qsizetype n = html.size();
    QString skipping; // the element whose content is left out
    while (i < n) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), i);
        const qsizetype textEnd = lt < 0 ? n : lt;
        if (textEnd > i && skipping.isEmpty())
            builder.Text(DecodeEntities(html.mid(i, textEnd - i)));
        if (lt < 0)
            break;
        // Comments are looked for before tags, since a comment may contain '>' and TagEnd would
        // stop at it.
        if (html.mid(lt, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        const qsizetype end = TagEnd(html, lt);
        const QString inner = html.mid(lt + 1, end - lt - 2);
        i = end;
        // Declarations such as DOCTYPE and processing instructions leave no node.
        if (inner.startsWith(QLatin1Char('!')) || inner.startsWith(QLatin1Char('?')))
            continue;
        const bool closing = inner.startsWith(QLatin1Char('/'));
        const QString body = closing ? inner.mid(1) : inner;
        qsizetype nameEnd = 0;
        while (nameEnd < body.size() && (body.at(nameEnd).isLetterOrNumber() || body.at(nameEnd) == QLatin1Char(':')))
            ++nameEnd;
        const QString tag = body.left(nameEnd).toLower();
        // A '<' with no element name behind it is text, and is kept with its brackets.
        if (tag.isEmpty()) {
            if (skipping.isEmpty())
                builder.Text(html.mid(lt, end - lt));
            continue;
        }
        // Inside a left-out element just its own closing tag counts; other tags found in a script
        // or a head neither build nodes nor end the skipping.
        if (!skipping.isEmpty()) {
            if (closing && tag == skipping)
                skipping.clear();
            continue;
        }
        if (IsSkipped(tag)) {
            // A self-closed element such as "<script/>" has no content. Starting to skip there
            // would lose the page up to the next closing tag of that name.
            if (!closing && !body.endsWith(QLatin1Char('/')))
                skipping = tag;
            continue;
        }
        if (closing)
            builder.Close(tag);
        else
            builder.Open(tag, ParseAttributes(body.mid(nameEnd)));
    }
}

// ---- styles ------------------------------------------------------------------------

QHash<QString, QString> StyleOf(const Node& node)
{
    QHash<QString, QString> style;
    const QStringList parts = node.attrs.value(QStringLiteral("style")).split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        // Splits at the first colon only, so a value may contain further ones. A property given
        // twice keeps its last value.
        if (colon > 0)
            style.insert(part.left(colon).trimmed().toLower(), part.mid(colon + 1).trimmed());
    }
    return style;
}

// A CSS length in millimetres (mm, cm, pt, px, in); -1 when unknown.
double LengthMm(const QString& value)
{
    static const struct {
        const char* unit;
        double mm;
    } units[] = {{"mm", 1.0}, {"cm", 10.0}, {"pt", 25.4 / 72}, {"px", 25.4 / 96}, {"in", 25.4}};
    const QString v = value.trimmed().toLower();
    for (const auto& u : units) {
        if (v.endsWith(QLatin1String(u.unit))) {
            bool ok = false;
            // Every unit in the table has two letters, so dropping two characters leaves the
            // number. "12pt" gives 12 * 25.4 / 72 = 4.23 mm. Percentages, em and bare numbers
            // match no unit and give -1, which callers take as "not set".
            const double number = v.chopped(2).trimmed().toDouble(&ok);
            return ok ? number * u.mm : -1;
        }
    }
    return -1;
}

// A twip is 1/1440 inch. Adding 0.5 rounds to the nearest: 210 mm is 11905.51 twips and gives
// 11906.
int Twips(double mm) { return int(mm * 1440.0 / 25.4 + 0.5); }

// Handed down the tree by value: each element changes its own copy, so its siblings and what
// follows it keep the parent's format.
struct CharFormat {
    bool bold = false, italic = false, underline = false;
    // RTF's \fs counts half points, so 24 is 12 pt.
    int halfPoints = 24;
    QString font;
};

struct BlockFormat {
    // Empty until an element sets it; StartParagraph then writes ql.
    QString align; // ql, qc, qr, qj
    int firstIndent = 0, spaceBefore = 0;
};

QString FirstFamily(const QString& value)
{
    QString family = value.section(QLatin1Char(','), 0, 0).trimmed();
    family.remove(QLatin1Char('"'));
    family.remove(QLatin1Char('\''));
    return family;
}

// Applies the tag first and the style attribute after it, so that the style wins: a B with
// "font-weight: normal" isn't bold. What neither names stays as inherited.
void ApplyChar(const Node& node, CharFormat& f)
{
    const QString& tag = node.tag;
    if (tag == QLatin1String("b") || tag == QLatin1String("strong") || tag == QLatin1String("th") ||
        (tag.size() == 2 && tag.at(0) == QLatin1Char('h') && tag.at(1).isDigit()))
        f.bold = true;
    if (tag == QLatin1String("i") || tag == QLatin1String("em"))
        f.italic = true;
    if (tag == QLatin1String("u"))
        f.underline = true;
    if (tag == QLatin1String("font")) {
        if (node.attrs.contains(QStringLiteral("face")))
            f.font = FirstFamily(node.attrs.value(QStringLiteral("face")));
        bool ok = false;
        const int size = node.attrs.value(QStringLiteral("size")).toInt(&ok);
        // The seven sizes of the FONT element in points. Size 3 gives 12 pt and so 24 half points;
        // relative sizes such as "+1" parse as numbers too and are read as plain ones.
        static const int points[] = {8, 10, 12, 14, 18, 24, 36};
        if (ok && size >= 1 && size <= 7)
            f.halfPoints = points[size - 1] * 2;
    }
    const QHash<QString, QString> style = StyleOf(node);
    if (style.contains(QStringLiteral("font-family")))
        f.font = FirstFamily(style.value(QStringLiteral("font-family")));
    if (style.contains(QStringLiteral("font-size"))) {
        const double mm = LengthMm(style.value(QStringLiteral("font-size")));
        // From millimetres back to half points: 12pt came as 4.23 mm and gives 24 again. An
        // unknown unit gave -1 and keeps the inherited size.
        if (mm > 0)
            f.halfPoints = qMax(2, int(mm * 72.0 / 25.4 * 2 + 0.5));
    }
    if (style.contains(QStringLiteral("font-weight"))) {
        const QString w = style.value(QStringLiteral("font-weight")).toLower();
        // Any other word gives toInt 0 and so switches bold off; of the numbers 600 and above
        // count as bold.
        f.bold = w == QLatin1String("bold") || w == QLatin1String("bolder") || w.toInt() >= 600;
    }
    if (style.contains(QStringLiteral("font-style")))
        f.italic = style.value(QStringLiteral("font-style")).toLower() != QLatin1String("normal");
    // Underline is only ever added here. "text-decoration: none" doesn't take away the underline
    // that an outer U has set.
    if (style.value(QStringLiteral("text-decoration")).contains(QLatin1String("underline"), Qt::CaseInsensitive))
        f.underline = true;
}

// The style's text-align goes before the align attribute, and a CENTER element before both. An
// unknown alignment or indent leaves the value that the block already had.
void ApplyBlock(const Node& node, BlockFormat& f)
{
    static const QHash<QString, QString> aligns = {{QStringLiteral("left"), QStringLiteral("ql")},
                                                   {QStringLiteral("center"), QStringLiteral("qc")},
                                                   {QStringLiteral("right"), QStringLiteral("qr")},
                                                   {QStringLiteral("justify"), QStringLiteral("qj")}};
    const QHash<QString, QString> style = StyleOf(node);
    const QString align = style.value(QStringLiteral("text-align"), node.attrs.value(QStringLiteral("align"))).toLower();
    if (aligns.contains(align))
        f.align = aligns.value(align);
    if (node.tag == QLatin1String("center"))
        f.align = QStringLiteral("qc");
    const double indent = LengthMm(style.value(QStringLiteral("text-indent")));
    if (indent >= 0)
        f.firstIndent = Twips(indent);
}

// Elements that end the running paragraph and start their own. Tags not listed, such as SPAN or A,
// are passed through by Block as inline content; tables, BR and IMG are dealt with before this
// question is asked.
bool IsBlock(const QString& tag)
{
    static const QStringList tags = {QStringLiteral("div"), QStringLiteral("p"),  QStringLiteral("h1"),
                                     QStringLiteral("h2"),  QStringLiteral("h3"), QStringLiteral("h4"),
                                     QStringLiteral("h5"),  QStringLiteral("h6"), QStringLiteral("li"),
                                     QStringLiteral("center"), QStringLiteral("blockquote"), QStringLiteral("ul"),
                                     QStringLiteral("ol"), QStringLiteral("body"), QStringLiteral("html")};
    return tags.contains(tag);
}

bool BreaksPage(const QHash<QString, QString>& style, const char* property)
{
    return style.value(QString::fromLatin1(property)).trimmed().toLower() == QLatin1String("always");
}

// ---- writing -------------------------------------------------------------------------

class RtfWriter {
public:
    RtfWriter(double contentWidthMm, const QStringList& pictureFolders, QStringList* leftOut)
        : m_contentTwips(Twips(contentWidthMm)), m_pictureFolders(pictureFolders), m_leftOut(leftOut)
    {
    }

    QByteArray Document(const Node& root, const RtfPage& page)
    {
        // Must run before the body: Inline borrows m_body and the paragraph flags. Its fonts also
        // take the first numbers in m_fonts, the list that the body then continues.
        const QByteArray headers = HeadersAndFooters(page);
        Children(root, CharFormat(), 0);
        // Text standing directly in the page, outside any block, has left its paragraph open.
        EndParagraph();
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n{\\fonttbl";
        // The position in the list is the number that the runs name with \f, so this loop may come
        // only after headers and body are written.
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil " + Escape(m_fonts.at(i)) + ";}";
        out += "}\n";
        // Just the header and footer lines use colour 1, the grey for their text and rule; a page
        // without them needs no colour table.
        if (!headers.isEmpty())
            out += "{\\colortbl;\\red128\\green128\\blue128;}\n";
        out += "\\paperw" + QByteArray::number(Twips(page.width)) + "\\paperh" + QByteArray::number(Twips(page.height)) +
               "\\margl" + QByteArray::number(Twips(page.left)) + "\\margr" + QByteArray::number(Twips(page.right)) +
               "\\margt" + QByteArray::number(Twips(page.top)) + "\\margb" + QByteArray::number(Twips(page.bottom)) +
               (page.landscape ? "\\landscape" : "") + "\n";
        out += headers;
        out += m_body;
        out += "}\n";
        return out;
    }

private:
    // The document's header and footer groups with their section settings;
    // empty when the pages have none.
    QByteArray HeadersAndFooters(const RtfPage& page)
    {
        if (page.header.IsEmpty() && page.footer.IsEmpty())
            return QByteArray();
        // The switches hold for headers and footers together. If only the header has a first-page
        // text, the footer gets a first-page group too, repeating its odd text; otherwise the
        // footer would be blank on page one.
        const bool first = page.header.hasFirst || page.footer.hasFirst;
        const bool even = page.header.hasEven || page.footer.hasEven;
        QByteArray out;
        if (even)
            out += "\\facingp";
        if (first)
            out += "\\titlepg";
        out += "\\headery" + QByteArray::number(Twips(page.header.offset)) + "\\footery" +
               QByteArray::number(Twips(page.footer.offset)) + "\n";
        const struct {
            const RtfHeaderFooterSet& set;
            bool footer;
        } kinds[] = {{page.header, false}, {page.footer, true}};
        for (const auto& kind : kinds) {
            const QByteArray name = kind.footer ? "footer" : "header";
            const RtfHeaderFooterSet& set = kind.set;
            if (even) {
                // With \facingp the right-hand and left-hand pages have groups of their own, and
                // the plain header group isn't used.
                out += Line(name + "r", set.odd, kind.footer);
                out += Line(name + "l", set.hasEven ? set.even : set.odd, kind.footer);
            } else {
                out += Line(name, set.odd, kind.footer);
            }
            if (first)
                out += Line(name + "f", set.hasFirst ? set.first : set.odd, kind.footer);
        }
        return out;
    }

    // One header or footer group: the texts at the left margin, the centre
    // and the right margin of the text width.
    QByteArray Line(const QByteArray& group, const RtfHeaderFooter& line, bool footer)
    {
        QByteArray out = "{\\" + group + "\\pard\\plain\\ql";
        if (!line.IsEmpty()) {
            // A centred tab in the middle of the text width and a right tab at its end place the
            // three texts. For 170 mm these are 4819 and 9638 twips.
            out += "\\tqc\\tx" + QByteArray::number(m_contentTwips / 2) + "\\tqr\\tx" +
                   QByteArray::number(m_contentTwips);
            if (line.separator)
                out += footer ? "\\brdrt\\brdrs\\brdrw10\\brsp20\\brdrcf1" : "\\brdrb\\brdrs\\brdrw10\\brsp20\\brdrcf1";
        }
        // Set once for the whole line: the runs are groups inside this one and inherit the colour.
        // That works because StartParagraph writes no \plain in inline mode, which would reset it.
        out += "\\cf1 ";
        CharFormat format;
        format.font = line.font;
        format.halfPoints = qBound(2, line.points * 2, 3276);
        out += Inline(line.left, format) + "\\tab " + Inline(line.centre, format) + "\\tab " +
               Inline(line.right, format);
        out += "\\par}\n";
        return out;
    }

    // A header text as runs of one line, the page marks as fields.
    QByteArray Inline(const QString& html, const CharFormat& format)
    {
        if (html.isEmpty())
            return QByteArray();
        // The header text is HTML itself, so it gets a tree of its own and the same walk as the
        // page. The result is taken from m_body, which is lent out for that time and then given
        // back with the paragraph state.
        Node root;
        BuildTree(html, root);
        QByteArray body;
        std::swap(body, m_body);
        const bool open = m_open, atLineStart = m_atLineStart, trailing = m_pendingTrailingSpace;
        const int pendingSpace = m_pendingSpace;
        const BlockFormat block = m_block;
        m_inline = true;
        m_open = false;
        m_atLineStart = true;
        m_pendingTrailingSpace = false;
        // Depth 1 makes Table treat a table as nested, so its rows come out as lines with tabs; a
        // header line has no room for real table rows.
        Children(root, format, 1);
        std::swap(body, m_body);
        m_inline = false;
        m_open = open;
        m_atLineStart = atLineStart;
        m_pendingTrailingSpace = trailing;
        m_pendingSpace = pendingSpace;
        m_block = block;
        // In inline mode the end of a block is written as a line break. The one after the last
        // block would add an empty line to the header.
        while (body.endsWith("\\line "))
            body.chop(6);
        // The fields go in after the runs are written, since Escape would have turned their braces
        // and backslashes into visible text. The "1" is the result shown until the fields are
        // updated.
        body.replace(QByteArray::number(kRtfPageNumberMark), "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}");
        body.replace(QByteArray::number(kRtfPageCountMark), "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}");
        return body;
    }

    static QByteArray Escape(const QString& text)
    {
        QByteArray out;
        for (const QChar c : text) {
            const ushort u = c.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == 0xA0) {
                out += "\\~";
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u == 0x200C || u == 0x200B || u == 0xAD || u < 0x20) {
                // zero-width and control characters carry no text
            } else if (u < 0x80) {
                out += char(u);
            } else {
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
        return out;
    }

    // Names are only appended and never moved, so a number already written into the body stays
    // right.
    int FontIndex(const QString& font)
    {
        const QString name = font.isEmpty() ? QStringLiteral("Times New Roman") : font;
        qsizetype at = m_fonts.indexOf(name);
        if (at < 0) {
            m_fonts.append(name);
            at = m_fonts.size() - 1;
        }
        return int(at);
    }

    // Opens a paragraph when the first content arrives, not when the block starts, so blocks
    // without content leave no empty lines. Calling it with an open paragraph does nothing.
    void StartParagraph()
    {
        if (m_open)
            return;
        if (m_inline) {
            m_open = true;
            m_atLineStart = true;
            return;
        }
        // Resets everything from the paragraph before, so each paragraph has to state its table
        // membership, alignment, indent and space itself.
        m_body += "\\pard\\plain";
        if (m_inCell)
            m_body += "\\intbl";
        m_body += "\\" + (m_block.align.isEmpty() ? QByteArray("ql") : m_block.align.toLatin1());
        if (m_block.firstIndent)
            m_body += "\\fi" + QByteArray::number(m_block.firstIndent);
        if (m_pendingSpace > 0)
            m_body += "\\sb" + QByteArray::number(m_pendingSpace);
        m_body += ' ';
        // The space above is used up by the first paragraph that opens; later ones in the same
        // block don't repeat it.
        m_pendingSpace = 0;
        m_open = true;
        m_atLineStart = true;
    }

    // Does nothing when no paragraph is open, so the ends of nested blocks, as in
    // "<div><p>a</p></div>", give one paragraph mark and not two.
    void EndParagraph(bool evenEmpty = false)
    {
        if (!m_open && evenEmpty)
            StartParagraph();
        if (!m_open)
            return;
        m_body += m_inline ? "\\line " : "\\par\n";
        m_open = false;
        // A blank at the end of a paragraph is dropped instead of passing to the next.
        m_pendingTrailingSpace = false;
    }

    void PageBreak()
    {
        EndParagraph();
        // Inside a table cell or a header only the paragraph ends; no page break is written there.
        if (!m_inCell && !m_inline)
            m_body += "\\page\n";
    }

    // Collapses white space as a browser does, also across element borders. A blank at the end of
    // a text is held back in m_pendingTrailingSpace and written with the next text: for "a <b>
    // b</b>" the first call writes "a", the second " b" with a single blank. No-break spaces
    // aren't collapsed, so a paragraph holding just one still appears.
    void Text(const QString& raw, const CharFormat& f)
    {
        QString text;
        text.reserve(raw.size());
        // Has to be known before StartParagraph changes the flags; blanks at the start of a
        // paragraph or line are dropped.
        const bool atStart = !m_open || m_atLineStart;
        const bool pending = m_pendingTrailingSpace && !atStart;
        bool space = false;
        for (const QChar c : raw) {
            if (c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) {
                space = true;
                continue;
            }
            if (space && !text.isEmpty())
                text += QLatin1Char(' ');
            else if (space && !atStart && !pending)
                text += QLatin1Char(' ');
            space = false;
            text += c;
        }
        if (text.isEmpty()) {
            // A text of nothing but blanks, such as a line break between two inline elements,
            // opens no paragraph but still separates the words around it.
            if (space && !atStart)
                m_pendingTrailingSpace = true;
            return;
        }
        if (pending && !text.startsWith(QLatin1Char(' ')))
            text.prepend(QLatin1Char(' '));
        m_pendingTrailingSpace = space;
        StartParagraph();
        // Each run is a group, so its font, size and marks end with the brace and needn't be
        // switched off.
        m_body += "{\\f" + QByteArray::number(FontIndex(f.font)) + "\\fs" + QByteArray::number(f.halfPoints);
        if (f.bold)
            m_body += "\\b";
        if (f.italic)
            m_body += "\\i";
        if (f.underline)
            m_body += "\\ul";
        // The first blank ends the last control word and isn't part of the text; a blank that
        // belongs to the text follows it.
        m_body += ' ' + Escape(text) + '}';
        m_atLineStart = false;
    }

    void LineBreak()
    {
        StartParagraph();
        m_body += "\\line ";
        m_atLineStart = true;
        m_pendingTrailingSpace = false;
    }

    void Children(const Node& node, const CharFormat& f, int tableDepth)
    {
        // Passes m_block itself as the outer format, so a child block starts from whatever its
        // parent has set.
        for (const auto& child : node.children)
            Block(*child, f, m_block, tableDepth);
    }

    void Block(const Node& node, const CharFormat& inherited, const BlockFormat& outer, int tableDepth)
    {
        if (node.tag.isEmpty()) {
            Text(node.text, inherited);
            return;
        }
        CharFormat f = inherited;
        ApplyChar(node, f);
        const QHash<QString, QString> style = StyleOf(node);
        if (node.tag == QLatin1String("br")) {
            // A BR that carries a page break stands for the break alone, without a line break in
            // addition.
            if (BreaksPage(style, "page-break-before"))
                PageBreak();
            else
                LineBreak();
            return;
        }
        if (node.tag == QLatin1String("table")) {
            Table(node, f, tableDepth);
            return;
        }
        if (node.tag == QLatin1String("img")) {
            Picture(node, style);
            return;
        }
        if (!IsBlock(node.tag)) {
            Children(node, f, tableDepth);
            return;
        }
        EndParagraph();
        if (BreaksPage(style, "page-break-before"))
            PageBreak();
        // Kept to be restored at the end, so that text following a nested block in its parent gets
        // the parent's alignment and indent again.
        const BlockFormat saved = m_block;
        m_block = outer;
        // Alignment is handed down to inner blocks, the first-line indent isn't: each block must
        // name its own.
        m_block.firstIndent = 0;
        ApplyBlock(node, m_block);
        const double space = LengthMm(style.value(QStringLiteral("margin-top")));
        // Only noted here and written by StartParagraph. "6pt" gives 120 twips. A nested block's
        // own margin replaces the noted one; the two aren't added.
        if (space > 0)
            m_pendingSpace = Twips(space);
        // "<p></p>" is kept as an empty line. A P holding just white space has a text child, so it
        // doesn't count as empty and writes nothing.
        const bool emptyParagraph = node.tag == QLatin1String("p") && node.children.empty();
        Children(node, f, tableDepth);
        EndParagraph(emptyParagraph);
        m_block = saved;
        if (BreaksPage(style, "page-break-after"))
            PageBreak();
    }

    // Goes down only through TBODY, THEAD and TFOOT, in page order, so the rows of a table inside
    // a cell aren't mixed with those of the outer one.
    static std::vector<const Node*> Rows(const Node& table)
    {
        std::vector<const Node*> rows;
        for (const auto& child : table.children) {
            if (child->tag == QLatin1String("tr"))
                rows.push_back(child.get());
            else if (child->tag == QLatin1String("tbody") || child->tag == QLatin1String("thead") ||
                     child->tag == QLatin1String("tfoot"))
                for (const Node* row : Rows(*child))
                    rows.push_back(row);
        }
        return rows;
    }

    static std::vector<const Node*> Cells(const Node& row)
    {
        std::vector<const Node*> cells;
        for (const auto& child : row.children)
            if (child->tag == QLatin1String("td") || child->tag == QLatin1String("th"))
                cells.push_back(child.get());
        return cells;
    }

    // Writes real table rows only for an outermost table with at least two cells in some row. A
    // table with one cell per row is taken as mere layout, and a nested one can't be written with
    // plain row marks; both become paragraphs, with tabs between the cells of a row.
    void Table(const Node& table, const CharFormat& f, int tableDepth)
    {
        const std::vector<const Node*> rows = Rows(table);
        bool layoutOnly = true;
        for (const Node* row : rows)
            layoutOnly = layoutOnly && Cells(*row).size() <= 1;
        EndParagraph();
        if (layoutOnly || tableDepth > 0 || m_inCell) {
            // The rows as paragraphs, the cells of a row as one line.
            for (const Node* row : rows) {
                bool first = true;
                for (const Node* cell : Cells(*row)) {
                    // The tab is written only while the previous cell has left its paragraph open.
                    // A cell that ended with a block has closed the line, and the next cell starts
                    // a new one.
                    if (!first && m_open)
                        m_body += "\\tab ";
                    first = false;
                    CharFormat cf = f;
                    ApplyChar(*cell, cf);
                    const BlockFormat saved = m_block;
                    ApplyBlock(*cell, m_block);
                    // A layout table doesn't count as a level, so a real table inside its cell is
                    // still written as a table.
                    Children(*cell, cf, tableDepth + (layoutOnly ? 0 : 1));
                    m_block = saved;
                }
                EndParagraph();
            }
            return;
        }
        // The space above the table stands above every cell of its first
        // row, so that the cells of the row stay level.
        int rowSpace = m_pendingSpace;
        // Taken over into rowSpace; left here, it would go to the first cell alone.
        m_pendingSpace = 0;
        for (const Node* row : rows) {
            const std::vector<const Node*> cells = Cells(*row);
            if (cells.empty())
                continue;
            // \trowd clears the row settings, so every row gets its full definition and may have a
            // different number of cells.
            QByteArray rowDef = "\\trowd\\trgaph57";
            int right = 0;
            int widthLeft = m_contentTwips;
            for (size_t i = 0; i < cells.size(); ++i) {
                const QString width = StyleOf(*cells[i]).value(QStringLiteral("width"),
                                                               cells[i]->attrs.value(QStringLiteral("width")));
                int twips = 0;
                if (width.endsWith(QLatin1Char('%')))
                    twips = int(m_contentTwips * width.chopped(1).toDouble() / 100.0);
                else if (LengthMm(width) > 0)
                    twips = Twips(LengthMm(width));
                // A cell without a usable width shares what is left with the cells after it, and
                // the last takes all the rest. With 9000 twips and widths 50%, none, none the
                // cells get 4500, 2250 and 2250, and the edges are 4500, 6750 and 9000. So the
                // last edge always equals the text width.
                if (twips <= 0 || i + 1 == cells.size())
                    twips = widthLeft / int(cells.size() - i);
                widthLeft -= twips;
                right += twips;
                rowDef += "\\cellx" + QByteArray::number(right);
            }
            m_body += rowDef + '\n';
            for (const Node* cell : cells) {
                CharFormat cf = f;
                ApplyChar(*cell, cf);
                const BlockFormat saved = m_block;
                ApplyBlock(*cell, m_block);
                m_inCell = true;
                // Set again for each cell, because the cell's first paragraph uses it up.
                m_pendingSpace = rowSpace;
                // Tells a cell that wrote something from an empty one, where the end of m_body
                // still belongs to what came before.
                const qsizetype start = m_body.size();
                Children(*cell, cf, tableDepth + 1);
                EndParagraph();
                // The cell's last paragraph ends the cell.
                if (m_body.size() > start && m_body.endsWith("\\par\n"))
                    m_body.chop(5);
                else
                    m_body += "\\pard\\plain\\intbl ";
                m_body += "\\cell\n";
                m_inCell = false;
                // A cell without a paragraph hasn't used its space; it must not reach the next row
                // or the text after the table.
                m_pendingSpace = 0;
                m_block = saved;
            }
            // Rows after the first get no extra space above.
            rowSpace = 0;
            m_body += "\\row\n";
        }
    }

    // The file a picture's address names: an absolute path, or a file or
    // program-scheme address of one; empty for anything else.
    static QString PictureFile(const QString& source)
    {
        const QString src = source.trimmed();
        if (src.startsWith(QLatin1Char('/')))
            return src;
        const QUrl url(src);
        const QString scheme = url.scheme().toLower();
        if ((scheme == QLatin1String("file") || scheme == QLatin1String("tervik")) && url.host().isEmpty() &&
            url.path().startsWith(QLatin1Char('/')))
            return url.path();
        return QString();
    }

    // A size in pixels from a style value (px or another length) or an
    // attribute (a bare number of pixels); -1 when there is none.
    static double PixelsOf(const QString& styleValue, const QString& attribute)
    {
        // A percentage has no fixed size here, so the attribute is asked instead, as it is for a
        // style value in an unknown unit. "48px" comes back as 48.
        if (!styleValue.isEmpty() && !styleValue.endsWith(QLatin1Char('%'))) {
            const double mm = LengthMm(styleValue);
            if (mm > 0)
                return mm * 96.0 / 25.4;
        }
        bool ok = false;
        const double number = attribute.trimmed().toDouble(&ok);
        return ok && number > 0 ? number : -1;
    }

    // The picture as a picture group at the size the page gives it.
    void Picture(const Node& node, const QHash<QString, QString>& style)
    {
        const QString source = node.attrs.value(QStringLiteral("src"));
        // Every way out without a picture goes through here. The address is noted once, however
        // often the page shows it, and the caller may pass no list at all.
        auto leaveOut = [&] {
            if (m_leftOut != nullptr && !source.isEmpty() && !m_leftOut->contains(source))
                m_leftOut->append(source);
        };
        const QString path = PictureFile(source);
        // Asked before the file is touched, so a path that IsServablePicture refuses is never
        // opened.
        if (path.isEmpty() || !IsServablePicture(path, m_pictureFolders))
            return leaveOut();
        QFile file(path);
        // A picture file larger than any page picture is not read whole.
        constexpr qint64 kLargestPicture = 64 * 1024 * 1024;
        if (file.size() > kLargestPicture || !file.open(QIODevice::ReadOnly))
            return leaveOut();
        QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return leaveOut();
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        // Read from the content of the data, since the reader sees only a buffer and no file name.
        const QByteArray format = reader.format().toLower();
        QImage image = reader.read();
        // PNG and JPEG data go into the document unchanged, yet they are decoded first: that gives
        // the size in pixels and leaves out files that can't be read as pictures.
        if (image.isNull())
            return leaveOut();
        QByteArray blip;
        if (format == "png") {
            blip = "\\pngblip";
        } else if (format == "jpeg" || format == "jpg") {
            blip = "\\jpegblip";
        } else {
            // Other formats (GIF's first frame, BMP …) as PNG.
            QByteArray png;
            QBuffer out(&png);
            out.open(QIODevice::WriteOnly);
            if (!image.save(&out, "PNG"))
                return leaveOut();
            data = png;
            blip = "\\pngblip";
        }
        const int pixelsWide = image.width(), pixelsHigh = image.height();
        double width = PixelsOf(style.value(QStringLiteral("width")), node.attrs.value(QStringLiteral("width")));
        double height = PixelsOf(style.value(QStringLiteral("height")), node.attrs.value(QStringLiteral("height")));
        // Without any size the picture's own is used; with one the other follows in proportion. A
        // picture of 200 by 100 pixels with width 50 gets height 25.
        if (width <= 0 && height <= 0) {
            width = pixelsWide;
            height = pixelsHigh;
        } else if (width <= 0) {
            width = height * pixelsWide / pixelsHigh;
        } else if (height <= 0) {
            height = width * pixelsHigh / pixelsWide;
        }
        bool zoomOk = false;
        const double zoom = style.value(QStringLiteral("zoom")).toDouble(&zoomOk);
        // A plain factor applied to both sides. A percentage doesn't parse as a number and changes
        // nothing.
        if (zoomOk && zoom > 0) {
            width *= zoom;
            height *= zoom;
        }
        // Twips at 96 pixels to the inch.
        const int wideTwips = qBound(1, int(width * 15 + 0.5), 31680);
        const int highTwips = qBound(1, int(height * 15 + 0.5), 31680);
        // A blank before the picture in the text stays.
        const bool blank = m_pendingTrailingSpace && m_open && !m_atLineStart;
        StartParagraph();
        if (blank)
            m_body += ' ';
        // \picw and \pich give the size in pixels, the goal values the size on the page in twips.
        // The line feed at the end is needed: without it the first hex digits would be read as
        // part of the last number.
        m_body += "{\\pict" + blip + "\\picw" + QByteArray::number(pixelsWide) + "\\pich" +
                  QByteArray::number(pixelsHigh) + "\\picwgoal" + QByteArray::number(wideTwips) + "\\pichgoal" +
                  QByteArray::number(highTwips) + '\n';
        const QByteArray hex = data.toHex();
        // Two digits to the byte, so each line holds 64 bytes; RTF readers pass over the line
        // breaks.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            m_body += hex.mid(i, 128) + '\n';
        m_body += '}';
        m_atLineStart = false;
        m_pendingTrailingSpace = false;
    }

    QByteArray m_body;
    QStringList m_fonts;
    // The format of the block being written. Block and Table change it for their content and put
    // it back afterwards.
    BlockFormat m_block;
    int m_contentTwips;
    // Space above, in twips, that waits for the next paragraph to open; 0 when none is owed.
    int m_pendingSpace = 0;
    bool m_open = false;
    bool m_inCell = false;
    bool m_atLineStart = true;
    // A blank was read after the last text but not yet written; whether it appears depends on what
    // follows.
    bool m_pendingTrailingSpace = false;
    bool m_inline = false; // a header text: no paragraphs of its own
    QStringList m_pictureFolders;
    QStringList* m_leftOut;
};

} // namespace

QByteArray HtmlToRtf(const QString& html, const RtfPage& page, QStringList* leftOut)
{
    Node root;
    BuildTree(html, root);
    // On a landscape page the text runs along the longer side: 210 by 297 with margins of 20
    // leaves 257.
    const int width = page.landscape ? qMax(page.width, page.height) : page.width;
    // The lower bound keeps column widths and tab stops positive when the margins take up the
    // whole page.
    RtfWriter writer(qMax(10, width - page.left - page.right), page.pictureFolders, leftOut);
    return writer.Document(root, page);
}
