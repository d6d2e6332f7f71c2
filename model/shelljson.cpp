/*
 * Turns record trees into JSON and back. The ...ToJson functions build the whole document in
 * memory, each calling the next one down the tree, while CJsonStreamer walks the same tree and
 * hands finished text to a sink in pieces; both take their records from PunToJson and so share one
 * record form. On the way back a Reader walks the JSON, fills the caller's objects as it goes and
 * stops at the first value that does not fit, giving its path in the error text. After a failed
 * read the target keeps what was filled before the failure.
 */
#include "model/shelljson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

#include "model/body.h"
#include "model/shell.h"

namespace {

// JSON has no numbers for NaN and the infinities, so they go out as texts that Reader::Real turns
// back. The sign and payload of a NaN are not kept.
QJsonValue RealToJson(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Minus zero compares equal to 0, so only the sign bit tells it apart.
    if (value == 0 && std::signbit(value))
        return QStringLiteral("-0");
    return value;
}

// Reads JSON with a path of where it is, for the error messages.
class Reader {
public:
    // The error text may be null when the caller does not want the message.
    explicit Reader(QString* error) : m_error(error) {}

    // Returns false in every case, so that a check can report and leave in one statement. Paths
    // grow from an empty start, so a bad value in the first section of a shell reads
    // ".sections[0].header.kind: ...".
    bool Fail(const QString& where, const QString& what)
    {
        if (m_error)
            *m_error = (where.isEmpty() ? QStringLiteral("(top)") : where) + QStringLiteral(": ") + what;
        return false;
    }

    // A key that is absent or null sets 0 instead of leaving the old value, so a record read into
    // twice keeps nothing from the first time. 65535 is accepted; 65536, −1 and 2.5 are refused
    // before the cast could cut them.
    bool Word(const QJsonObject& json, const char* key, uint16_t& out, const QString& where)
    {
        const QJsonValue v = json.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) {
            out = 0;
            return true;
        }
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d < 0 || d > 65535 || d != std::floor(d))
            return Fail(where + QLatin1Char('.') + QLatin1String(key),
                        QStringLiteral("a whole number from 0 to 65535 is expected"));
        out = uint16_t(d);
        return true;
    }

    // Besides numbers, exactly the four texts RealToJson writes are accepted; a number in quotes
    // such as "1.5" is refused.
    bool Real(const QJsonObject& json, const char* key, double& out, const QString& where)
    {
        const QJsonValue v = json.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) {
            out = 0;
            return true;
        }
        if (v.isDouble()) {
            out = v.toDouble();
            return true;
        }
        const QString s = v.toString();
        if (v.isString() && s == QLatin1String("NaN"))
            out = std::nan("");
        else if (v.isString() && s == QLatin1String("Infinity"))
            out = HUGE_VAL;
        else if (v.isString() && s == QLatin1String("-Infinity"))
            out = -HUGE_VAL;
        else if (v.isString() && s == QLatin1String("-0"))
            out = -0.0;
        else
            return Fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("a number is expected"));
        return true;
    }

    bool Text(const QJsonObject& json, const char* key, QString& out, const QString& where)
    {
        const QJsonValue v = json.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) {
            out.clear();
            return true;
        }
        if (!v.isString())
            return Fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("a text is expected"));
        out = v.toString();
        return true;
    }

    // An absent object reads as an empty one, and its fields then take their own defaults: a
    // record without a header gets zeros and empty texts, a paragraph without a shell gets an
    // empty tree.
    bool Object(const QJsonObject& json, const char* key, QJsonObject& out, const QString& where)
    {
        const QJsonValue v = json.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) {
            out = QJsonObject();
            return true;
        }
        if (!v.isObject())
            return Fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("an object is expected"));
        out = v.toObject();
        return true;
    }

    // The array under the key; each element must be an object.
    bool Objects(const QJsonObject& json, const char* key, QJsonArray& out, const QString& where)
    {
        const QJsonValue v = json.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull()) {
            out = QJsonArray();
            return true;
        }
        if (!v.isArray())
            return Fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("an array is expected"));
        out = v.toArray();
        // Checked for the whole array before the caller reads any element: toObject() gives an
        // empty object for any other value, which would pass unnoticed as an empty record. A null
        // element is refused too, though a null in place of the array is not.
        for (qsizetype i = 0; i < out.size(); ++i)
            if (!out.at(i).isObject())
                return Fail(QStringLiteral("%1.%2[%3]").arg(where, QLatin1String(key)).arg(i),
                            QStringLiteral("an object is expected"));
        return true;
    }

    // The keys must match those of PunToJson. The chain stops at the first bad field, and the
    // fields before it are already set by then.
    bool Pun(const QJsonObject& json, CPun& p, const QString& where)
    {
        return Word(json, "kind", p.kind, where) && Word(json, "flag", p.flag, where)
            && Word(json, "number", p.number, where) && Text(json, "text1", p.text1, where)
            && Text(json, "text2", p.text2, where) && Text(json, "text3", p.text3, where)
            && Word(json, "val0", p.val0, where) && Word(json, "val1", p.val1, where)
            && Word(json, "val2", p.val2, where) && Word(json, "val3", p.val3, where)
            && Word(json, "val4", p.val4, where) && Word(json, "val5", p.val5, where)
            && Real(json, "real1", p.real1, where) && Real(json, "real2", p.real2, where)
            && Text(json, "text4", p.text4, where) && Text(json, "text5", p.text5, where);
    }

    bool Header(const QJsonObject& json, CPun& header, const QString& where)
    {
        QJsonObject h;
        return Object(json, "header", h, where) && Pun(h, header, where + QStringLiteral(".header"));
    }

    bool Shell(const QJsonObject& json, CShell& shell, const QString& where, int depth)
    {
        // The depth counts nested trees, while the archive's limit counts levels: loading a tree,
        // its section and its paragraph takes a nesting guard for each, hence the division by
        // three. The check also bounds the recursion of this reader.
        if (depth > CArchive::kMaxNesting / 3)
            return Fail(where, QStringLiteral("trees nested too deep"));
        QJsonArray sections;
        if (!Header(json, shell.header, where) || !Objects(json, "sections", sections, where))
            return false;
        // Sections are appended to those the shell already has, so it should come in empty. The
        // JSON objects were checked by Objects, so toObject() is sure to find one.
        for (qsizetype i = 0; i < sections.size(); ++i)
            if (!Raz(sections.at(i).toObject(), *shell.sections.Add(),
                     QStringLiteral("%1.sections[%2]").arg(where).arg(i), depth))
                return false;
        return true;
    }

    // The depth is passed on unchanged, since a section opens no new tree: its own nested shell is
    // not part of the JSON, and a key for it would be ignored.
    bool Raz(const QJsonObject& json, CRaz& raz, const QString& where, int depth)
    {
        QJsonArray paragraphs;
        if (!Header(json, raz.header, where) || !Objects(json, "paragraphs", paragraphs, where))
            return false;
        for (qsizetype i = 0; i < paragraphs.size(); ++i)
            if (!Par(paragraphs.at(i).toObject(), *raz.paragraphs.Add(),
                     QStringLiteral("%1.paragraphs[%2]").arg(where).arg(i), depth))
                return false;
        return true;
    }

    bool Par(const QJsonObject& json, CPar& par, const QString& where, int depth)
    {
        QJsonArray items;
        QJsonObject shell;
        if (!Header(json, par.header, where) || !Objects(json, "items", items, where)
            || !Object(json, "shell", shell, where))
            return false;
        // The stored form counts items in 16 bits and CPar::Serialize refuses more, so the excess
        // is reported here with its path, before any item is added.
        if (items.size() > 0xFFFF)
            return Fail(where + QStringLiteral(".items"), QStringLiteral("a paragraph holds at most 65535 items"));
        for (qsizetype i = 0; i < items.size(); ++i)
            if (!Pun(items.at(i).toObject(), *par.items.Add(), QStringLiteral("%1.items[%2]").arg(where).arg(i)))
                return false;
        return Shell(shell, par.shell, where + QStringLiteral(".shell"), depth + 1);
    }

private:
    QString* m_error;
};

} // namespace

// Every field but the identity, which belongs to the object in memory. QJsonObject keeps its keys
// sorted, so the order of these calls does not show in the output.
QJsonObject PunToJson(const CPun& p)
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), p.kind);
    o.insert(QStringLiteral("flag"), p.flag);
    o.insert(QStringLiteral("number"), p.number);
    o.insert(QStringLiteral("text1"), p.text1);
    o.insert(QStringLiteral("text2"), p.text2);
    o.insert(QStringLiteral("text3"), p.text3);
    o.insert(QStringLiteral("val0"), p.val0);
    o.insert(QStringLiteral("val1"), p.val1);
    o.insert(QStringLiteral("val2"), p.val2);
    o.insert(QStringLiteral("val3"), p.val3);
    o.insert(QStringLiteral("val4"), p.val4);
    o.insert(QStringLiteral("val5"), p.val5);
    o.insert(QStringLiteral("real1"), RealToJson(p.real1));
    o.insert(QStringLiteral("real2"), RealToJson(p.real2));
    o.insert(QStringLiteral("text4"), p.text4);
    o.insert(QStringLiteral("text5"), p.text5);
    return o;
}

// Goes back into ShellToJson for the nested tree, which is written even when it is empty; the
// recursion ends at a tree without sections.
QJsonObject ParToJson(const CPar& par)
{
    QJsonArray items;
    for (const auto& item : par.items)
        items.append(PunToJson(*item));
    QJsonObject o;
    o.insert(QStringLiteral("header"), PunToJson(par.header));
    o.insert(QStringLiteral("items"), items);
    o.insert(QStringLiteral("shell"), ShellToJson(par.shell));
    return o;
}

// The section's nested tree is left out, as it is in the stored form.
QJsonObject RazToJson(const CRaz& raz)
{
    QJsonArray paragraphs;
    for (const auto& paragraph : raz.paragraphs)
        paragraphs.append(ParToJson(*paragraph));
    QJsonObject o;
    o.insert(QStringLiteral("header"), PunToJson(raz.header));
    o.insert(QStringLiteral("paragraphs"), paragraphs);
    return o;
}

QJsonObject ShellToJson(const CShell& shell)
{
    QJsonArray sections;
    for (const auto& section : shell.sections)
        sections.append(RazToJson(*section));
    QJsonObject o;
    o.insert(QStringLiteral("header"), PunToJson(shell.header));
    o.insert(QStringLiteral("sections"), sections);
    return o;
}

// The three trees carry no names and are told apart by position alone, so BodyFromJson and
// CJsonStreamer::Body must keep this same order.
QJsonObject BodyToJson(const CBody& body)
{
    QJsonObject o;
    o.insert(QStringLiteral("tag"), body.versionTag);
    o.insert(QStringLiteral("trees"),
             QJsonArray{ShellToJson(body.settingsTree), ShellToJson(body.bodyTree), ShellToJson(body.dialogTree)});
    return o;
}

// ---- JSON written as the tree is walked ------------------------------------------

namespace {

// The indented layout of QJsonDocument: a value inside an object or array at
// level L stands on a line indented by 4 × L blanks; an object or array opens
// with its bracket and a line break, holds its members at L + 1, one a line,
// separated by "," and a line break, and closes on a line of its own at L
// (also when empty). Records are small: each is laid out by QJsonDocument
// itself and indented to its place.
class CJsonStreamer {
public:
    // The buffer is passed on only after it has reached the chunk size, so room is reserved for
    // the piece that takes it past. The sink is held by reference and must outlive the streamer.
    explicit CJsonStreamer(const JsonSink& sink) : m_sink(sink) { m_buffer.reserve(kChunk + 4096); }
    // Sends what is left in the buffer; the writing functions rely on this for the end of the
    // text. An exception from the sink here would end the program, as destructors do not let one
    // out.
    ~CJsonStreamer() { Flush(); }
    // A copy would hold the same buffered text and send it a second time.
    CJsonStreamer(const CJsonStreamer&) = delete;
    CJsonStreamer& operator=(const CJsonStreamer&) = delete;

    void Flush()
    {
        if (!m_buffer.isEmpty()) {
            m_sink(m_buffer);
            m_buffer.clear();
        }
    }

    void Body(const CBody& body)
    {
        Put("{\n");
        Key(1, "tag");
        // QJsonDocument takes only an array or an object, so the tag is wrapped in an array to
        // have it quoted and escaped. The tag A1 gives the six bytes ["A1"], and dropping the
        // first and the last leaves the quoted text.
        QByteArray tag = QJsonDocument(QJsonArray{body.versionTag}).toJson(QJsonDocument::Compact);
        Put(tag.mid(1, tag.size() - 2)); // the text between "[" and "]"
        Put(",\n");
        Key(1, "trees");
        Put("[\n");
        const CShell* trees[] = {&body.settingsTree, &body.bodyTree, &body.dialogTree};
        for (int i = 0; i < 3; ++i) {
            Indent(2);
            Shell(*trees[i], 2);
            Put(i < 2 ? ",\n" : "\n");
        }
        Indent(1);
        Put("]\n}\n");
    }

    // The value writers end without a line break; the one added here closes the text as
    // QJsonDocument does.
    void TopShell(const CShell& shell)
    {
        Shell(shell, 0);
        Put("\n");
    }

private:
    static constexpr qsizetype kChunk = 1 << 16;

    // Pieces are cut between two calls, not at the end of a line or record, so the sink must
    // simply join them. With 65,000 bytes waiting, a text of 2,000 is added first and 67,000 go
    // out together.
    void Put(const QByteArray& text)
    {
        m_buffer += text;
        if (m_buffer.size() >= kChunk)
            Flush();
    }
    void Put(const char* text) { Put(QByteArray(text)); }
    void Indent(int level) { Put(QByteArray(4 * level, ' ')); }
    void Key(int level, const char* key)
    {
        Indent(level);
        Put(QByteArray("\"") + key + "\": ");
    }

    // A record as a value at the level.
    void Record(const CPun& record, int level)
    {
        // The first line follows a key or an indent already written, so only the later lines are
        // moved. At level 2 a member that QJsonDocument indents by 4 blanks gets 8 more and stands
        // at 12, the place of level 3. The final line break is dropped because the caller puts a
        // comma or a break there.
        QByteArray text = QJsonDocument(PunToJson(record)).toJson(QJsonDocument::Indented);
        if (text.endsWith('\n'))
            text.chop(1);
        // Texts are escaped, so every line break is one of the layout.
        text.replace("\n", "\n" + QByteArray(4 * level, ' '));
        Put(text);
    }

    // Members of an array at `level` + 1, then its closing at `level`.
    template <typename List, typename Write>
    void Array(const List& list, int level, Write write)
    {
        Put("[\n");
        // Counts down to leave the comma off the last element: with three elements it is 2, 1 and
        // then 0, which gives the bare line break.
        qsizetype left = list.GetSize();
        for (const auto& element : list) {
            Indent(level + 1);
            write(*element, level + 1);
            Put(--left > 0 ? ",\n" : "\n");
        }
        Indent(level);
        Put("]");
    }

    // An object of a header record and one list of children.
    template <typename Header, typename List, typename Write>
    void HeaderAndList(const Header& header, const char* key, const List& list, int level, Write write)
    {
        // The header comes first because QJsonObject would sort it before "paragraphs" and
        // "sections"; the text thus keeps the key order of the document built in memory.
        Put("{\n");
        Key(level + 1, "header");
        Record(header, level + 1);
        Put(",\n");
        Key(level + 1, key);
        Array(list, level + 1, write);
        Put("\n");
        Indent(level);
        Put("}");
    }

    void Shell(const CShell& shell, int level)
    {
        HeaderAndList(shell.header, "sections", shell.sections, level,
            [this](const CRaz& raz, int l) { Raz(raz, l); });
    }

    void Raz(const CRaz& raz, int level)
    {
        HeaderAndList(raz.header, "paragraphs", raz.paragraphs, level,
            [this](const CPar& par, int l) { Par(par, l); });
    }

    // Written out by itself because a paragraph has a nested tree after its list. That tree opens
    // one level below the paragraph: in a shell at level 0 the sections stand at 2, their
    // paragraphs at 4 and the nested shells at 5.
    void Par(const CPar& par, int level)
    {
        Put("{\n");
        Key(level + 1, "header");
        Record(par.header, level + 1);
        Put(",\n");
        Key(level + 1, "items");
        Array(par.items, level + 1, [this](const CPun& item, int l) { Record(item, l); });
        Put(",\n");
        Key(level + 1, "shell");
        Shell(par.shell, level + 1);
        Put("\n");
        Indent(level);
        Put("}");
    }

    const JsonSink& m_sink;
    QByteArray m_buffer;
};

} // namespace

// The sink has received the whole text once this returns, the last piece being sent as the
// streamer is destroyed.
void WriteShellJson(const CShell& shell, const JsonSink& sink)
{
    CJsonStreamer streamer(sink);
    streamer.TopShell(shell);
}

void WriteBodyJson(const CBody& body, const JsonSink& sink)
{
    CJsonStreamer streamer(sink);
    streamer.Body(body);
}

bool PunFromJson(const QJsonObject& json, CPun& pun, QString* error)
{
    return Reader(error).Pun(json, pun, QString());
}

bool ParFromJson(const QJsonObject& json, CPar& par, QString* error)
{
    return Reader(error).Par(json, par, QString(), 0);
}

bool RazFromJson(const QJsonObject& json, CRaz& raz, QString* error)
{
    return Reader(error).Raz(json, raz, QString(), 0);
}

// The error text is written only on failure, so the result is what tells whether the read
// succeeded.
bool ShellFromJson(const QJsonObject& json, CShell& shell, QString* error)
{
    return Reader(error).Shell(json, shell, QString(), 0);
}

bool BodyFromJson(const QJsonObject& json, CBody& body, QString* error)
{
    Reader reader(error);
    if (!reader.Text(json, "tag", body.versionTag, QString()))
        return false;
    // Unlike the lists inside a tree, this array may not be absent: the trees are matched by
    // position, so fewer or more than three could not be assigned. The tag has already been set
    // when this fails.
    const QJsonValue trees = json.value(QLatin1String("trees"));
    if (!trees.isArray() || trees.toArray().size() != 3)
        return reader.Fail(QStringLiteral("trees"), QStringLiteral("an array of three trees is expected"));
    const QJsonArray array = trees.toArray();
    CShell* shells[3] = {&body.settingsTree, &body.bodyTree, &body.dialogTree};
    for (int i = 0; i < 3; ++i) {
        const QString where = QStringLiteral("trees[%1]").arg(i);
        if (!array.at(i).isObject())
            return reader.Fail(where, QStringLiteral("an object is expected"));
        // Each tree starts again at depth 0, and its path starts with its place in the array, as
        // in "trees[1].sections[0].header.kind".
        if (!reader.Shell(array.at(i).toObject(), *shells[i], where, 0))
            return false;
    }
    return true;
}

// Looks only for the key that BodyToJson writes and ShellToJson does not; whether its value can be
// read is left to BodyFromJson.
bool IsTemplateJson(const QJsonObject& json) { return json.contains(QLatin1String("trees")); }
