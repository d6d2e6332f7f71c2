#pragma once
// The checksum of the dictionary of word forms (word_forms.dat): the build's
// indexer (declension/data/index_word_forms.cpp) writes it into the file's head,
// and declension/wordforms.cpp checks it when it maps the file. Four lanes of
// 64-bit words mixed by multiplication, so that a file of a few megabytes is
// checked in about a millisecond; any changed, lost or added byte changes it
// (not a defence against a file made to match, only against damage).
#include <cstddef>
#include <cstdint>
#include <cstring>

struct WordFormsChecksum {
    std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                              0x27D4EB2F165667C5ull};
    std::uint64_t length = 0;

    static std::uint64_t Mix(std::uint64_t lane, std::uint64_t word)
    {
        lane ^= word * 0xC2B2AE3D27D4EB4Full;
        lane = lane << 31 | lane >> 33;
        return lane * 0x9E3779B97F4A7C15ull;
    }

    // Adds `size` bytes. A run added in pieces gives what it gives added whole
    // when every piece but the last is a multiple of 32 bytes.
    void Add(const unsigned char* data, std::size_t size)
    {
        std::size_t at = 0;
        for (; at + 32 <= size; at += 32) {
            std::uint64_t words[4];
            std::memcpy(words, data + at, 32);
            for (int k = 0; k < 4; ++k)
                lanes[k] = Mix(lanes[k], words[k]);
        }
        for (int k = 0; at < size; ++at, k = (k + 1) % 4)
            lanes[k] = Mix(lanes[k], data[at] | 0x100u);
        length += size;
    }

    std::uint64_t Value() const
    {
        std::uint64_t h = length * 0x165667B19E3779F9ull;
        for (const std::uint64_t lane : lanes)
            h = Mix(h, lane);
        return h ^ h >> 29;
    }
};

// The file's head is kWordFormsHead bytes, the checksum the last 8 of them; the
// checksum covers the head with those 8 bytes as zeros, then the rest of the file.
inline constexpr std::size_t kWordFormsHead = 48;
inline constexpr std::size_t kWordFormsChecksumAt = 40;
