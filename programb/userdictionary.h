#pragma once
// The user dictionary "custom.dic": the words the user accepted with
// "В словарь", counted correct in every later check whatever the languages.
//
// The program's own file is UTF-16 little-endian without a byte order mark:
// the count in decimal digits, then CR LF and each word in ascending
// code-unit order, then a final CR LF; an empty set is a file of 0 bytes.
//
// A file made by hand or by another program is read too, in the encodings
// such word lists come in: UTF-16 (little- or big-endian) with its byte order
// mark, UTF-8 with or without one, and the 8-bit Windows-1251 of older
// systems (what is no valid UTF-8), with or without the count first (a list
// of words, one a line, as a personal dictionary of other spell checkers
// is), words separated by any white space. Every word of the file counts,
// past the count too (a count not raised after a hand edit). A file is
// written back in the form it was found in (Format): its encoding, byte
// order mark, line ends and count line, so that whatever made it keeps
// reading it; only the word order is the program's. A file that is no such
// text (control characters, a broken encoding, half a UTF-16 character)
// cannot be read: none of its words counts, and it is never written over.
//
// Letter case does not count: a word matches every word of the file that
// differs from it only in case («Тервикус» and «АБВГДЕЙКА» in the file accept
// «тервикус» and «абвгдейка», «тервикус» accepts «Тервикус» at a sentence
// start and «ТЕРВИКУС»), as the words the program adds are lower case and
// accept every case. The words stay in the file as they were written.
#include <QByteArray>
#include <QString>
#include <set>

class CUserDictionary {
public:
    // The form of a dictionary file, kept when the file is written again.
    struct Format {
        enum class Encoding { Utf16LE, Utf16BE, Utf8, Windows1251 };
        Encoding encoding = Encoding::Utf16LE;
        bool byteOrderMark = false;
        QString lineEnd = QStringLiteral("\r\n");
        bool count = true; // the number of words first
        bool operator==(const Format&) const = default;
    };

    // What the bytes of a dictionary file hold: its form and words, or why
    // they are no dictionary this program can read (problem set; no words).
    struct Contents {
        Format format;
        std::set<QString> words;
        QString problem; // for the user; empty when the file was read
        bool IsRead() const { return problem.isEmpty(); }
    };

    CUserDictionary() = default;

    // Adds the words of the file to the set. True when the file is missing
    // or was read; false when it exists but cannot be read (its rights) or
    // is no dictionary this program can read: nothing is added then, and
    // LoadProblem says why, for the user.
    bool Load(const QString& path);
    QString LoadProblem() const { return m_loadProblem; }
    // Writes the set to the file: under the file's lock
    // (platform/sharedfilelock.h) the file is read again, the words it holds
    // now (another program may have added some) join the set, and the file
    // is written whole in the form it was found in (a missing file in the
    // program's own form). Nothing is shown. False, with the reason for the
    // user in *why, when the file was not written: the lock is held
    // elsewhere or refused, the file cannot be read (it is left as it is),
    // a word of the set cannot be written in the file's encoding, or the
    // write failed (the file keeps its old bytes).
    bool Save(const QString& path, QString* why = nullptr);
    // Adds the word's lower-case form, unless a word differing from it only
    // in case is there.
    void Add(const QString& word);
    // True when the set holds the word in any letter case.
    bool Contains(const QString& word) const;

    const std::set<QString>& Words() const { return m_words; }

    // The words and form of file bytes.
    static Contents Decode(const QByteArray& bytes);
    // The bytes of a file of the words in that form; false (and *unwritable
    // names the first such word) when a word has no code in the form's
    // 8-bit encoding.
    static bool Encode(const std::set<QString>& words, const Format& format, QByteArray* bytes,
                       QString* unwritable = nullptr);
    // In the program's own form.
    static QByteArray Encode(const std::set<QString>& words);
    // The lower-case form, one UTF-16 unit at a time.
    static QString Lower(const QString& word);

private:
    void Insert(const QString& word);
    // Encode's bytes, with the count line first when `count`.
    static bool EncodeWords(const std::set<QString>& words, const Format& format, bool count, QByteArray* bytes,
                            QString* unwritable);

    std::set<QString> m_words; // as written; QString's operator< compares code units
    std::set<QString> m_keys;  // their lower-case forms
    QString m_loadProblem;
};

// "custom.dic" in the current database folder; empty when that is unknown.
QString CustomDicPath();
