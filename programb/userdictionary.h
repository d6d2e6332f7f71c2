#pragma once
// The user dictionary "custom.dic": the words the user accepted with
// "В словарь", counted correct in every later check whatever the languages.
//
// The file is UTF-16 little-endian without a byte order mark: the count in
// decimal digits, then CR LF and each word in ascending code-unit order, then
// a final CR LF; an empty set is a file of 0 bytes. The reader is lenient:
// after leading white space a decimal count (nothing when none can be read),
// then at most that many words separated by any white space.
#include <QByteArray>
#include <QString>
#include <set>

class CUserDictionary {
public:
    CUserDictionary() = default;

    // Adds the words of the file to the set; a missing or unreadable file
    // adds nothing. False only when the file exists but cannot be read.
    bool Load(const QString& path);
    // Writes the set to the file, whole, after merging in the words that the
    // file holds now (another program may have added some meanwhile). False
    // (and the file left as it was) when it cannot be written.
    bool Save(const QString& path);
    // Adds the word's lower-case form.
    void Add(const QString& word);
    // True when the set holds the word's lower-case form.
    bool Contains(const QString& word) const;

    const std::set<QString>& Words() const { return m_words; }

    // The bytes of the file for a set of words, and the words of file bytes.
    static QByteArray Encode(const std::set<QString>& words);
    static void Decode(const QByteArray& bytes, std::set<QString>& words);
    // The lower-case form, one UTF-16 unit at a time.
    static QString Lower(const QString& word);

private:
    std::set<QString> m_words; // QString's operator< compares code units
};

// "custom.dic" in the current database folder; empty when that is unknown.
QString CustomDicPath();
