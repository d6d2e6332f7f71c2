#pragma once
// Where program B's question wizard starts and which page it remembers: the
// first dialog (807) starts on page 0 and remembers a page only when it is not
// 0; the last dialog (808) starts on the stored page (the last page when the
// stored one is not below the count) and remembers every page it stands on.
#include <cstdint>

namespace progb {

int QuestionStartPage(int command, int storedLastPage, int pageCount);
void StoreQuestionPage(int command, int currentPage, uint16_t& storedLastPage);

} // namespace progb
