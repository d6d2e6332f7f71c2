#pragma once
// The checksum of the dictionary of word forms (word_forms.dat): the build's
// indexer (declension/data/index_word_forms.cpp) writes it into the file's head,
// and declension/wordforms.cpp checks it when it maps a version of the file it
// has not checked before (a stamp in the user's cache names those it has): a
// file of a few megabytes is checked in a few milliseconds; a changed, lost or added byte
// and words swapped change it (not a defence against a file made to match, only
// against damage).
#include <cstddef>
#include <cstdint>
#include <cstring>

struct WordFormsChecksum {
    // Four lanes of two running sums of 64-bit words: the sum of the words and
    // the sum of those sums, so that a changed byte changes both and two words
    // swapped change the second. Additions only: the loop runs at the speed
    // memory is read.
    std::uint64_t sums[4] = {1, 2, 3, 4};
    std::uint64_t sumsOfSums[4] = {5, 6, 7, 8};
    std::uint64_t length = 0;

    // Adds `size` bytes. A run added in pieces gives what it gives added whole
    // when every piece but the last is a multiple of 32 bytes.
    void Add(const unsigned char* data, std::size_t size)
    {
        std::size_t at = 0;
        for (; at + 32 <= size; at += 32) {
            std::uint64_t words[4];
            std::memcpy(words, data + at, 32);
            for (int k = 0; k < 4; ++k) {
                sums[k] += words[k];
                sumsOfSums[k] += sums[k];
            }
        }
        for (int k = 0; at < size; ++at, k = (k + 1) % 4) {
            sums[k] += data[at] | 0x100u;
            sumsOfSums[k] += sums[k];
        }
        length += size;
    }

    std::uint64_t Value() const
    {
        std::uint64_t h = length * 0x9E3779B97F4A7C15ull;
        const auto mix = [&h](std::uint64_t part) {
            h = (h ^ part) * 0xC2B2AE3D27D4EB4Full;
            h ^= h >> 29;
        };
        for (int k = 0; k < 4; ++k) {
            mix(sums[k]);
            mix(sumsOfSums[k]);
        }
        return h;
    }
};

// The file's head is kWordFormsHead bytes, two checksums the last 16 of them: the
// first covers the file up to its lemma area (the head with those 16 bytes as
// zeros), checked when the file is mapped; the second the lemma area, checked
// when the lemmas are first asked for (the engine never asks them).
inline constexpr std::size_t kWordFormsHead = 56;
inline constexpr std::size_t kWordFormsChecksumAt = 40;
inline constexpr std::size_t kWordFormsLemmaChecksumAt = 48;
