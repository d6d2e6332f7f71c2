#pragma once
// The register's services to the documents of program A: the next
// registration number, the archived texts (read, written back, the question
// before writing), the period words and the record count of a document's
// period, the register extract's filter, and the refresh of the control dates.
// Every other register operation is passed on to the services that were
// installed before.
#include "register/archivedtext.h"
#include "document/registerchain.h"

class CRegisterFieldServices : public CChainedRegisterServices {
public:
    using CChainedRegisterServices::CChainedRegisterServices;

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

    // StoreArchivedText with its outcome: the text given (else the body of
    // the document's first view), cut to its DIV and behind the document's
    // page style rule and CR LF, into the record's Body.
    ArchivedStore StoreArchivedTextOf(CTervikDoc& doc, int recordId, const QString& text);
};

// Installs the register's field answers in front of the services installed now
// (kept for everything else). Installing twice changes nothing.
void InstallRegisterFieldServices();
// Takes them out again, putting back what they stood in front of.
void RemoveRegisterFieldServices();
