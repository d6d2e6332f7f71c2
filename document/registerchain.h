#pragma once
// Register services that stand in front of others: they answer what they
// know and pass every other question on to the services installed before
// them (the empty register when there were none). Program A's register and
// program B's binders are such links.
#include "document/tervikdoc.h"

class CChainedRegisterServices : public IRegisterServices {
public:
    // `next`: the services that answer what this link does not (not owned;
    // null: the empty register).
    explicit CChainedRegisterServices(IRegisterServices* next = nullptr) : m_next(next) {}
    void SetNext(IRegisterServices* next) { m_next = next; }
    IRegisterServices* Next() const { return m_next; }

    // Every question is passed on unless a link answers it itself.
    QString ArchivedText(CTervikDoc& doc, int recordId, int printForm) override;
    bool StoreArchivedText(CTervikDoc& doc, int recordId, const QString& text, const QString& tableName) override;
    bool SaveArchivedTextIfModified(CTervikDoc& doc) override;
    int NextRegisterNumber(CTervikDoc& doc) override;
    RegisterQuery BuildRegisterQuery(CTervikDoc& doc) override;
    void RefreshControlDates(CTervikDoc& doc, const QDateTime& day) override;
    QString BuildRegisterTable(const CTervikDoc& doc, const RegisterQuery* extractFilter) override;
    QString BuildControlList(const CTervikDoc& doc) override;
    QString CountRecordsInPeriod(const CTervikDoc& doc) override;
    QString FormatPeriodRussian(const CTervikDoc& doc) override;
    QString FormatPeriodEnglish(const CTervikDoc& doc) override;
    QString BuildBinderTable(const CTervikDoc& doc) override;

protected:
    // The services behind this link.
    IRegisterServices& Base();

private:
    IRegisterServices m_empty;
    IRegisterServices* m_next = nullptr;
};

// Installs the link in front of the services installed now (kept for
// everything else). Installing twice changes nothing.
void InstallInFront(CChainedRegisterServices& services);
// Takes it out again, putting back what it stood in front of.
void RemoveFromFront(CChainedRegisterServices& services);
