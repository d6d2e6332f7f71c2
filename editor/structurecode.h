#pragma once
// The code that names one item of the template structure tree: a part (a
// section of the body tree), a group header or a clause of the clause section.
// Its high and low 16 bits are indices; 777 in a half means "no index here":
//   part i            (i << 16) | 777
//   group header g    (777 << 16) | g
//   clause c of g     (c << 16) | g
// Group and clause indices always count inside the clause section. An index of
// 777 or more cannot be told from the marker, so the editor never creates one
// (see CStructureModel).
#include <cstdint>

using StructureItemCode = uint32_t;

namespace StructureCode {

constexpr int kNoIndex = 777;
// Given to the editor's Init, opens the text view of part 0 (whose own code,
// 777, means "structure view, no current item" there). Never labels an item.
constexpr StructureItemCode kTextOfPartZero = 0x03090309;

constexpr int High(StructureItemCode code) { return int(code >> 16); }
constexpr int Low(StructureItemCode code) { return int(code & 0xFFFF); }

constexpr bool IsPart(StructureItemCode code) { return Low(code) == kNoIndex; }
constexpr bool IsGroup(StructureItemCode code) { return High(code) == kNoIndex && Low(code) != kNoIndex; }
constexpr bool IsClause(StructureItemCode code) { return High(code) != kNoIndex && Low(code) != kNoIndex; }

constexpr StructureItemCode Part(int section) { return (StructureItemCode(uint16_t(section)) << 16) | kNoIndex; }
constexpr StructureItemCode Group(int group) { return (StructureItemCode(kNoIndex) << 16) | uint16_t(group); }
constexpr StructureItemCode Clause(int group, int clause)
{
    return (StructureItemCode(uint16_t(clause)) << 16) | uint16_t(group);
}

// An index that a code can carry without being taken for the marker.
constexpr bool IndexFits(int index) { return index >= 0 && index < kNoIndex; }

} // namespace StructureCode
