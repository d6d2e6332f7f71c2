/*
 * Checks words against up to two Hunspell dictionaries and a set of extra words, and finds the
 * files they are read from. CSpellLanguages::Load resolves the paths for each code, opens an
 * engine from the factory and, only if that succeeds, adds the language's word list. A word then
 * passes from CSpellLanguages to each engine, which converts it through its codec before calling
 * Hunspell and converts suggestions back. The codec is set up from the encoding reported by the
 * opened dictionary, so an engine has to be opened before it can answer.
 */
#include "programb/spellengine.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <hunspell/hunspell.h>
#include <iconv.h>

#include "model/datafolders.h"
#include "platform/program.h"
#include "platform/programprofile.h"

namespace spell_engine_detail {

// A pair of iconv converters between UTF-8 and a dictionary's encoding.
class CSpellCodec {
public:
    CSpellCodec() = default;
    ~CSpellCodec() { Close(); }
    // The codec closes its iconv descriptors in the destructor; a copy would close the same ones a
    // second time.
    CSpellCodec(const CSpellCodec&) = delete;
    CSpellCodec& operator=(const CSpellCodec&) = delete;

    // False when iconv does not know the encoding.
    bool Open(const QString& declared)
    {
        // Close also sets m_utf8 back to true and both descriptors to the unset value, so a codec
        // can be opened again for another encoding.
        Close();
        const QString name = declared.trimmed().toUpper();
        m_utf8 = name.isEmpty() || name == QLatin1String("UTF-8") || name == QLatin1String("UTF8");
        if (m_utf8)
            return true;
        // Hunspell's names that iconv spells otherwise.
        QStringList candidates{name};
        // The declared name is tried first, then the respelt one: "MICROSOFT-CP1251" loses its
        // 10-character prefix and gives "CP1251", and "ISO8859-1" becomes "ISO-8859-1".
        if (name.startsWith(QLatin1String("MICROSOFT-")))
            candidates << name.mid(10);
        if (name.startsWith(QLatin1String("ISO8859-")))
            candidates << QStringLiteral("ISO-8859-") + name.mid(8);
        for (const QString& candidate : candidates) {
            const QByteArray code = candidate.toLatin1();
            iconv_t to = iconv_open(code.constData(), "UTF-8");
            if (to == iconv_t(-1))
                continue;
            iconv_t from = iconv_open("UTF-8", code.constData());
            // Both directions are needed, so a candidate that opens only one way is closed and
            // passed over. The members are set only once the pair is complete.
            if (from == iconv_t(-1)) {
                iconv_close(to);
                continue;
            }
            m_to = to;
            m_from = from;
            return true;
        }
        return false;
    }

    // The word in the dictionary's encoding; false when it cannot hold it.
    bool ToDictionary(const QString& word, QByteArray& out) const
    {
        const QByteArray utf8 = word.toUtf8();
        if (m_utf8) {
            out = utf8;
            return true;
        }
        return Convert(m_to, utf8, out);
    }

    QString FromDictionary(const char* text) const
    {
        const QByteArray bytes(text);
        if (m_utf8)
            return QString::fromUtf8(bytes);
        QByteArray utf8;
        // A failed conversion gives an empty string, which CHunspellEngine::Suggest leaves out of
        // its list.
        if (!Convert(m_from, bytes, utf8))
            return QString();
        return QString::fromUtf8(utf8);
    }

private:
    static bool Convert(iconv_t cd, const QByteArray& in, QByteArray& out)
    {
        // The descriptor is used for many words, so any state left by an earlier or failed
        // conversion is cleared first.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Only a first estimate: 3 input bytes get 3 * 4 + 16 = 28. The loop doubles the buffer
        // when iconv reports E2BIG.
        out.resize(in.size() * 4 + 16);
        char* inPtr = const_cast<char*>(in.constData());
        size_t inLeft = size_t(in.size());
        char* outPtr = out.data();
        size_t outLeft = size_t(out.size());
        while (inLeft > 0) {
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
                if (errno != E2BIG)
                    return false; // a character the encoding cannot hold, or bad input
                // The offset is taken before the resize, which may move the buffer and leave
                // outPtr pointing into the old one. iconv has already advanced the input, so the
                // next round continues where it stopped.
                const qsizetype used = outPtr - out.data();
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = size_t(out.size() - used);
            }
        }
        // A call without input writes the closing sequence that a stateful encoding may need.
        if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1))
            return false;
        out.resize(outPtr - out.data());
        return true;
    }

    void Close()
    {
        if (m_to != iconv_t(-1))
            iconv_close(m_to);
        if (m_from != iconv_t(-1))
            iconv_close(m_from);
        m_to = m_from = iconv_t(-1);
        m_utf8 = true;
    }

    bool m_utf8 = true;
    iconv_t m_to = iconv_t(-1);
    iconv_t m_from = iconv_t(-1);
};

class CHunspellEngine : public ISpellEngine {
public:
    ~CHunspellEngine() override
    {
        if (m_handle)
            Hunspell_destroy(m_handle);
    }

    bool Open(const QString& affPath, const QString& dicPath) override
    {
        // The old dictionary is dropped before anything is tested, so a failed reopening leaves
        // the engine closed: Spell then returns false and Suggest an empty list.
        if (m_handle) {
            Hunspell_destroy(m_handle);
            m_handle = nullptr;
        }
        // Hunspell opens a missing file as an empty dictionary: not a language.
        if (!QFileInfo(affPath).isFile() || !QFileInfo(dicPath).isFile())
            return false;
        const QByteArray aff = QFile::encodeName(affPath);
        const QByteArray dic = QFile::encodeName(dicPath);
        m_handle = Hunspell_create(aff.constData(), dic.constData());
        if (!m_handle)
            return false;
        const char* encoding = Hunspell_get_dic_encoding(m_handle);
        // A null encoding becomes an empty name, which the codec treats as UTF-8.
        m_encoding = QString::fromLatin1(encoding ? encoding : "");
        // After a failed codec Open there are no converters to call. Dropping the handle keeps
        // Spell and Suggest from reaching them, since both test m_handle first.
        if (!m_codec.Open(m_encoding)) {
            Hunspell_destroy(m_handle);
            m_handle = nullptr;
            return false;
        }
        return true;
    }

    bool Spell(const QString& word) const override
    {
        QByteArray bytes;
        if (!m_handle || !m_codec.ToDictionary(word, bytes))
            return false;
        return Hunspell_spell(m_handle, bytes.constData()) != 0;
    }

    QStringList Suggest(const QString& word) const override
    {
        QStringList result;
        QByteArray bytes;
        if (!m_handle || !m_codec.ToDictionary(word, bytes))
            return result;
        char** list = nullptr;
        const int n = Hunspell_suggest(m_handle, &list, bytes.constData());
        for (int i = 0; i < n; ++i) {
            const QString suggestion = m_codec.FromDictionary(list[i]);
            if (!suggestion.isEmpty())
                result << suggestion;
        }
        // Hunspell allocated the list, so it must also free it, and only after the loop has copied
        // the strings out.
        Hunspell_free_list(m_handle, &list, n);
        return result;
    }

    QString Encoding() const override { return m_encoding; }

private:
    Hunhandle* m_handle = nullptr;
    QString m_encoding;
    CSpellCodec m_codec;
};

QString WithSlash(const QString& folder)
{
    // An empty folder means unknown and has to stay empty; adding a slash would turn it into the
    // root folder.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace spell_engine_detail

std::unique_ptr<ISpellEngine> MakeHunspellEngine()
{
    return std::make_unique<spell_engine_detail::CHunspellEngine>();
}

// The code is joined to a folder to make a path, so it must not lead into another folder. A NUL
// would also cut the path short where Hunspell takes it as a C string.
bool IsSafeLanguageCode(const QString& code)
{
    if (code.isEmpty() || code == QLatin1String(".") || code == QLatin1String(".."))
        return false;
    for (const QChar c : code)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    return true;
}

SpellDictionaryFolders DefaultSpellDictionaryFolders()
{
    using spell_engine_detail::WithSlash;
    SpellDictionaryFolders folders;
    if (!g_dataFolders.dictFolder.isEmpty()) {
        folders.privateFolder = WithSlash(g_dataFolders.dictFolder);
    } else {
        const QString appData = GetLocalAppDataFolder();
        if (!appData.isEmpty())
            folders.privateFolder =
                appData + QStringLiteral("/Halvorn/") + ProfileOf(ProgramId::B).privateFolderName + QStringLiteral("dict/");
    }
    // A folder of "/opt/b" becomes "/opt/b/" here and "/opt/b/dict/" below; with no program folder
    // known, installFolder stays empty.
    const QString program =
        !g_dataFolders.programFolder.isEmpty() ? WithSlash(g_dataFolders.programFolder) : WithSlash(GetProgramFolder());
    if (!program.isEmpty())
        folders.installFolder = program + QStringLiteral("dict/");
    return folders;
}

QString SpellDictionaryPath(const SpellDictionaryFolders& folders, const QString& code, const QString& extension)
{
    if (!IsSafeLanguageCode(code))
        return QString();
    const QString name = code + extension;
    if (!folders.privateFolder.isEmpty() && QFileInfo(folders.privateFolder + name).isFile())
        return folders.privateFolder + name;
    if (folders.installFolder.isEmpty())
        return QString();
    // This path is returned without a test that the file exists. A missing dictionary is caught
    // when the engine opens it, and a missing word list when ReadShippedWords does.
    return folders.installFolder + name;
}

void CSpellLanguages::Load(const QString& code1, const QString& code2, const SpellDictionaryFolders& folders,
                           EngineFactory factory)
{
    const QString codes[2] = {code1, code2};
    // Both languages share this set, so it is cleared once before the loop and not for each
    // language.
    m_shippedWords.clear();
    for (int i = 0; i < 2; ++i) {
        // Each language keeps its own slot: if the first fails to open, slot 0 stays empty and the
        // second still goes to slot 1.
        m_engines[i].reset();
        if (!IsSafeLanguageCode(codes[i]))
            continue;
        const QString dic = SpellDictionaryPath(folders, codes[i], QStringLiteral(".dic"));
        const QString aff = SpellDictionaryPath(folders, codes[i], QStringLiteral(".aff"));
        if (dic.isEmpty() || aff.isEmpty())
            continue;
        std::unique_ptr<ISpellEngine> engine = factory();
        if (engine && engine->Open(aff, dic)) {
            m_engines[i] = std::move(engine);
            ReadShippedWords(SpellDictionaryPath(folders, codes[i], QStringLiteral(".words")));
        }
    }
}

void CSpellLanguages::ReadShippedWords(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Trimming also removes the "\r" of Windows line ends. A "#" further along a line does not
        // start a comment; the whole line is then taken as the word.
        const QString word = line.trimmed();
        if (!word.isEmpty() && !word.startsWith(QLatin1Char('#')))
            m_shippedWords.insert(word.toLower());
    }
}

void CSpellLanguages::SetEngine(int index, std::unique_ptr<ISpellEngine> engine)
{
    // With an index out of range the engine is destroyed on return, since it was passed by value.
    if (index >= 0 && index < 2)
        m_engines[index] = std::move(engine);
}

bool CSpellLanguages::Spell(const QString& word) const
{
    for (const auto& engine : m_engines)
        if (engine && engine->Spell(word))
            return true;
    // Both sides are in lower case, so letter case does not matter. The set does not record the
    // language, and a word from either list is accepted.
    return !m_shippedWords.isEmpty() && m_shippedWords.contains(word.toLower());
}

QStringList CSpellLanguages::Suggest(const QString& word) const
{
    QStringList all;
    for (const auto& engine : m_engines)
        if (engine)
            all += engine->Suggest(word);
    // std::unique removes only neighbouring duplicates, so the sort must come first: "b", "a" and
    // "a", "c" become "a", "a", "b", "c" and then "a", "b", "c".
    std::sort(all.begin(), all.end()); // QString's operator< compares code units
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}
