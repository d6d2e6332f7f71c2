#pragma once
// What every fuzz target sets up once before its first input: a private home
// and XDG folders in a new temporary folder (as the tests have), that folder as
// the working folder, a Qt application object, and messages that go nowhere.
// Nothing a target does with an input reaches the real user's folders.
namespace fuzzenv {

void Prepare(int* argc, char*** argv);

} // namespace fuzzenv
