/*
 * Fills the clipboard's slots with deep copies. Four slots start with empty records and get a new
 * object on each set, so a pointer taken from their getters earlier is dangling afterwards. The
 * template slot starts null and keeps one document.
 */
#include "document/treeclipboard.h"

#include "platform/appcontext.h"
#include "document/tervikdoc.h"

CTreeClipboard& g_treeClipboard = AppContext().Part<CTreeClipboard>();

CTreeClipboard::CTreeClipboard()
    : m_dialog(std::make_unique<CRaz>()),
      m_variable(std::make_unique<CPar>()),
      m_clauseGroup(std::make_unique<CPar>()),
      m_clause(std::make_unique<CPun>())
{
}

// Defined here because the header only declares CTervikDoc, and deleting the held document needs
// the full type.
CTreeClipboard::~CTreeClipboard() = default;

// The copy is made before the held record is dropped, so that setting a slot
// from its own held record is safe.
void CTreeClipboard::SetDialog(const CRaz& source)
{
    auto copy = std::make_unique<CRaz>();
    CopyRaz(*copy, source);
    m_dialog = std::move(copy);
}

void CTreeClipboard::SetVariable(const CPar& source)
{
    auto copy = std::make_unique<CPar>();
    CopyPar(*copy, source);
    m_variable = std::move(copy);
}

void CTreeClipboard::SetClauseGroup(const CPar& source)
{
    auto copy = std::make_unique<CPar>();
    CopyPar(*copy, source);
    m_clauseGroup = std::move(copy);
}

void CTreeClipboard::SetClause(const CPun& source)
{
    auto copy = std::make_unique<CPun>();
    CopyPunFields(*copy, source);
    m_clause = std::move(copy);
}

void CTreeClipboard::SetTemplate(const CTervikDoc& source, const QString& name)
{
    // Later calls refill the same document, so a pointer from GetTemplate stays valid but its
    // content changes.
    if (!m_template)
        m_template = std::make_unique<CTervikDoc>();
    templateName = name;
    CopyDocumentContent(*m_template, source);
}
