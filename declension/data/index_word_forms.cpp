// Writes the dictionary of word forms as the programs map it, from the file kept
// in the sources (word_forms.dat as make_word_forms.js writes it, "TWF3"): the
// same reading sets, key blocks and lemmas, with an index in front of the keys
// so that a process finds a word by reading a few pages of the file and nothing
// else, and the file's size and checksum in its head. The build runs it; it
// checks the whole source and writes nothing from a damaged one.
//
//   index_word_forms SOURCE OUTPUT
//
// The file written (all numbers little-endian; declension/wordforms.cpp reads it):
//   "TWF4"
//   u32 reading-set count S, u32 block count B, u32 offset of the key area,
//   u32 size of the key area, u32 offset of the pair table, u32 offset of the
//   first keys, u32 size of the whole file, u32 offset of the lemma area,
//   u32 lemma count, u64 checksum of the file up to the lemma area (these 16
//   bytes taken as zeros), u64 checksum of the lemma area
//   (declension/wordformschecksum.h)
//   S × u32: offset of each reading set from the start of the file
//   B × u32: offset of each block of keys from the start of the key area
//   the reading sets, as in the source
//   the pair table: for each pair of first letters p = first × 34 + second
//     (a key of one letter pairs its letter with 0), 34 × 34 entries, then one
//     more: u32 the number of blocks whose first key begins with a smaller pair
//   (padding to a multiple of 8)
//   the first keys: B × u64, each block's first key packed: its first ten
//     letters, six bits a letter from the top, missing letters 0
//   the key area, as in the source
//   the lemma area, as in the source, to the end of the file
// The source's layout, the key area's, the reading sets' and the lemma area's
// are written down in make_word_forms.js.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "declension/wordformschecksum.h"

namespace {

constexpr int kBlockKeys = 32;
constexpr int kLetters = 34; // а…я 1…32, «-» 33
constexpr int kPackedLetters = 10;
constexpr uint32_t kHeader = kWordFormsHead;
constexpr uint32_t kSourceHeader = 24;
constexpr int kMaxLemmas = 8;

uint32_t ReadU32(const std::vector<uint8_t>& data, size_t at)
{
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16
        | uint32_t(data[at + 3]) << 24;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

bool Fail(const char* what)
{
    std::fprintf(stderr, "index_word_forms: %s\n", what);
    return false;
}

struct Source {
    std::vector<uint8_t> data;
    uint32_t sets = 0;
    uint32_t blocks = 0;
    uint32_t keyArea = 0;
    uint32_t lemmaArea = 0;
    uint32_t lemmas = 0;
    std::vector<uint32_t> setOffsets;
    std::vector<uint32_t> blockOffsets;
    std::vector<uint64_t> firstKeys;
    std::vector<uint32_t> blocksBeforePair;
};

// Checks the lemma area against the keys: each block's lemmas within the area and
// in the order of the blocks, each key's lemmas numbers below the lemma count in
// rising order, and each of its readings read by one of them at least.
bool CheckLemmas(const Source& source, const std::vector<std::vector<uint32_t>>& blockSets)
{
    const std::vector<uint8_t>& data = source.data;
    const size_t area = source.lemmaArea;
    const size_t size = data.size() - area;
    if (4 * uint64_t(source.blocks) > size)
        return Fail("the lemma area is cut short");
    size_t end = 4 * size_t(source.blocks);
    for (uint32_t block = 0; block < source.blocks; ++block) {
        size_t at = ReadU32(data, area + 4 * size_t(block));
        if (at != end)
            return Fail("a block's lemmas are out of order");
        size_t count = 0;
        for (size_t k = 0; k < blockSets[block].size(); ++k) {
            if (at >= size)
                return Fail("the lemmas are cut short");
            const size_t m = data[area + at++];
            if (m > kMaxLemmas || (m == 0 && k == 0))
                return Fail("a key names too many lemmas or none");
            if (m > 0) {
                if (at + 3 * m > size)
                    return Fail("the lemmas are cut short");
                uint32_t previous = 0;
                for (size_t i = 0; i < m; ++i, at += 3) {
                    const uint32_t lemma = uint32_t(data[area + at]) | uint32_t(data[area + at + 1]) << 8
                        | uint32_t(data[area + at + 2]) << 16;
                    if (lemma >= source.lemmas || (i > 0 && lemma <= previous))
                        return Fail("a key names a lemma the file has not");
                    previous = lemma;
                }
                count = m;
            }
            if (count > 1) {
                const size_t readings = data[source.setOffsets[blockSets[block][k]]];
                if (at + readings > size)
                    return Fail("the lemmas are cut short");
                for (size_t r = 0; r < readings; ++r, ++at) {
                    const unsigned mask = data[area + at];
                    if (mask == 0 || mask >> count != 0)
                        return Fail("a reading is read by no lemma of its key");
                }
            }
        }
        end = at;
    }
    if (end != size)
        return Fail("the lemma area holds more than its keys' lemmas");
    return true;
}

// Reads and checks the whole source: every set and every key within the file,
// every key's set a set of the file, the keys in the order of their letters, and
// every key's lemmas.
bool ReadSource(const char* path, Source& source)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return Fail("the source cannot be opened");
    uint8_t buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        source.data.insert(source.data.end(), buffer, buffer + got);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError)
        return Fail("the source cannot be read");
    const std::vector<uint8_t>& data = source.data;
    if (data.size() < kSourceHeader || std::memcmp(data.data(), "TWF3", 4) != 0
        || data.size() >= (uint64_t(1) << 32) - (uint64_t(1) << 20))
        return Fail("the source is no dictionary of word forms");
    source.sets = ReadU32(data, 4);
    source.blocks = ReadU32(data, 8);
    source.keyArea = ReadU32(data, 12);
    source.lemmaArea = ReadU32(data, 16);
    source.lemmas = ReadU32(data, 20);
    const uint64_t tables = kSourceHeader + 4 * (uint64_t(source.sets) + source.blocks);
    if (tables > source.keyArea || source.keyArea > source.lemmaArea || source.lemmaArea > data.size()
        || source.blocks == 0 || source.lemmas >= (uint32_t(1) << 24))
        return Fail("the source's tables lie outside it");
    for (uint32_t set = 0; set < source.sets; ++set) {
        const uint32_t offset = ReadU32(data, kSourceHeader + 4 * size_t(set));
        if (offset < tables || offset >= source.keyArea || offset + 1 + 2 * uint64_t(data[offset]) > source.keyArea)
            return Fail("a reading set lies outside the sets");
        source.setOffsets.push_back(offset);
    }
    const size_t keysSize = source.lemmaArea - source.keyArea;
    std::vector<std::vector<uint32_t>> blockSets(source.blocks);
    const uint8_t* keys = data.data() + source.keyArea;
    std::vector<uint8_t> previous;
    source.blocksBeforePair.assign(kLetters * kLetters + 1, 0);
    int previousPair = 0;
    for (uint32_t block = 0; block < source.blocks; ++block) {
        const uint32_t offset = ReadU32(data, kSourceHeader + 4 * (size_t(source.sets) + block));
        if (offset >= keysSize)
            return Fail("a block lies outside the key area");
        source.blockOffsets.push_back(offset);
        const size_t end = block + 1 < source.blocks
            ? ReadU32(data, kSourceHeader + 4 * (size_t(source.sets) + block + 1))
            : keysSize;
        if (end <= offset || end > keysSize)
            return Fail("the blocks are out of order");
        size_t at = offset;
        std::vector<uint8_t> letters;
        for (int i = 0; i < kBlockKeys && at < end; ++i) {
            const size_t shared = keys[at++];
            if (shared > letters.size() || (i == 0 && shared != 0))
                return Fail("a key shares letters it has not");
            letters.resize(shared);
            while (at < end && keys[at] < 0x40)
                letters.push_back(keys[at++]);
            if (at >= end || letters.empty() || letters.size() > 255)
                return Fail("a key is cut short");
            for (const uint8_t letter : letters)
                if (letter == 0 || letter >= kLetters)
                    return Fail("a key holds a letter outside the alphabet");
            uint32_t set = 0;
            if (keys[at] >= 0x80) {
                set = keys[at++] - 0x80u;
            } else {
                if (at + 1 >= end)
                    return Fail("a key's set is cut short");
                set = uint32_t(keys[at] - 0x40) << 8 | keys[at + 1];
                at += 2;
            }
            if (set >= source.sets)
                return Fail("a key names a set the file has not");
            blockSets[block].push_back(set);
            if (!previous.empty() && !(previous < letters)) // a byte a letter: the order of the letters
                return Fail("the keys are out of the order of their letters");
            previous = letters;
            if (i == 0) {
                uint64_t packed = 0;
                for (int k = 0; k < kPackedLetters; ++k)
                    packed = packed << 6 | (size_t(k) < letters.size() ? letters[size_t(k)] : 0);
                source.firstKeys.push_back(packed);
                const int pair = int(letters[0]) * kLetters + (letters.size() > 1 ? int(letters[1]) : 0);
                for (int p = previousPair + 1; p <= pair; ++p)
                    source.blocksBeforePair[size_t(p)] = block;
                previousPair = pair;
            }
        }
        if (at != end)
            return Fail("a block holds more keys than a block may");
    }
    for (int p = previousPair + 1; p <= kLetters * kLetters; ++p)
        source.blocksBeforePair[size_t(p)] = source.blocks;
    return CheckLemmas(source, blockSets);
}

std::vector<uint8_t> Indexed(const Source& source)
{
    const std::vector<uint8_t>& data = source.data;
    const uint32_t sourceTables = kSourceHeader + 4 * (source.sets + source.blocks);
    const uint32_t setsSize = source.keyArea - sourceTables;
    const uint32_t keysSize = source.lemmaArea - source.keyArea;
    const uint32_t lemmasSize = uint32_t(data.size()) - source.lemmaArea;
    const uint32_t tables = kHeader + 4 * (source.sets + source.blocks);
    const uint32_t pairTable = tables + setsSize;
    const uint32_t firstKeys = (pairTable + 4 * (kLetters * kLetters + 1) + 7) / 8 * 8;
    const uint32_t keyArea = firstKeys + 8 * source.blocks;
    const uint32_t lemmaArea = keyArea + keysSize;
    const uint32_t size = lemmaArea + lemmasSize;

    std::vector<uint8_t> out;
    out.reserve(size);
    out.insert(out.end(), {'T', 'W', 'F', '4'});
    for (const uint32_t value :
         {source.sets, source.blocks, keyArea, keysSize, pairTable, firstKeys, size, lemmaArea, source.lemmas})
        PutU32(out, value);
    out.resize(kHeader, 0); // the checksums, written last
    for (const uint32_t offset : source.setOffsets)
        PutU32(out, offset - sourceTables + tables);
    for (const uint32_t offset : source.blockOffsets)
        PutU32(out, offset);
    out.insert(out.end(), data.begin() + sourceTables, data.begin() + source.keyArea);
    for (const uint32_t before : source.blocksBeforePair)
        PutU32(out, before);
    out.resize(firstKeys, 0);
    for (const uint64_t packed : source.firstKeys) {
        PutU32(out, uint32_t(packed));
        PutU32(out, uint32_t(packed >> 32));
    }
    out.insert(out.end(), data.begin() + source.keyArea, data.end());
    WordFormsChecksum checksum;
    checksum.Add(out.data(), lemmaArea);
    WordFormsChecksum lemmaChecksum;
    lemmaChecksum.Add(out.data() + lemmaArea, lemmasSize);
    for (int i = 0; i < 8; ++i) {
        out[kWordFormsChecksumAt + size_t(i)] = uint8_t(checksum.Value() >> (8 * i));
        out[kWordFormsLemmaChecksumAt + size_t(i)] = uint8_t(lemmaChecksum.Value() >> (8 * i));
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: index_word_forms SOURCE OUTPUT\n");
        return 2;
    }
    Source source;
    if (!ReadSource(argv[1], source))
        return 1;
    const std::vector<uint8_t> out = Indexed(source);
    // Written beside the output and renamed over it: a build stopped half-way
    // leaves no half file where the programs look.
    const std::string part = std::string(argv[2]) + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "index_word_forms: %s cannot be written\n", part.c_str());
        return 1;
    }
    // Written in pieces of 64 KiB, as a copy writes: the page cache keeps a file
    // in pieces of the size it was written in, and a process that maps the file
    // and reads one page of a piece has the whole piece in its resident set (a
    // file written in one call lies in pieces of 2 MiB).
    constexpr size_t kPiece = 64 * 1024;
    bool written = true;
    for (size_t at = 0; written && at < out.size(); at += kPiece) {
        const size_t n = std::min(kPiece, out.size() - at);
        written = std::fwrite(out.data() + at, 1, n, file) == n && std::fflush(file) == 0;
    }
    if (std::fclose(file) != 0 || !written || std::rename(part.c_str(), argv[2]) != 0) {
        std::remove(part.c_str());
        std::fprintf(stderr, "index_word_forms: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
