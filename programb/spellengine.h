#pragma once
// The spelling engine: one Hunspell dictionary (an ".aff" and a ".dic" file
// named by a language code) behind a small interface, so that the checker is
// tested with an engine of its own; the two chosen languages together; and
// where a language's files are found.
//
// Hunspell is linked (no engine library is loaded from the user's folders).
// A word goes to a dictionary in the encoding the dictionary declares (its
// "SET" line: UTF-8, KOI8-R, CP1251, ISO8859-x …) and its suggestions come
// back from that encoding, both through iconv. A word that the encoding
// cannot hold is not in that dictionary.
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class ISpellEngine {
public:
    virtual ~ISpellEngine() = default;
    // Opens the dictionary; false when it cannot be used (a missing file, an
    // encoding the converter does not know).
    virtual bool Open(const QString& affPath, const QString& dicPath) = 0;
    // The word is correct.
    virtual bool Spell(const QString& word) const = 0;
    // The dictionary's suggestions for the word, in the engine's order.
    virtual QStringList Suggest(const QString& word) const = 0;
    // The encoding the dictionary declares ("UTF-8", "KOI8-R" …).
    virtual QString Encoding() const = 0;
};

// A Hunspell dictionary.
std::unique_ptr<ISpellEngine> MakeHunspellEngine();

// A language code is a single file name: not empty, no "/", "\", NUL, and
// not "." or "..". Any other code counts as not installed.
bool IsSafeLanguageCode(const QString& code);

// The two folders where dictionaries are looked for: program B's private
// "dict/" folder first, then the installation's "dict/". Each ends with "/"
// (or is empty when unknown). From the data folders once they are set up,
// else from the special folders (no first-run copying).
struct SpellDictionaryFolders {
    QString privateFolder;
    QString installFolder;
};
SpellDictionaryFolders DefaultSpellDictionaryFolders();

// The path of a language's file (extension ".aff" or ".dic"): the private
// folder's when it exists there, else the installation's. Each file is
// looked up on its own. Empty for an unsafe code.
QString SpellDictionaryPath(const SpellDictionaryFolders& folders, const QString& code, const QString& extension);

// The two chosen languages: up to two open dictionaries. A language whose
// dictionary does not open is left out of the check. Beside each dictionary
// the program ships the words of legal Russian and the contract abbreviations
// that the distribution's dictionary lacks ("<code>.words" in the same
// folders: UTF-8, one word a line, "#" starts a comment line); a word there is
// correct in any letter case. The user's own words stay in custom.dic.
class CSpellLanguages {
public:
    using EngineFactory = std::unique_ptr<ISpellEngine> (*)();

    CSpellLanguages() = default;
    // Opens the languages (an empty or unsafe code opens nothing).
    void Load(const QString& code1, const QString& code2, const SpellDictionaryFolders& folders,
              EngineFactory factory = &MakeHunspellEngine);
    // Puts an engine in place of a language (0 first, 1 second); null closes it.
    void SetEngine(int index, std::unique_ptr<ISpellEngine> engine);

    bool IsUsable() const { return m_engines[0] || m_engines[1]; }
    bool IsLoaded(int index) const { return index >= 0 && index < 2 && m_engines[index]; }
    // Accepted by the first or else the second language.
    bool Spell(const QString& word) const;
    // The suggestions of both languages, each once, sorted by code units.
    QStringList Suggest(const QString& word) const;

private:
    std::unique_ptr<ISpellEngine> m_engines[2];
    void ReadShippedWords(const QString& path);
    QSet<QString> m_shippedWords; // in lower case
};
