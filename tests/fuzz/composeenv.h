#pragma once
// What the fuzz targets that compose pages set up once before their first
// input: the common set-up (fuzzenv.h), program A's data folders prepared in
// the temporary home as the program prepares them, the composer, and one page
// composed from tests/data/archive/sample.adf, so that the engine's caches
// (service databases, declension tables) are filled and an input's time limit
// measures the input alone.

namespace fuzzenv {

void PrepareComposing(int* argc, char*** argv);

} // namespace fuzzenv
