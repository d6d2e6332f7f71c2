/*
 * Picks the wizard's opening page and stores its current one, sharing a 16-bit value the caller
 * owns.
 */
#include "programb/questionpages.h"
#include "platform/commandids.h"

namespace progb {

int QuestionStartPage(int command, int storedLastPage, int pageCount)
{
    if (command != Cmd(CommandId::LastDialog))
        return 0;
    // With 5 pages a stored 7 gives 4; with none, 0.
    if (storedLastPage >= pageCount)
        return pageCount > 0 ? pageCount - 1 : 0;
    return storedLastPage < 0 ? 0 : storedLastPage;
}

void StoreQuestionPage(int command, int currentPage, uint16_t& storedLastPage)
{
    if (command == Cmd(CommandId::FirstDialog) && currentPage == 0)
        return;
    storedLastPage = uint16_t(currentPage);
}

} // namespace progb
