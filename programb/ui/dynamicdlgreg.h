#pragma once
// DynamicDlgReg: the document card ("Карточка документа") of one binder
// record: a row for every field of the binder in use, the values of the
// record, and the commands that store them, change the binder's fields, open
// the filed text, choose another binder (a new record) or delete the record.
//
// The card works on the record's values; writing and deleting go through the
// functions the caller gives, which report their own failures. A store that
// fails, or a date that does not read ("Введите дату документа"), keeps the
// card open with the input.
//
// The card opens wide enough for every value field to show its whole text
// (as wide as the screen allows). Its width then follows the user: the window's edge resizes the value
// column, the handle between the label and the value column (objectName
// "labelColumnHandle") the label column; the card's height is fixed. Both
// widths are kept in the binder template's first page.
#include <functional>

#include "programb/cardmodel.h"
#include "programb/ui/dynamicdlg.h"

class CTervikDoc;
class CardColumnHandle;

class DynamicDlgReg : public DynamicDlg {
    Q_OBJECT
public:
    // Writes the named columns of the values (a new record: all of them); false
    // when nothing was written (the failure has been shown).
    using StoreFunction = std::function<bool(const BinderRecordValues& values, const QStringList& columns)>;
    // Deletes the record of the id; false when it was not deleted (shown).
    using DeleteFunction = std::function<bool(int bookId)>;
    // Why the record may not be deleted (the binder's database takes no
    // change); empty when it may.
    using DeleteRefusalFunction = std::function<QString()>;

    DynamicDlgReg(QWidget* parent, CTervikDoc& document, const BinderRecordValues& values, bool newRecord,
                  StoreFunction store, DeleteFunction erase = {});
    ~DynamicDlgReg() override;

    void OnInitDialog() override;
    bool StoreValues() override;
    bool EditFields() override;
    int DeleteRecord() override;
    int GetRecordId() override { return m_values.bookId; }
    void SetBinderName(const QString& name) override { m_binderName = name; }
    // «Удалить» says this refusal before it asks whether to delete, and
    // deletes nothing.
    void SetDeleteRefusal(DeleteRefusalFunction refusal) { m_deleteRefusal = std::move(refusal); }
    QString GetBinderName() override { return m_binderName; }
    void PrepareLayout() override;
    int GetFieldType(int row) override;
    int GetRowTop(int row) override;
    QString GetFieldLabel(int row) override;
    QString GetFieldValue(int row) override;
    QString GetListName(int row) override { return GetFieldLabel(row); }
    void OnSize(int a) override;

    // The label column dragged by dx pixels (what the handle does).
    void DragLabelColumn(int dx);

    // The values the card shows (after OK: those it stored).
    const BinderRecordValues& Values() const { return m_values; }

    int m_sizeMode = CardSizeNone;

private:
    void PlaceRowsAgain(int a);
    // Widens the card (W) so that every value field shows its whole text,
    // within the screen's width.
    void WidenForValues();
    void KeepValueColumnWidth();

    CTervikDoc& m_document;
    BinderRecordValues m_values;
    StoreFunction m_store;
    DeleteFunction m_erase;
    DeleteRefusalFunction m_deleteRefusal;
    QString m_binderName;
    QList<CardRow> m_rows;
    CardColumnHandle* m_handle = nullptr;
};
