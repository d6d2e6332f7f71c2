#include "programb/ribbontables.h"

namespace progb {

// Placeholder until the ribbon's tables are written.
const QList<RibbonControl>& RibbonControls()
{
    static const QList<RibbonControl> controls;
    return controls;
}

} // namespace progb
