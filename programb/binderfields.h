#pragma once
// The binder fields editor (" Список полей") without its window.
//
// A binder's fields are described by the first question page of the binder's
// own template: up to 30 field definitions (paragraphs) in column order,
// 0 the document number (NumberS), 1 the date (Date), 2 to 29 the free fields
// f1 to f28 of the binder table. A definition's header holds its in-use flag
// (flag), its type (kind: 0 text, 1 date, 2 list, 3 number), its name (text1,
// with the page's heading markers "{/}", "{\}" and "{}") and its default
// value (text2).
//
// The editor works on a copy of the definitions: renaming, properties, ticks
// and moves change only the copy, and Cancel drops it. Store (OK) puts the
// copy into the document and writes the document to its file; when free
// fields were moved, the values of every record of the binder's table move
// with them in the same step (one transaction, committed only when the file
// was written), so no stored value shows under another field's name. Any
// failure is reported, and the document, its file and the table stay as they
// were.
#include <QString>
#include <memory>
#include <vector>

class CPar;
class CPun;
class CTervikDoc;

namespace progb {

// The name of a field as the tree shows it: "{/}", "{\}" and "{}" each become
// a blank, then every pair of blanks becomes one until none is left.
QString BinderFieldTreeText(const QString& name);

// The label a tree item shows after a label edit ended with `typed` (not empty):
// " • " (blank, bullet, blank) when the text without its blanks is "-" or "•",
// else the text as typed.
QString TreeLabelAfterEdit(const QString& typed);

// The number of definitions the editor shows at most.
constexpr int kBinderFieldCount = 30;

class CBinderFieldsModel {
public:
    // Copies the first question page's definitions (at most 30) and the
    // document's binder link.
    explicit CBinderFieldsModel(const CTervikDoc& document);
    ~CBinderFieldsModel();
    CBinderFieldsModel(const CBinderFieldsModel&) = delete;
    CBinderFieldsModel& operator=(const CBinderFieldsModel&) = delete;

    int Count() const { return int(m_definitions.size()); }
    const CPun& Definition(int index) const;
    // The binder link of the document (text 1 of its settings' root header).
    QString BinderLink() const { return m_binderLink; }

    bool InUse(int index) const;
    void SetInUse(int index, bool inUse);
    // A name edited in the tree: an empty text changes nothing (false).
    bool Rename(int index, const QString& name);
    // The properties dialog's OK: name (an empty one too), default value, type.
    void SetProperties(int index, const QString& name, const QString& defaultValue, int type);

    // The number and date fields stay where they are, and nothing goes before
    // the number field.
    static bool CanDrag(int source) { return source >= 2; }
    static bool CanDrop(int source, int target) { return CanDrag(source) && target >= 1; }
    // Where a field dropped on another one ends up: directly after it.
    static int MovedIndex(int source, int target) { return target < source ? target + 1 : target; }
    // Moves the field to directly after the target; its new index, or -1 when
    // the move is not allowed or an index lies outside the list.
    int Move(int source, int target);
    // The index at opening of the definition now at the index.
    int OriginalIndex(int index) const { return m_origins[size_t(index)]; }
    bool IsReordered() const;

    // The binder whose table holds the values of these fields: the document's
    // file is that binder's template in the binders folder. Empty otherwise.
    static QString BinderOfDocument(const CTervikDoc& document);

    // OK: the flags become 1 (in use) or 0, the definitions go into the
    // document, the binder table's values follow the moves, and the document
    // is written to its file (which must exist). False, reported, when any of
    // it failed; nothing has changed then.
    bool Store(CTervikDoc& document) const;

private:
    std::vector<std::unique_ptr<CPar>> m_definitions;
    std::vector<int> m_origins;
    QString m_binderLink;
};

} // namespace progb
