// Reading a ".docx": the styles and the numbering first, then the document's
// body, block by block, with QXmlStreamReader (never a whole DOM: documents
// may be long). Elements of Word's namespace are recognised by their local
// name; an element the reader does not know is looked into (content controls,
// inserted revisions, hyperlinks, smart tags keep their text), except the few
// whose text must not show (deleted revisions, alternative content, field
// codes, drawings).
#include "converter/docxreader.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>

#include "converter/docxpackage.h"

namespace docxread {

// Nesting deeper than this is skipped whole rather than followed.
constexpr int kMaxDepth = 200;
// Levels are counted from 0 to 8 in the XML. The constant sizes the numbering arrays and also
// bounds heading levels, which run from 1 to 9.
constexpr int kLevels = 9;
// Word's own limit of a list's start value (counting on from it cannot overflow).
constexpr int kMaxStart = 32767;

// The same elements exist under two namespaces, the transitional and the strict form of the
// format. Comparing the URI makes the prefix used in the XML irrelevant.
bool IsWordNamespace(QStringView uri)
{
    return uri == u"http://schemas.openxmlformats.org/wordprocessingml/2006/main" ||
           uri == u"http://purl.oclc.org/ooxml/wordprocessingml/main";
}

// The local name alone is not enough: DrawingML, for one, has its own "p" and "r".
bool Is(const QXmlStreamReader& xml, QStringView local)
{
    return xml.name() == local && IsWordNamespace(xml.namespaceUri());
}

// A missing attribute gives a null string, which callers treat like an empty one. An attribute
// without a namespace does not match.
QString Attr(const QXmlStreamReader& xml, QStringView local)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == local && IsWordNamespace(a.namespaceUri()))
            return a.value().toString();
    return QString();
}

// The fallback covers a missing attribute, text that is no number and a number too large for int.
int IntAttr(const QXmlStreamReader& xml, QStringView local, int fallback)
{
    bool ok = false;
    const int value = Attr(xml, local).toInt(&ok);
    return ok ? value : fallback;
}

// A toggle (bold, italic): present means on unless its value says off.
int Toggle(const QXmlStreamReader& xml)
{
    // An element without the attribute gives an empty string here and so counts as on.
    const QString v = Attr(xml, u"val");
    return (v == u"0" || v == u"false" || v == u"off") ? 0 : 1;
}

// Elements whose content never shows in the converted text.
bool IsHidden(const QXmlStreamReader& xml)
{
    // Only the local name is compared, since some of these, such as AlternateContent and oMath,
    // lie outside Word's namespace. The property elements are listed because unknown elements are
    // descended into; a reader that needs one has to test for it before asking here.
    static const QSet<QString> hidden = {
        QStringLiteral("del"),        QStringLiteral("moveFrom"),    QStringLiteral("AlternateContent"),
        QStringLiteral("sdtPr"),      QStringLiteral("sdtEndPr"),    QStringLiteral("instrText"),
        QStringLiteral("delText"),    QStringLiteral("drawing"),     QStringLiteral("pict"),
        QStringLiteral("object"),     QStringLiteral("oMath"),       QStringLiteral("oMathPara"),
        QStringLiteral("rPr"),        QStringLiteral("tblPr"),       QStringLiteral("tblGrid"),
        QStringLiteral("trPr"),       QStringLiteral("tcPr"),        QStringLiteral("tblPrEx"),
        QStringLiteral("footnoteReference"), QStringLiteral("endnoteReference"),
        QStringLiteral("commentReference"),  QStringLiteral("background"),
    };
    return hidden.contains(xml.name().toString());
}

// The three switches hold −1 for not stated, 0 for off and 1 for on. Keeping "off" apart from "not
// stated" lets a run cancel the bold of its style.
struct RunProps {
    int bold = -1;
    int italic = -1;
    int underline = -1;
    int size = 0; // half points
    QString style;

    // Lays the stated values of `o` over this one: bold 1 under bold 0 gives 0, bold 1 under −1
    // stays 1. The style name is not carried over.
    void Over(const RunProps& o)
    {
        if (o.bold >= 0)
            bold = o.bold;
        if (o.italic >= 0)
            italic = o.italic;
        if (o.underline >= 0)
            underline = o.underline;
        if (o.size > 0)
            size = o.size;
    }
    // Not stated and off look the same, so both compare as equal. Size is left out because it does
    // not reach the markup.
    bool SameLook(const RunProps& o) const
    {
        return (bold > 0) == (o.bold > 0) && (italic > 0) == (o.italic > 0) && (underline > 0) == (o.underline > 0);
    }
};

// −1 means not stated in either field, so a paragraph can change the level and still take the list
// from its style.
struct NumberingRef {
    int numId = -1; // 0: numbering switched off
    int ilvl = -1;
};

// Alignment is 0 left, 1 centre, 2 right, 3 justified; −1 in a number field means not stated.
struct ParaProps {
    QString style;
    int alignment = -1;
    int outline = -1;
    NumberingRef numbering;

    void Over(const ParaProps& o)
    {
        if (o.alignment >= 0)
            alignment = o.alignment;
        if (o.outline >= 0)
            outline = o.outline;
        // A numId of 0 counts as stated, so a paragraph can leave the list its style puts it in.
        if (o.numbering.numId >= 0)
            numbering.numId = o.numbering.numId;
        if (o.numbering.ilvl >= 0)
            numbering.ilvl = o.numbering.ilvl;
    }
};

// Whatever is not recognised, "left" and "start" included, gives 0 and not −1, so it overrides a
// centred style.
int AlignmentOf(const QString& jc)
{
    if (jc == u"center")
        return 1;
    if (jc == u"right" || jc == u"end")
        return 2;
    if (jc == u"both" || jc == u"distribute" || jc == u"justify" || jc.endsWith(u"Kashida") ||
        jc == u"thaiDistribute")
        return 3;
    return 0;
}

// Starts on the rPr element and ends at its close. Each child is skipped to its end after its
// attributes are taken; otherwise the loop would stop at the child's end and miss its siblings.
void ReadRunProps(QXmlStreamReader& xml, RunProps& props)
{
    while (xml.readNextStartElement()) {
        if (Is(xml, u"b"))
            props.bold = Toggle(xml);
        else if (Is(xml, u"i"))
            props.italic = Toggle(xml);
        else if (Is(xml, u"u"))
            props.underline = Attr(xml, u"val") == u"none" ? 0 : 1;
        else if (Is(xml, u"sz"))
            props.size = IntAttr(xml, u"val", 0);
        else if (Is(xml, u"rStyle"))
            props.style = Attr(xml, u"val");
        xml.skipCurrentElement();
    }
}

// The page of a section: size and margins.
void ReadSection(QXmlStreamReader& xml, DocxPage& page)
{
    // A missing size or margin becomes 0. Each section writes to the same page, so the values that
    // remain are those read last.
    while (xml.readNextStartElement()) {
        if (Is(xml, u"pgSz")) {
            page.width = IntAttr(xml, u"w", 0);
            page.height = IntAttr(xml, u"h", 0);
        } else if (Is(xml, u"pgMar")) {
            page.top = IntAttr(xml, u"top", 0);
            page.right = IntAttr(xml, u"right", 0);
            page.bottom = IntAttr(xml, u"bottom", 0);
            page.left = IntAttr(xml, u"left", 0);
        }
        xml.skipCurrentElement();
    }
}

// Styles pass a null `page`, and a section found there is skipped. In the body, a sectPr inside
// the paragraph properties closes a section.
void ReadParaProps(QXmlStreamReader& xml, ParaProps& props, DocxPage* page)
{
    while (xml.readNextStartElement()) {
        if (Is(xml, u"pStyle")) {
            props.style = Attr(xml, u"val");
        } else if (Is(xml, u"jc")) {
            props.alignment = AlignmentOf(Attr(xml, u"val"));
        } else if (Is(xml, u"outlineLvl")) {
            props.outline = IntAttr(xml, u"val", -1);
        } else if (Is(xml, u"numPr")) {
            // This loop already consumes numPr up to its end. The `continue` after it matters:
            // another skipCurrentElement() there would run to the end of the paragraph properties
            // and lose what follows.
            while (xml.readNextStartElement()) {
                if (Is(xml, u"numId"))
                    props.numbering.numId = std::max(0, IntAttr(xml, u"val", 0));
                else if (Is(xml, u"ilvl"))
                    props.numbering.ilvl = std::clamp(IntAttr(xml, u"val", 0), 0, kLevels - 1);
                xml.skipCurrentElement();
            }
            continue;
        } else if (Is(xml, u"sectPr") && page != nullptr) {
            ReadSection(xml, *page);
            continue;
        }
        xml.skipCurrentElement();
    }
}

// ---- styles ----------------------------------------------------------------

struct Style {
    // Holds only what the style itself states; inheritance is worked out at each lookup.
    QString name;
    QString basedOn;
    ParaProps para;
    RunProps run;
};

// Read fills the tables once, and the lookups then merge from weak to strong: document defaults,
// the most distant base style, and so on up to the style asked for. Paragraph and character styles
// share one table by id.
class StyleSheet {
public:
    RunProps defaultRun;
    ParaProps defaultPara;
    QString defaultParagraphStyle;
    QHash<QString, Style> styles;

    void Read(QXmlStreamReader& xml)
    {
        // Steps into the root element, whose name is not checked; the loop then goes through its
        // children.
        if (!xml.readNextStartElement())
            return;
        while (xml.readNextStartElement()) {
            if (Is(xml, u"docDefaults")) {
                // Two loops because the defaults lie two levels down: docDefaults holds a wrapper
                // for each kind, and the wrapper holds the rPr or pPr.
                while (xml.readNextStartElement()) {
                    while (xml.readNextStartElement()) {
                        if (Is(xml, u"rPr"))
                            ReadRunProps(xml, defaultRun);
                        else if (Is(xml, u"pPr"))
                            ReadParaProps(xml, defaultPara, nullptr);
                        else
                            xml.skipCurrentElement();
                    }
                }
            } else if (Is(xml, u"style")) {
                const QString id = Attr(xml, u"styleId");
                const bool paragraph = Attr(xml, u"type") == u"paragraph";
                // Remembered for paragraphs that name no style of their own.
                if (paragraph && (Attr(xml, u"default") == u"1" || Attr(xml, u"default") == u"true"))
                    defaultParagraphStyle = id;
                Style style;
                while (xml.readNextStartElement()) {
                    if (Is(xml, u"name")) {
                        style.name = Attr(xml, u"val");
                    } else if (Is(xml, u"basedOn")) {
                        style.basedOn = Attr(xml, u"val");
                    } else if (Is(xml, u"pPr")) {
                        // ReadParaProps has consumed the element, so the common skip below must
                        // not run; the same holds for rPr.
                        ReadParaProps(xml, style.para, nullptr);
                        continue;
                    } else if (Is(xml, u"rPr")) {
                        ReadRunProps(xml, style.run);
                        continue;
                    }
                    xml.skipCurrentElement();
                }
                styles.insert(id, style);
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    // The style and the styles it is based on, itself first (a loop in the
    // chain ends it).
    std::vector<const Style*> Chain(const QString& id) const
    {
        // The pointers lead into `styles`, so a chain is valid only as long as the table is not
        // changed.
        std::vector<const Style*> chain;
        QString current = id;
        // Stops at an empty or unknown base, and at 32 styles.
        while (!current.isEmpty() && chain.size() < 32) {
            const auto found = styles.constFind(current);
            if (found == styles.constEnd())
                break;
            // With A based on B and B based on A, the chain is A, B.
            if (std::find(chain.begin(), chain.end(), &found.value()) != chain.end())
                break;
            chain.push_back(&found.value());
            current = found->basedOn;
        }
        return chain;
    }

    // The heading level the style gives: 0 title, 1 to 9, −1 none.
    int HeadingLevel(const QString& id) const
    {
        // The nearest style decides first, so one derived from "heading 2" without a level of its
        // own still gives 2.
        for (const Style* style : Chain(id)) {
            const QString name = style->name.trimmed().toLower();
            if (name == u"title")
                return 0;
            if (name.startsWith(u"heading ")) {
                bool ok = false;
                const int level = name.mid(8).toInt(&ok);
                if (ok && level >= 1 && level <= kLevels)
                    return level;
            }
            // Outline levels start at 0 and heading levels at 1: an outline of 1 gives heading 2.
            if (style->para.outline >= 0 && style->para.outline < kLevels)
                return style->para.outline + 1;
        }
        return -1;
    }

    ParaProps Para(const QString& id) const
    {
        ParaProps props = defaultPara;
        const std::vector<const Style*> chain = Chain(id);
        // Walked backwards, from the most distant base to the style itself, so the nearer style is
        // laid on last and wins.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            props.Over((*it)->para);
        return props;
    }

    RunProps Run(const QString& paragraphStyle, const QString& runStyle) const
    {
        RunProps props = defaultRun;
        // The character style comes second and so overrides the paragraph style. An empty id has
        // an empty chain and changes nothing.
        for (const QString& id : {paragraphStyle, runStyle}) {
            const std::vector<const Style*> chain = Chain(id);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                props.Over((*it)->run);
        }
        return props;
    }
};

// ---- numbering ---------------------------------------------------------------

struct NumberLevel {
    // These defaults also stand for levels the numbering part leaves out. Their empty text means
    // that such a level shows no number.
    int start = 1;
    QString format = QStringLiteral("decimal");
    QString text;
    // When set, every level in the number is shown in decimal, whatever its own format.
    bool legal = false;
    bool suffix = true; // a blank after the number (Word's tab or space)
};

struct AbstractNumbering {
    std::array<NumberLevel, kLevels> levels;
};

// `used` false means that the next paragraph of the level starts afresh; the old value stays in
// place but is not read.
struct Counters {
    std::array<int, kLevels> value{};
    std::array<bool, kLevels> used{};
};

// A start override of −1 means none. `started` records that the overrides have already restarted
// the shared counters once.
struct NumberingInstance {
    QString abstractId;
    std::array<int, kLevels> startOverride;
    bool started = false;
    NumberingInstance() { startOverride.fill(-1); }
};

// Paragraphs refer to an instance (numId), and the instance refers to an abstract definition with
// the levels. Counters are kept by abstract definition, so two instances of the same definition
// continue one count unless an override restarts it.
class Numbering {
public:
    void Read(QXmlStreamReader& xml)
    {
        if (!xml.readNextStartElement())
            return;
        while (xml.readNextStartElement()) {
            if (Is(xml, u"abstractNum")) {
                // The entry is created even if no level follows, so a list without levels is known
                // but shows no number.
                AbstractNumbering& abstract = m_abstract[Attr(xml, u"abstractNumId")];
                while (xml.readNextStartElement()) {
                    if (!Is(xml, u"lvl")) {
                        xml.skipCurrentElement();
                        continue;
                    }
                    const int ilvl = IntAttr(xml, u"ilvl", -1);
                    NumberLevel level;
                    while (xml.readNextStartElement()) {
                        if (Is(xml, u"start"))
                            level.start = std::clamp(IntAttr(xml, u"val", 1), 0, kMaxStart);
                        else if (Is(xml, u"numFmt"))
                            level.format = Attr(xml, u"val");
                        else if (Is(xml, u"lvlText"))
                            level.text = Attr(xml, u"val");
                        else if (Is(xml, u"isLgl"))
                            level.legal = Toggle(xml) != 0;
                        else if (Is(xml, u"suff"))
                            level.suffix = Attr(xml, u"val") != u"nothing";
                        xml.skipCurrentElement();
                    }
                    // A level with a missing or impossible index is still read, to move the reader
                    // past it, and then dropped.
                    if (ilvl >= 0 && ilvl < kLevels)
                        abstract.levels[size_t(ilvl)] = level;
                }
            } else if (Is(xml, u"num")) {
                const int numId = IntAttr(xml, u"numId", -1);
                NumberingInstance instance;
                while (xml.readNextStartElement()) {
                    if (Is(xml, u"abstractNumId")) {
                        instance.abstractId = Attr(xml, u"val");
                    } else if (Is(xml, u"lvlOverride")) {
                        const int ilvl = IntAttr(xml, u"ilvl", -1);
                        // Only the start value is taken from an override; a complete level
                        // definition inside it is skipped.
                        while (xml.readNextStartElement()) {
                            if (Is(xml, u"startOverride") && ilvl >= 0 && ilvl < kLevels)
                                instance.startOverride[size_t(ilvl)] = std::clamp(IntAttr(xml, u"val", 1), 0, kMaxStart);
                            xml.skipCurrentElement();
                        }
                        continue;
                    }
                    xml.skipCurrentElement();
                }
                // 0 is the value that switches numbering off, so it cannot name an instance.
                if (numId > 0)
                    m_instances.insert(numId, instance);
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    // The number the paragraph shows, advancing the counters; empty for a
    // numbering the document does not define.
    QString Next(const NumberingRef& ref)
    {
        if (ref.numId <= 0)
            return QString();
        const auto instance = m_instances.find(ref.numId);
        if (instance == m_instances.end())
            return QString();
        const auto abstract = m_abstract.constFind(instance->abstractId);
        if (abstract == m_abstract.constEnd())
            return QString();
        // A paragraph that names a list but no level is on the first one. The upper bound was
        // applied when the properties were read.
        const int level = std::max(0, ref.ilvl);
        Counters& counters = m_counters[instance->abstractId];
        // Done once, at the first paragraph of the instance. With an override of 5 on a level
        // whose shared count stands at 3, that paragraph shows 5 and the next one 6.
        if (!instance->started) {
            instance->started = true;
            for (int k = 0; k < kLevels; ++k) {
                if (instance->startOverride[size_t(k)] >= 0) {
                    counters.value[size_t(k)] = instance->startOverride[size_t(k)];
                    counters.used[size_t(k)] = false;
                }
            }
        }
        const NumberLevel& current = abstract->levels[size_t(level)];
        // With starts of 1, paragraphs on levels 0, 1, 1, 0, 1 count 1, 1, 2, 2, 1: the last is 1
        // again because the second paragraph on level 0 cleared the level below it.
        if (counters.used[size_t(level)]) {
            ++counters.value[size_t(level)];
        } else {
            const int overridden = instance->startOverride[size_t(level)];
            counters.value[size_t(level)] = overridden >= 0 ? overridden : current.start;
            counters.used[size_t(level)] = true;
        }
        // Deeper levels restart under each new number. This holds for bullets too, as it runs
        // before they are told apart.
        for (int k = level + 1; k < kLevels; ++k)
            counters.used[size_t(k)] = false;

        // A bullet's text is shown as it stands, with no "%" placeholders filled in.
        if (current.format == u"bullet") {
            QString bullet = current.text;
            // Symbol-font bullets are private-use characters with no meaning
            // outside their font.
            for (QChar& c : bullet)
                if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF)
                    c = QChar(0x2022);
            return bullet.isEmpty() ? bullet : bullet + (current.suffix ? QStringLiteral(" ") : QString());
        }
        QString text;
        const QString& pattern = current.text;
        // "%1" to "%9" stand for the levels 0 to 8. With counts of 2 and 3, "%1.%2." gives "2.3.";
        // a "%" before anything else is copied.
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern.at(i);
            if (c == u'%' && i + 1 < pattern.size() && pattern.at(i + 1) >= u'1' && pattern.at(i + 1) <= u'9') {
                const int k = pattern.at(i + 1).unicode() - u'1';
                const NumberLevel& shown = abstract->levels[size_t(k)];
                // A level not counted yet shows its start value but is not marked as used, so its
                // first own paragraph still gets that value.
                const int n = counters.used[size_t(k)] ? counters.value[size_t(k)] : shown.start;
                text += FormatWordNumber(n, current.legal ? QStringLiteral("decimal") : shown.format);
                ++i;
            } else {
                text += c;
            }
        }
        if (!text.isEmpty() && current.suffix)
            text += u' ';
        return text;
    }

private:
    QHash<QString, AbstractNumbering> m_abstract;
    QHash<int, NumberingInstance> m_instances;
    QHash<QString, Counters> m_counters;
};

// ---- the body ----------------------------------------------------------------

// The text of one paragraph as it is read, run by run.
class ParagraphText {
public:
    // HTML folds blanks that follow one another, so every blank after the first becomes "&nbsp;":
    // two blanks between a and b give "a &nbsp;b". The flag outlives the call, so blanks split
    // between two runs are treated the same way.
    void Text(const RunProps& look, const QString& text)
    {
        QString html;
        for (const QChar c : text) {
            if (c == u' ' && m_lastBlank) {
                html += QStringLiteral("&nbsp;");
            } else {
                html += EscapeTemplateText(QString(c));
            }
            m_lastBlank = c == u' ';
        }
        Append(look, html);
        m_plain += text;
    }
    // The plain text gets a blank, so that the words on both sides of the break stay apart.
    void Break(const RunProps& look)
    {
        Append(look, QStringLiteral("<BR>"));
        m_plain += u' ';
        m_lastBlank = false;
    }
    void Tab(const RunProps& look)
    {
        Append(look, QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
        m_plain += u' ';
        m_lastBlank = false;
    }

    // The tags are nested in a fixed order, underline innermost and bold outermost, and each
    // segment closes its own, so they cannot overlap.
    QString Html() const
    {
        QString html;
        for (const Segment& s : m_segments) {
            QString wrapped = s.html;
            if (s.look.underline > 0)
                wrapped = QStringLiteral("<U>") + wrapped + QStringLiteral("</U>");
            if (s.look.italic > 0)
                wrapped = QStringLiteral("<I>") + wrapped + QStringLiteral("</I>");
            if (s.look.bold > 0)
                wrapped = QStringLiteral("<B>") + wrapped + QStringLiteral("</B>");
            html += wrapped;
        }
        return html;
    }
    // simplified() trims the ends and folds white space, so a paragraph of blanks, tabs and breaks
    // alone comes out empty.
    QString Plain() const { return m_plain.simplified(); }

private:
    struct Segment {
        RunProps look;
        QString html;
    };
    // Word often splits a word into several runs. Neighbours of the same look are joined: bold
    // "Hel" and "lo" give one "<B>Hello</B>".
    void Append(const RunProps& look, const QString& html)
    {
        if (!m_segments.empty() && m_segments.back().look.SameLook(look))
            m_segments.back().html += html;
        else
            m_segments.push_back({look, html});
    }
    std::vector<Segment> m_segments;
    QString m_plain;
    bool m_lastBlank = false;
};

// Descends recursively on one shared reader. A method starts at an open element and normally
// leaves the reader at its end, which is what lets the caller go on with the next sibling.
// Paragraphs have to be read once each and in document order, because reading a numbered one
// advances the list counters.
class BodyReader {
public:
    BodyReader(QXmlStreamReader& xml, const StyleSheet& styles, Numbering& numbering, DocxDocument& document)
        : m_xml(xml), m_styles(styles), m_numbering(numbering), m_document(document)
    {
    }

    // The blocks inside the current element, up to its end (or up to where
    // the document passes what one template takes: TooLarge()).
    void ReadBlocks(std::vector<DocxBlock>& blocks, bool inTable, int depth)
    {
        // Once the bound is passed, the loop may leave the reader in the middle of an element.
        // That is acceptable only because ParseDocxParts then discards the whole result.
        while (!m_tooLarge && m_xml.readNextStartElement()) {
            if (depth > kMaxDepth || IsHidden(m_xml)) {
                m_xml.skipCurrentElement();
            } else if (Is(m_xml, u"p")) {
                DocxBlock block;
                // Empty paragraphs are dropped before Counted sees them, so they do not use up the
                // bound.
                if (ReadParagraph(block, depth + 1) && Counted(blocks, block))
                    blocks.push_back(std::move(block));
            } else if (Is(m_xml, u"tbl")) {
                DocxBlock block;
                if (ReadTable(block, inTable, depth + 1) && Counted(blocks, block))
                    blocks.push_back(std::move(block));
            } else if (Is(m_xml, u"sectPr")) {
                ReadSection(m_xml, m_document.page);
            } else {
                // The body element itself comes through here too, as do wrappers such as content
                // controls; their blocks go to the same list.
                ReadBlocks(blocks, inTable, depth + 1);
            }
        }
    }

    // Whether the document passed what one template takes: more blocks
    // (paragraphs and tables, those in table cells included) than
    // kMaxDocxBlocks, or more characters of text and markup than
    // kMaxDocxCharacters.
    bool TooLarge() const { return m_tooLarge; }

private:
    // Counts a block read into `blocks`; false, and TooLarge(), past the bounds.
    // The document's own blocks count the characters of their markup (what the
    // template stores); a table's cells are counted in the table's.
    bool Counted(const std::vector<DocxBlock>& blocks, const DocxBlock& block)
    {
        ++m_blockCount;
        // The address tells the document's own list from the content of a cell. ParseDocxParts
        // therefore has to pass `document.blocks` itself and not another vector.
        if (&blocks == &m_document.blocks)
            m_characters += block.html.size();
        // Exactly the maximum is still accepted. The block that passes it is refused, and so is
        // every later one.
        if (m_blockCount > kMaxDocxBlocks || m_characters > kMaxDocxCharacters)
            m_tooLarge = true;
        return !m_tooLarge;
    }

    bool ReadParagraph(DocxBlock& block, int depth)
    {
        ParaProps direct;
        ParagraphText text;
        bool propsRead = false;
        while (m_xml.readNextStartElement()) {
            // The properties are expected before the runs, as the format orders them: each run
            // takes its look from the paragraph style known at that moment.
            if (Is(m_xml, u"pPr") && !propsRead) {
                ReadParaProps(m_xml, direct, &m_document.page);
                propsRead = true;
            } else {
                ReadInline(text, StyleOf(direct), depth + 1);
            }
        }

        const QString style = StyleOf(direct);
        // Style values first, then what the paragraph states itself.
        ParaProps props = m_styles.Para(style);
        props.Over(direct);
        // A direct outline of 0 to 8 gives heading 1 to 9. A direct 9, which means body text,
        // leaves −1 and also keeps the next test from asking the style.
        int level = direct.outline >= 0 && direct.outline < kLevels ? direct.outline + 1 : -1;
        if (level < 0 && direct.outline < 0)
            level = m_styles.HeadingLevel(style);
        // Taken from the merged properties, so a style can number its paragraphs. Next also
        // advances the count, so it may be called only once here, and it is called for a paragraph
        // without text too.
        const QString number = props.numbering.numId > 0 ? m_numbering.Next(props.numbering) : QString();

        block.kind = level >= 0 ? DocxBlock::Heading : DocxBlock::Paragraph;
        // A title is a heading of level 0 and an ordinary paragraph stores 0 as well, so only
        // `kind` tells them apart.
        block.level = std::max(level, 0);
        block.alignment = std::max(props.alignment, 0);
        block.plain = (number + text.Plain()).simplified();
        if (text.Plain().isEmpty() && number.isEmpty())
            return false; // an empty paragraph: spacing only
        // The number's pattern comes from the document, so it is escaped like any text. It stands
        // outside the runs and takes none of their bold or italic.
        block.html = EscapeTemplateText(number) + text.Html();
        return true;
    }

    QString StyleOf(const ParaProps& direct) const
    {
        // Must agree for the runs and for the paragraph itself, hence one place for the fallback.
        return direct.style.isEmpty() ? m_styles.defaultParagraphStyle : direct.style;
    }

    // The content of a paragraph (runs and what holds runs) up to the end
    // of the current element.
    void ReadInline(ParagraphText& text, const QString& paragraphStyle, int depth)
    {
        // Applies to wrappers and runs alike, so a deleted revision is skipped with all the runs
        // in it.
        if (depth > kMaxDepth || IsHidden(m_xml)) {
            m_xml.skipCurrentElement();
            return;
        }
        if (Is(m_xml, u"r")) {
            ReadRun(text, paragraphStyle);
            return;
        }
        // Any other element is a wrapper here: a hyperlink or an inserted revision is followed
        // down to the runs it holds.
        while (m_xml.readNextStartElement())
            ReadInline(text, paragraphStyle, depth + 1);
    }

    void ReadRun(ParagraphText& text, const QString& paragraphStyle)
    {
        RunProps direct;
        // The look for a run without properties. If an rPr follows, it is worked out again with
        // the character style, and the direct values are laid on last.
        RunProps look = m_styles.Run(paragraphStyle, QString());
        while (m_xml.readNextStartElement()) {
            if (Is(m_xml, u"rPr")) {
                ReadRunProps(m_xml, direct);
                look = m_styles.Run(paragraphStyle, direct.style);
                look.Over(direct);
            } else if (Is(m_xml, u"t")) {
                // readElementText() consumes the element to its end, so no skip follows. Child
                // elements are passed over instead of raising an error.
                text.Text(look, m_xml.readElementText(QXmlStreamReader::SkipChildElements));
            } else if (Is(m_xml, u"tab") || Is(m_xml, u"ptab")) {
                text.Tab(look);
                m_xml.skipCurrentElement();
            } else if (Is(m_xml, u"br")) {
                // Page and column breaks leave no trace in the text; a break with no type is a
                // line break.
                const QString type = Attr(m_xml, u"type");
                if (type != u"page" && type != u"column")
                    text.Break(look);
                m_xml.skipCurrentElement();
            } else if (Is(m_xml, u"cr")) {
                text.Break(look);
                m_xml.skipCurrentElement();
            } else if (Is(m_xml, u"noBreakHyphen")) {
                // Becomes an ordinary hyphen, in the markup and in the plain text.
                text.Text(look, QStringLiteral("-"));
                m_xml.skipCurrentElement();
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    bool ReadTable(DocxBlock& block, bool nested, int depth)
    {
        struct Cell {
            QString html;
            QString plain;
            int span = 1;
            int alignment = 0;
        };
        // The rows are gathered before any markup is written, because a nested table is written
        // out differently from an outer one.
        std::vector<std::vector<Cell>> rows;
        // A cell covered by a vertical merge keeps its place and span but loses its content. No
        // ROWSPAN is written, so leaving the cell out would shift the rest of the row to the left.
        // The first block of a cell sets the alignment of the whole cell.
        ReadRows(rows, depth, [&](std::vector<Cell>& row, int span, bool covered, std::vector<DocxBlock>& content) {
            Cell cell;
            cell.span = span;
            if (!covered) {
                QStringList html, plain;
                for (const DocxBlock& b : content) {
                    html << b.html;
                    plain << b.plain;
                }
                cell.html = html.join(QStringLiteral("<BR>"));
                cell.plain = plain.join(u' ');
                if (!content.empty())
                    cell.alignment = content.front().alignment;
            }
            row.push_back(cell);
        });

        QStringList plain;
        for (const auto& row : rows)
            for (const Cell& cell : row)
                if (!cell.plain.isEmpty())
                    plain << cell.plain;
        block.kind = DocxBlock::Table;
        block.plain = plain.join(u' ');
        // The block is returned as a paragraph without table tags. Empty cells give no line, and a
        // nested table with no content is dropped.
        if (nested) {
            // A table inside a cell: its cells become lines of the outer cell.
            QStringList lines;
            for (const auto& row : rows)
                for (const Cell& cell : row)
                    if (!cell.html.isEmpty())
                        lines << cell.html;
            block.kind = DocxBlock::Paragraph;
            block.html = lines.join(QStringLiteral("<BR>"));
            return !block.html.isEmpty();
        }

        // "<TABLE " with its blank, and "</TD></TR></TABLE>" at the end, are the exact markers
        // that CPageComposer::NormalizeTables recognises, so changes to the tags here have to keep
        // both.
        QString html = QStringLiteral("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4 WIDTH=100%>");
        bool any = false;
        for (const auto& row : rows) {
            // A row without cells is left out. If no row remains, `any` stays false and the caller
            // drops the table.
            if (row.empty())
                continue;
            html += QStringLiteral("<TR>");
            for (const Cell& cell : row) {
                html += QStringLiteral("<TD VALIGN=TOP");
                if (cell.span > 1)
                    html += QStringLiteral(" COLSPAN=%1").arg(cell.span);
                // Indexed by the alignment; the null entry for left is not reached, because the
                // test below asks for 1 to 3.
                static const char* const kAlign[] = {nullptr, " ALIGN=CENTER", " ALIGN=RIGHT", " ALIGN=JUSTIFY"};
                if (cell.alignment > 0 && cell.alignment < 4)
                    html += QLatin1String(kAlign[cell.alignment]);
                html += u'>';
                html += cell.html.isEmpty() ? QStringLiteral("&nbsp;") : cell.html;
                html += QStringLiteral("</TD>");
            }
            html += QStringLiteral("</TR>");
            any = true;
        }
        html += QStringLiteral("</TABLE>");
        block.html = html;
        return any;
    }

    // The rows of the current table; `addCell` receives each cell with its
    // column span, whether it is covered by the merged cell above, and its
    // blocks.
    template <class Row, class AddCell>
    void ReadRows(std::vector<Row>& rows, int depth, AddCell addCell)
    {
        // Called for the table and, through recursion, for wrappers around rows, which all add to
        // the same list.
        while (m_xml.readNextStartElement()) {
            if (depth > kMaxDepth || IsHidden(m_xml)) {
                m_xml.skipCurrentElement();
            } else if (Is(m_xml, u"tr")) {
                // The row is created before its cells are read. The reference to it holds, since a
                // table inside a cell collects its rows in a vector of its own.
                rows.emplace_back();
                ReadCells(rows.back(), depth + 1, addCell);
            } else {
                ReadRows(rows, depth + 1, addCell); // content controls, inserted rows
            }
        }
    }

    template <class Row, class AddCell>
    void ReadCells(Row& row, int depth, AddCell& addCell)
    {
        // Wrappers around cells are entered with the same `row`, so their cells keep their order
        // among the others.
        while (m_xml.readNextStartElement()) {
            if (depth > kMaxDepth || IsHidden(m_xml)) {
                m_xml.skipCurrentElement();
            } else if (Is(m_xml, u"tc")) {
                int span = 1;
                bool covered = false;
                std::vector<DocxBlock> content;
                while (m_xml.readNextStartElement()) {
                    // Has to come before the IsHidden test, which lists tcPr too and would skip
                    // the span and the merge.
                    if (Is(m_xml, u"tcPr")) {
                        while (m_xml.readNextStartElement()) {
                            // The span is held between 1 and 1000. For a vertical merge only
                            // "restart" opens a new merged cell; any other value, or none, means
                            // that the cell continues the one above.
                            if (Is(m_xml, u"gridSpan"))
                                span = std::clamp(IntAttr(m_xml, u"val", 1), 1, 1000);
                            else if (Is(m_xml, u"vMerge"))
                                covered = Attr(m_xml, u"val") != u"restart";
                            m_xml.skipCurrentElement();
                        }
                    } else if (IsHidden(m_xml) || depth > kMaxDepth) {
                        m_xml.skipCurrentElement();
                    } else if (Is(m_xml, u"p")) {
                        DocxBlock block;
                        // Blocks of a cell add to the number of blocks but not to the characters,
                        // which are counted later with the markup of the table.
                        if (ReadParagraph(block, depth + 1) && Counted(content, block))
                            content.push_back(std::move(block));
                    } else if (Is(m_xml, u"tbl")) {
                        DocxBlock block;
                        if (ReadTable(block, true, depth + 1) && Counted(content, block))
                            content.push_back(std::move(block));
                    } else {
                        // For wrappers inside a cell. Passing true makes a table found in them
                        // count as nested.
                        ReadBlocks(content, true, depth + 1);
                    }
                }
                addCell(row, span, covered, content);
            } else if (Is(m_xml, u"trPr") || Is(m_xml, u"tblPrEx")) {
                m_xml.skipCurrentElement();
            } else {
                ReadCells(row, depth + 1, addCell); // content controls around cells
            }
        }
    }

    QXmlStreamReader& m_xml;
    const StyleSheet& m_styles;
    Numbering& m_numbering;
    DocxDocument& m_document;
    // Runs over the whole document, cells included, while the character count below covers
    // top-level blocks only.
    qint64 m_blockCount = 0;
    qint64 m_characters = 0;
    bool m_tooLarge = false;
};

bool XmlFailed(const QXmlStreamReader& xml, const char* part, QString* why)
{
    // Gives true if the reader met an error, in which case `why` names the part, line and column;
    // otherwise `why` is left as it was.
    if (!xml.hasError())
        return false;
    if (why != nullptr)
        *why = QStringLiteral("%1 — не правильно построенный XML (строка %2, позиция %3: %4)")
                   .arg(QLatin1String(part))
                   .arg(xml.lineNumber())
                   .arg(xml.columnNumber())
                   .arg(xml.errorString());
    return true;
}

// Reads to the end, so that a fault after the last element read is found too.
void ReadToEnd(QXmlStreamReader& xml)
{
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
}

} // namespace docxread

// Works on single characters, so ParagraphText may pass them one at a time. Braces are turned into
// references as well, so none appears literally in the result. Blanks are left to the caller.
QString EscapeTemplateText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'{':
            out += QStringLiteral("&#123;");
            break;
        case u'}':
            out += QStringLiteral("&#125;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

QString RomanNumber(int n)
{
    // The values fall, and the subtractive pairs have entries of their own, so taking the largest
    // that fits is enough: 1994 gives M, CM, XC, IV. For 0 or less the result would be empty,
    // which is why the caller asks from 1 on.
    static const struct {
        int value;
        const char* text;
    } kRoman[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                  {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},   {1, "I"}};
    QString text;
    for (const auto& r : kRoman) {
        while (n >= r.value) {
            text += QLatin1String(r.text);
            n -= r.value;
        }
    }
    return text;
}

// Letters as Word counts them: a … z, then aa … zz, aaa … The Cyrillic
// alphabet of lists leaves out ё, й, ъ, ы and ь.
QString LetterNumber(int n, QStringView alphabet)
{
    // Needs n of at least 1. With 26 letters, 28 gives 27 / 26 + 1 = 2 repeats of the letter at 27
    // % 26 = 1, that is "bb".
    const int size = int(alphabet.size());
    const int repeat = (n - 1) / size + 1;
    // The cap can be reached: at the highest start value, 32767, 26 letters would ask for 1261
    // repeats.
    return QString(std::min(repeat, 1000), alphabet.at((n - 1) % size));
}

} // namespace

QString FormatWordNumber(int n, const QString& format)
{
    // Only "none" shows nothing. Formats not listed, letters and Roman numbers below 1, and Roman
    // numbers from 4000 on fall through to plain decimal.
    if (format == u"none")
        return QString();
    if (n >= 1) {
        if (format == u"lowerLetter")
            return LetterNumber(n, u"abcdefghijklmnopqrstuvwxyz");
        if (format == u"upperLetter")
            return LetterNumber(n, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        if (format == u"russianLower")
            return LetterNumber(n, u"абвгдежзиклмнопрстуфхцчшщэюя");
        if (format == u"russianUpper")
            return LetterNumber(n, u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
        if (format == u"upperRoman" && n < 4000)
            return RomanNumber(n);
        if (format == u"lowerRoman" && n < 4000)
            return RomanNumber(n).toLower();
    }
    // 7 gives "07", while 10 is written as it is.
    if (format == u"decimalZero" && n >= 0 && n < 10)
        return QString::asprintf("0%d", n);
    return QString::asprintf("%d", n);
}

bool ParseDocxParts(const QByteArray& documentXml, const QByteArray& stylesXml, const QByteArray& numberingXml,
                    DocxDocument& document, QString* why)
{
    using namespace docxread;
    // Cleared first, so an early failure does not leave an older result in the caller's hands.
    document = DocxDocument();

    StyleSheet styles;
    // Empty bytes mean that the package has no such part; the document is then read with the
    // built-in defaults. Styles and numbering come before the body, which looks both up for each
    // paragraph.
    if (!stylesXml.isEmpty()) {
        QXmlStreamReader xml(stylesXml);
        styles.Read(xml);
        // The rest is read before asking for errors, because Read may return before the reader has
        // met a fault near the end.
        ReadToEnd(xml);
        if (XmlFailed(xml, "word/styles.xml", why))
            return false;
    }
    Numbering numbering;
    if (!numberingXml.isEmpty()) {
        QXmlStreamReader xml(numberingXml);
        numbering.Read(xml);
        ReadToEnd(xml);
        if (XmlFailed(xml, "word/numbering.xml", why))
            return false;
    }

    QXmlStreamReader xml(documentXml);
    if (!xml.readNextStartElement()) {
        // A malformed part has its reason set by XmlFailed; the second reason is for a part in
        // which no error was reported.
        if (!XmlFailed(xml, "word/document.xml", why) && why != nullptr)
            *why = QStringLiteral("word/document.xml is empty");
        return false;
    }
    if (!Is(xml, u"document")) {
        if (why != nullptr)
            *why = QStringLiteral("word/document.xml holds no Word document");
        return false;
    }
    BodyReader body(xml, styles, numbering, document);
    body.ReadBlocks(document.blocks, false, 0);
    // Asked before reading on, so the remainder of an oversized document is not parsed.
    if (body.TooLarge()) {
        document = DocxDocument();
        if (why != nullptr)
            *why = QStringLiteral("документ больше, чем вмещает шаблон (больше %1 абзацев и "
                                  "таблиц или больше %2 знаков текста и разметки)")
                       .arg(kMaxDocxBlocks)
                       .arg(kMaxDocxCharacters);
        return false;
    }
    ReadToEnd(xml);
    // A fault may turn up after many blocks were stored. They are discarded, so failure does not
    // come with half a document.
    if (XmlFailed(xml, "word/document.xml", why)) {
        document = DocxDocument();
        return false;
    }
    // In half points, so 24 stands for 12 points; 0 if neither the defaults nor the default
    // paragraph style gives a size.
    document.defaultSizeHalfPoints = styles.Run(styles.defaultParagraphStyle, QString()).size;
    return true;
}

// Takes three parts out of the package and hands them to ParseDocxParts. Only the document itself
// is required; each failure returns at once with the reason set by the step that failed.
bool ReadDocx(const QString& path, DocxDocument& document, QString* why)
{
    document = DocxDocument();
    CDocxPackage package;
    if (!package.Open(path, why))
        return false;
    QByteArray documentXml, stylesXml, numberingXml;
    bool present = false;
    if (!package.ReadPart(QStringLiteral("word/document.xml"), documentXml, present, why))
        return false;
    if (!present) {
        if (why != nullptr)
            *why = QStringLiteral("no word/document.xml in the package: not a Word document");
        return false;
    }
    // `present` is not looked at here: a missing part leaves its bytes empty, which ParseDocxParts
    // accepts. A part that exists but cannot be read still fails the whole document.
    if (!package.ReadPart(QStringLiteral("word/styles.xml"), stylesXml, present, why) ||
        !package.ReadPart(QStringLiteral("word/numbering.xml"), numberingXml, present, why))
        return false;
    return ParseDocxParts(documentXml, stylesXml, numberingXml, document, why);
}
