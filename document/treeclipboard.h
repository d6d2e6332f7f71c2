#pragma once
// What the user last cut or copied in the tree editors, to be pasted elsewhere
// (also into another open template): one question page, one variable, one clause
// group, one clause and one whole template with its name. Each kind has its own
// slot; setting one leaves the others alone. It has nothing to do with the
// system clipboard.
//
// The getters hand out the held object itself: paste by making your own deep
// copy of it (CopyRaz, CopyPar, CopyPunFields, CopyDocumentContent); never keep
// or change the held object.
#include <QString>
#include <memory>

#include "model/shell.h"

class CTervikDoc;

class CTreeClipboard {
public:
    CTreeClipboard();
    ~CTreeClipboard();
    CTreeClipboard(const CTreeClipboard&) = delete;
    CTreeClipboard& operator=(const CTreeClipboard&) = delete;

    // Each holds a fresh deep copy of the source in place of the held record.
    void SetDialog(const CRaz& source);
    void SetVariable(const CPar& source);
    void SetClauseGroup(const CPar& source);
    void SetClause(const CPun& source);
    // Creates the held document on first use, stores the name and copies the
    // source's three trees and kind into the held document (CopyDocumentContent,
    // which reports its own failure).
    void SetTemplate(const CTervikDoc& source, const QString& name);

    // Never null.
    CRaz* GetDialog() const { return m_dialog.get(); }
    CPar* GetVariable() const { return m_variable.get(); }
    CPar* GetClauseGroup() const { return m_clauseGroup.get(); }
    CPun* GetClause() const { return m_clause.get(); }
    // Null until the first SetTemplate.
    CTervikDoc* GetTemplate() const { return m_template.get(); }

    // The name given with the held template; read directly by the library window.
    QString templateName;

private:
    std::unique_ptr<CRaz> m_dialog;
    std::unique_ptr<CPar> m_variable;
    std::unique_ptr<CPar> m_clauseGroup;
    std::unique_ptr<CPun> m_clause;
    std::unique_ptr<CTervikDoc> m_template;
};

// The clipboard of this program (a part of the application context).
extern CTreeClipboard& g_treeClipboard;
