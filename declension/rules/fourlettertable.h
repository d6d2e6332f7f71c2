#pragma once
// Four-letter words: the key tables of the 22 four-letter handlers.
//
// A table is a list of whole four-letter keys, each with one outcome: an ending
// builder with the gender and animacy it writes, or the word unchanged with its
// writes. Rows stand grouped by outcome, in the order of the rule table, keys in
// alphabetical order inside a group. Beside it stands a short corrections table,
// consulted first, for rows whose result would be wrong Russian.
//
// Keys are lower-case Cyrillic letters а to я and ё; ё and е are different letters.
// A "?" among the first three letters of a key matches any character there. When
// several keys match, positions are compared from the end of the word (final letter,
// then the third, second and first): the first position where they differ goes to
// the key with a letter there rather than "?". A word no key matches comes back as
// it came, with nothing written.
#include <QString>

#include <span>
#include <vector>

#include "declension/declengine.h"

// The builder of a row: a two-argument builder, one that takes the animacy, or none
// (the word is returned unchanged).
struct FourLetterBuilder {
    using Plain = QString (*)(const QString&, int);
    using Anim = QString (*)(const QString&, int, int);
    constexpr FourLetterBuilder() = default;
    constexpr FourLetterBuilder(Plain builder) : plain(builder) {}
    constexpr FourLetterBuilder(Anim builder) : anim(builder) {}
    Plain plain = nullptr;
    Anim anim = nullptr;
    constexpr bool unchanged() const { return !plain && !anim; }
};

// What an animacy-taking builder is given: the animacy the caller passed in (the
// animacy of the noun the word goes with), read before the row writes anything.
enum class FourLetterArgument : unsigned char { None, CallerAnimacy };

struct FourLetterRow {
    // A gender or animacy the row does not write: the caller's variable keeps its value.
    static constexpr int kNotWritten = -1;

    const char16_t* key;
    FourLetterBuilder builder;
    int gender;  // DeclGender written, or kNotWritten
    int animacy; // 0 or 1 written, or kNotWritten
    FourLetterArgument argument = FourLetterArgument::None;
    bool yoToYe = false; // every "ё" of the word becomes "е" before the builder runs
};

struct FourLetterTable {
    const char* handler;                  // the handler's name, for the rule trace
    std::span<const FourLetterRow> keys;  // in the order of the rule table
    std::span<const FourLetterRow> fixes; // corrections, consulted first
};

// A table compiled for look-up: keys as 64-bit codes, sorted, built once.
class FourLetterIndex {
public:
    explicit FourLetterIndex(const FourLetterTable& table);

    // The row that decides the word (a four-character word), or nullptr; *isFix
    // tells whether it is a correction.
    const FourLetterRow* Find(const QString& word, bool* isFix = nullptr) const;

    // The whole handler: look-up, outcome, writes and the rule trace.
    QString Decline(const QString& word, int declCase, int* pGender, int* pAnimate) const;

private:
    struct Entry {
        quint64 code;
        const FourLetterRow* row;
        bool fix;
    };
    const Entry* Lookup(quint64 code) const;

    const FourLetterTable& m_table;
    std::vector<Entry> m_entries;
    unsigned m_wildcardMasks = 0; // bit m: some key has "?" at the positions of mask m
};

// Applies a row's outcome to the word: reads the caller's animacy where the row hands
// it to its builder, runs the builder, then writes the row's gender and animacy.
QString ApplyFourLetterRow(const FourLetterRow& row, const QString& word, int declCase, int* pGender,
                           int* pAnimate);

// Every four-letter table with its handler, for checks and tools.
struct FourLetterHandlerTable {
    DeclWordHandler handler;
    const FourLetterTable* table;
};
std::span<const FourLetterHandlerTable> FourLetterTables();

// The tables, one per handler (defined beside their handlers).
extern const FourLetterTable kFourLetterTable;   // ж ф х ц ч ш щ ё and every other final
extern const FourLetterTable kFourLetterTableA;
extern const FourLetterTable kFourLetterTableB;
extern const FourLetterTable kFourLetterTableV;
extern const FourLetterTable kFourLetterTableG;
extern const FourLetterTable kFourLetterTableD;
extern const FourLetterTable kFourLetterTableE;
extern const FourLetterTable kFourLetterTableZ;
extern const FourLetterTable kFourLetterTableI;
extern const FourLetterTable kFourLetterTableJ;
extern const FourLetterTable kFourLetterTableK;
extern const FourLetterTable kFourLetterTableL;
extern const FourLetterTable kFourLetterTableM;
extern const FourLetterTable kFourLetterTableN;
extern const FourLetterTable kFourLetterTableO;
extern const FourLetterTable kFourLetterTableP;
extern const FourLetterTable kFourLetterTableR;
extern const FourLetterTable kFourLetterTableS;
extern const FourLetterTable kFourLetterTableT;
extern const FourLetterTable kFourLetterTableY;
extern const FourLetterTable kFourLetterTableQ;
extern const FourLetterTable kFourLetterTableJa;
