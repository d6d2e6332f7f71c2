#pragma once
// What every fuzz target sets up once before its first input: a private home
// and XDG folders in a new temporary folder (as the tests have), that folder as
// the working folder, a Qt application object, and messages that go nowhere.
// Nothing a target does with an input reaches the real user's folders.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace fuzzenv {

void Prepare(int* argc, char*** argv);

// The input as bytes (not copied: valid while the input is).
QByteArray Bytes(const uint8_t* data, size_t size);

// A broken promise of the code under test: says which on standard error and
// aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what);

} // namespace fuzzenv
