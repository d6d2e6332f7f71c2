#pragma once
// The generic object tree in which every template, named list, clause list and
// record-editor layout lives: a tree (CShell) of sections (CRaz) of paragraphs
// (CPar) of item records (CPun). Every container carries a CPun as its header.
// The classes know nothing of what the fields mean; their users do.
//
// Stored form (little-endian; see platform/archive.h for texts):
//   CPun   kind, flag, number (16 bits each); text1, text2, text3; val0..val5
//          (16 bits each); real1, real2 (doubles); text4, text5.
//   CShell header; section count (signed 32 bits); the sections.
//   CRaz   header; paragraph count (signed 32 bits); the paragraphs. Its nested
//          shell is never stored (nor copied).
//   CPar   header; item count (16 bits); the items; its nested shell.
// A ShellFile (".lst", ".dsc", "clauses.lst") is one stored CShell, nothing more.
//
// Containers own their children. Lists are COwnedArray: addressed by 0-based
// index, edited by inserting and removing at an index; they never hold null.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CArchive;

// Tells one record object from every other this process made, also from one
// made later at the same address. A copy is a record of its own and takes a
// new identity; assigning a record keeps the target's. Never stored.
class RecordIdentity {
public:
    RecordIdentity() : m_value(Next()) {}
    RecordIdentity(const RecordIdentity&) : m_value(Next()) {}
    RecordIdentity& operator=(const RecordIdentity&) { return *this; }
    uint64_t Value() const { return m_value; }

private:
    static uint64_t Next();
    uint64_t m_value;
};

// An ordered list of owned records.
template <typename T> class COwnedArray {
public:
    using Storage = std::vector<std::unique_ptr<T>>;

    int GetSize() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // The record at the index; null outside 0 to size−1.
    T* GetAt(int index) const
    {
        return index >= 0 && size_t(index) < m_items.size() ? m_items[size_t(index)].get() : nullptr;
    }
    // Unchecked access for an index known to be valid.
    T& operator[](int index) const { return *m_items[size_t(index)]; }

    // Appends the record (a new empty one when none is given); returns it.
    T* Add(std::unique_ptr<T> item = nullptr)
    {
        return InsertAt(GetSize(), std::move(item));
    }
    // Inserts the record at the index (a new empty one when none is given); an
    // index past the end appends, a negative one inserts at the front. Returns it.
    T* InsertAt(int index, std::unique_ptr<T> item = nullptr)
    {
        if (!item)
            item = std::make_unique<T>();
        index = index < 0 ? 0 : (index > GetSize() ? GetSize() : index);
        T* raw = item.get();
        m_items.insert(m_items.begin() + index, std::move(item));
        return raw;
    }
    // Puts the record at the index, destroying the one it replaces; the list
    // grows with new empty records up to the index. Returns it.
    T* SetAtGrow(int index, std::unique_ptr<T> item = nullptr)
    {
        if (index < 0)
            return nullptr;
        if (!item)
            item = std::make_unique<T>();
        while (GetSize() <= index)
            m_items.push_back(std::make_unique<T>());
        T* raw = item.get();
        m_items[size_t(index)] = std::move(item);
        return raw;
    }
    // Destroys the record at the index; nothing happens outside the list.
    void RemoveAt(int index)
    {
        if (index >= 0 && size_t(index) < m_items.size())
            m_items.erase(m_items.begin() + index);
    }
    // Removes the record at the index from the list and hands it over.
    std::unique_ptr<T> TakeAt(int index)
    {
        if (index < 0 || size_t(index) >= m_items.size())
            return nullptr;
        std::unique_ptr<T> item = std::move(m_items[size_t(index)]);
        m_items.erase(m_items.begin() + index);
        return item;
    }
    void RemoveAll() { m_items.clear(); }

    typename Storage::const_iterator begin() const { return m_items.begin(); }
    typename Storage::const_iterator end() const { return m_items.end(); }

private:
    Storage m_items;
};

// The item record, also the header of every container.
class CPun {
public:
    CPun() { Reset(); }

    // Every number 0, every text empty.
    void Reset();
    void Serialize(CArchive& ar);

    uint16_t kind;
    uint16_t flag;
    uint16_t number;
    QString text1;
    QString text2;
    QString text3;
    uint16_t val0;
    uint16_t val1;
    uint16_t val2;
    uint16_t val3;
    uint16_t val4;
    uint16_t val5;
    double real1;
    double real2;
    QString text4;
    QString text5;
    // Which record this is (see RecordIdentity); not one of the stored fields.
    RecordIdentity identity;
};

class CRaz;

// A tree or sub-tree.
class CShell {
public:
    CShell();
    ~CShell();
    CShell(CShell&&) noexcept;
    CShell& operator=(CShell&&) noexcept;

    // The section at the index; null outside 0 to count−1.
    CRaz* GetRaz(int index) const;
    int GetCount() const;

    // Stores or loads the tree. A load replaces whatever the tree held.
    void Serialize(CArchive& ar);

    // Reads (mode 1) or writes (mode 0) the ShellFile at the path.
    // Load: a file that cannot be opened for reading (missing, no permission)
    //   gives false and nothing is read or reported; otherwise the tree is read,
    //   true. Archive exceptions (a truncated or damaged file) pass to the
    //   caller, the tree then holding what was read so far.
    // Store: the file must exist (its users create it first); its content is
    //   replaced whole and atomically. A file that is missing or cannot be
    //   written, or a tree that cannot be stored, is reported to the user and
    //   gives false; the file then keeps its old content.
    bool SerializeFile(const QString& path, int mode);

    CPun header;
    COwnedArray<CRaz> sections;
};

// A paragraph: a header, items and a nested tree.
class CPar {
public:
    CPar();
    ~CPar();
    CPar(CPar&&) noexcept;
    CPar& operator=(CPar&&) noexcept;

    int GetCount() const;
    // The index is taken as an unsigned 16-bit value (65,536 reads as 0, −1 as
    // 65,535); null when that value is not below the item count.
    CPun* GetPun(int index) const;

    // Stores or loads the paragraph and its nested tree. A load replaces what
    // the paragraph held. A paragraph holds at most 65,535 items: storing more
    // raises CArchiveException (generic) rather than writing a cut list.
    void Serialize(CArchive& ar);

    CPun header;
    COwnedArray<CPun> items;
    CShell shell;
};

// A section: a header, paragraphs and a nested tree that is never stored or copied.
class CRaz {
public:
    CRaz();
    ~CRaz();
    CRaz(CRaz&&) noexcept;
    CRaz& operator=(CRaz&&) noexcept;

    // The paragraph at the index; null outside 0 to count−1.
    CPar* GetPar(int index) const;
    // The number of paragraphs, truncated to 16 bits.
    int GetParCount() const;

    void Serialize(CArchive& ar);

    CPun header;
    COwnedArray<CPar> paragraphs;
    CShell shell;
};

// Copies all sixteen fields.
void CopyPunFields(CPun& target, const CPun& source);
// Deep copies. The target is expected to be freshly constructed: the source's
// header goes into the target's header, copies of the children are put at their
// positions. CopyPar also inserts copies of the sections of the source's nested
// tree at their positions (the nested tree's own header is not copied); CopyRaz
// leaves the section's nested tree alone. A copy shares nothing with its source.
void CopyPar(CPar& target, const CPar& source);
void CopyRaz(CRaz& target, const CRaz& source);
