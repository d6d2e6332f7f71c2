#include "platform/appcontext.h"

void CAppContext::Reset()
{
    m_program = ProgramId::A;
    m_settingsFolder.clear();
    // Parts may be added while others are reset (a part's constructor may ask
    // for another): walk by index.
    for (size_t i = 0; i < m_parts.size(); ++i)
        m_parts[i].second->Reset();
}

CAppContext& AppContext()
{
    static CAppContext* const context = new CAppContext;
    return *context;
}

const ProgramProfile& CurrentProfile() { return AppContext().Profile(); }
