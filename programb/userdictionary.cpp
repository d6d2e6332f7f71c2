#include "programb/userdictionary.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "platform/archive.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

namespace {

using Encoding = CUserDictionary::Format::Encoding;

bool IsDicSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// A character that no word list holds: a control code other than the white
// space between words (a zero, a program's bytes read as text).
bool IsStrayControl(QChar c) { return c.category() == QChar::Other_Control && !IsDicSpace(c); }

QString StrayControlIn(const QString& text)
{
    for (const QChar c : text) {
        if (IsStrayControl(c))
            return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return QString();
}

QString ControlProblem(const QString& code)
{
    return QStringLiteral("в нем есть управляющий символ %1, какого не бывает в списке слов: это не текстовый файл")
        .arg(code);
}

// UTF-16 text of the bytes from `from` on, in the byte order given; false
// when they are no such text (an odd number of bytes, half of a surrogate
// pair), with the reason.
bool ReadUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian, QString* text, QString* problem)
{
    const qsizetype size = bytes.size() - from;
    if (size % 2 != 0) {
        *problem = QStringLiteral("в тексте UTF-16 нечетное число байтов: последний символ оборван");
        return false;
    }
    QString out(size / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < size / 2; ++i) {
        const uchar first = uchar(bytes.at(from + 2 * i));
        const uchar second = uchar(bytes.at(from + 2 * i + 1));
        out[i] = QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out.at(i).isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (out.at(i).isSurrogate()) {
            *problem = QStringLiteral("текст UTF-16 в нем поврежден (половина пары суррогатов)");
            return false;
        }
    }
    *text = std::move(out);
    return true;
}

bool ReadUtf8(const QByteArray& bytes, QString* text)
{
    // The mark is the caller's to read: a U+FEFF here is the text's own.
    QStringDecoder decode(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    *text = decode(bytes);
    return !decode.hasError();
}

// The Windows-1251 code of each character it has beyond ASCII.
const QHash<char16_t, char>& Windows1251Codes()
{
    static const QHash<char16_t, char> codes = [] {
        QHash<char16_t, char> table;
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            table.insert(DecodeWindows1251(quint8(byte)).unicode(), char(byte));
        return table;
    }();
    return codes;
}

bool AllDigits(const QString& token)
{
    for (const QChar c : token) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !token.isEmpty();
}

} // namespace

QString CUserDictionary::Lower(const QString& word)
{
    QString lower = word;
    for (QChar& c : lower)
        if (!c.isSurrogate())
            c = c.toLower();
    return lower;
}

CUserDictionary::Contents CUserDictionary::Decode(const QByteArray& bytes)
{
    Contents contents;
    Format& format = contents.format;
    if (bytes.isEmpty())
        return contents;
    const auto startsWith = [&](const char* mark, qsizetype size) {
        return bytes.size() >= size && std::memcmp(bytes.constData(), mark, size_t(size)) == 0;
    };
    QString text;
    if (startsWith("\xEF\xBB\xBF", 3)) {
        format = {Encoding::Utf8, true};
        if (!ReadUtf8(bytes.mid(3), &text))
            contents.problem = QStringLiteral("он начинается с метки кодировки UTF-8, но дальше в нем не текст UTF-8");
    } else if (startsWith("\xFF\xFE", 2) || startsWith("\xFE\xFF", 2)) {
        const bool bigEndian = startsWith("\xFE\xFF", 2);
        format = {bigEndian ? Encoding::Utf16BE : Encoding::Utf16LE, true};
        ReadUtf16(bytes, 2, bigEndian, &text, &contents.problem);
    } else {
        // No mark: 8-bit text where its bytes read as text (UTF-8 where they
        // are valid UTF-8, else Windows-1251), else UTF-16 without a mark
        // (the program's own form, little-endian; text of UTF-16 read as
        // 8-bit bytes holds zeros and control codes).
        QString eight;
        const bool utf8 = ReadUtf8(bytes, &eight);
        if (!utf8)
            eight = DecodeWindows1251(bytes);
        // UTF-16 without a mark is a word list where its units hold the
        // white space between words (the program's own form has CR LF).
        const auto wordList = [](const QString& units) {
            return StrayControlIn(units).isEmpty() && std::any_of(units.begin(), units.end(), IsDicSpace);
        };
        QString problem;
        if (StrayControlIn(eight).isEmpty()) {
            format = {utf8 ? Encoding::Utf8 : Encoding::Windows1251, false};
            text = std::move(eight);
        } else if (ReadUtf16(bytes, 0, false, &text, &problem) && wordList(text)) {
            format = {Encoding::Utf16LE, false};
        } else if (ReadUtf16(bytes, 0, true, &text, &problem) && wordList(text)) {
            format = {Encoding::Utf16BE, false};
        } else {
            contents.problem = QStringLiteral(
                "это не список слов ни в одной из кодировок, в которых его записывают (UTF-16, UTF-8, Windows-1251)");
            text.clear();
        }
    }
    if (contents.problem.isEmpty()) {
        if (const QString control = StrayControlIn(text); !control.isEmpty())
            contents.problem = ControlProblem(control);
    }
    if (!contents.IsRead())
        return contents;

    // Line ends as the first one in the file.
    const qsizetype cr = text.indexOf(u'\r');
    const qsizetype lf = text.indexOf(u'\n');
    if (cr >= 0 && (lf < 0 || cr < lf))
        format.lineEnd = lf == cr + 1 ? QStringLiteral("\r\n") : QStringLiteral("\r");
    else if (lf >= 0)
        format.lineEnd = QStringLiteral("\n");

    // The words, after the count when the file begins with one.
    std::vector<QString> tokens;
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && IsDicSpace(text.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !IsDicSpace(text.at(i)))
            ++i;
        if (i > start)
            tokens.push_back(text.mid(start, i - start));
    }
    if (!tokens.empty())
        format.count = AllDigits(tokens.front());
    // Every word counts, also past the count (a count not raised after a
    // hand edit): written back, the file keeps them all.
    for (size_t t = format.count ? 1 : 0; t < tokens.size(); ++t)
        contents.words.insert(tokens[t]);
    return contents;
}

bool CUserDictionary::Encode(const std::set<QString>& words, const Format& format, QByteArray* bytes,
                             QString* unwritable)
{
    // A list without a count whose first word is a number would read back
    // with that word taken for a count: it gets one.
    const bool count = format.count || (!words.empty() && AllDigits(*words.begin()));
    if (!EncodeWords(words, format, count, bytes, unwritable))
        return false;
    // A file without a mark whose bytes begin as a mark does (a first word
    // of U+FEFF, or whose letters' bytes are those of a mark in this or
    // another encoding: «яю» in Windows-1251) would lose them as the mark:
    // it gets its count first, whose digit no mark begins with.
    const auto startsWith = [&](const char* mark, qsizetype size) {
        return bytes->size() >= size && std::memcmp(bytes->constData(), mark, size_t(size)) == 0;
    };
    if (!format.byteOrderMark && !count
        && (startsWith("\xEF\xBB\xBF", 3) || startsWith("\xFF\xFE", 2) || startsWith("\xFE\xFF", 2)))
        return EncodeWords(words, format, true, bytes, unwritable);
    return true;
}

bool CUserDictionary::EncodeWords(const std::set<QString>& words, const Format& format, bool count,
                                  QByteArray* bytes, QString* unwritable)
{
    QString text;
    if (!words.empty()) {
        if (count)
            text += QString::number(qulonglong(words.size())) + format.lineEnd;
        for (const QString& word : words) {
            // Nothing is written that would not read back as this word.
            bool bad = word.isEmpty();
            for (const QChar c : word)
                bad = bad || IsDicSpace(c) || IsStrayControl(c);
            if (bad) {
                if (unwritable)
                    *unwritable = word;
                return false;
            }
            text += word + format.lineEnd;
        }
    }
    QByteArray out;
    switch (format.encoding) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool bigEndian = format.encoding == Encoding::Utf16BE;
        if (format.byteOrderMark)
            out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
        out.reserve(out.size() + 2 * text.size());
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            out.append(bigEndian ? high : low);
            out.append(bigEndian ? low : high);
        }
        break;
    }
    case Encoding::Utf8:
        if (format.byteOrderMark)
            out = QByteArray("\xEF\xBB\xBF", 3);
        out += text.toUtf8();
        break;
    case Encoding::Windows1251: {
        const QHash<char16_t, char>& codes = Windows1251Codes();
        out.reserve(text.size());
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                out.append(char(c.unicode()));
                continue;
            }
            const auto code = codes.constFind(c.unicode());
            if (code == codes.constEnd()) {
                if (unwritable) {
                    for (const QString& word : words) {
                        if (word.contains(c)) {
                            *unwritable = word;
                            break;
                        }
                    }
                }
                return false;
            }
            out.append(*code);
        }
        break;
    }
    }
    *bytes = std::move(out);
    return true;
}

QByteArray CUserDictionary::Encode(const std::set<QString>& words)
{
    QByteArray bytes;
    Encode(words, Format(), &bytes);
    return bytes;
}

void CUserDictionary::Insert(const QString& word)
{
    m_words.insert(word);
    m_keys.insert(Lower(word));
}

bool CUserDictionary::Load(const QString& path)
{
    m_loadProblem.clear();
    if (path.isEmpty())
        return true;
    const FileRead read = ReadFileWhole(path);
    if (read.status == FileRead::Status::Missing)
        return true;
    if (!read.IsRead()) {
        m_loadProblem = OpenFailureReason(path, QStringLiteral("файл не удалось прочитать"));
        return false;
    }
    const Contents contents = Decode(read.bytes);
    if (!contents.IsRead()) {
        m_loadProblem = contents.problem;
        return false;
    }
    for (const QString& word : contents.words)
        Insert(word);
    return true;
}

bool CUserDictionary::Save(const QString& path, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("неизвестна папка баз данных, в которой лежит словарь"));
    // The file is shared by every program working on the database folder:
    // under its lock it is read again, and what it holds now joins the set.
    // Nothing is shown while the lock is held.
    const CSharedFileLock lock(path);
    if (lock.IsBusy())
        return fail(lock.Error());
    const FileRead read = ReadFileWhole(path);
    if (read.status == FileRead::Status::Unreadable)
        return fail(OpenFailureReason(path, QStringLiteral("файл не удалось прочитать")));
    Format format;
    if (read.IsRead()) {
        const Contents contents = Decode(read.bytes);
        if (!contents.IsRead()) // never written over: its words would be lost
            return fail(contents.problem);
        format = contents.format;
        for (const QString& word : contents.words)
            Insert(word);
    }
    QByteArray bytes;
    QString word;
    if (!Encode(m_words, format, &bytes, &word)) {
        if (format.encoding == Encoding::Windows1251)
            return fail(QStringLiteral("слово \"%1\" нельзя записать в кодировке Windows-1251, в которой записан файл")
                            .arg(word));
        return fail(QStringLiteral("слово \"%1\" нельзя записать в список слов").arg(word));
    }
    if (read.IsRead() && bytes == read.bytes)
        return true; // it holds every word already
    if (!WriteFileWhole(path, bytes))
        return fail(WriteFailureReason(path));
    return true;
}

void CUserDictionary::Add(const QString& word)
{
    const QString lower = Lower(word);
    if (m_keys.insert(lower).second)
        m_words.insert(lower);
}

bool CUserDictionary::Contains(const QString& word) const { return m_keys.count(Lower(word)) != 0; }

QString CustomDicPath()
{
    if (g_dataFolders.dbFolder.isEmpty())
        return QString();
    return g_dataFolders.dbFolder + QStringLiteral("custom.dic");
}
