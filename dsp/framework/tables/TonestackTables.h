#pragma once

// The tone-stack lattices, one list of types per table rate. The per-rate sources are generated
// by tools/tonestack/generate.py; this header is written by hand.

namespace DSPLib::TonestackTables
{
inline constexpr int kNumTypes = 14;
inline constexpr int kCellsPerLattice = 125;
inline constexpr int kValuesPerCell = 5;
inline constexpr int kLatticeSize = kCellsPerLattice * kValuesPerCell;

/** One type at one rate; name and lattice are null where the rate has no lattice for the type. */
struct Entry
{
    const char* name;
    const float* lattice;
};

extern const Entry kTypes22050[kNumTypes];
extern const Entry kTypes32000[kNumTypes];
extern const Entry kTypes44100[kNumTypes];
extern const Entry kTypes48000[kNumTypes];
extern const Entry kTypes88200[kNumTypes];
extern const Entry kTypes96000[kNumTypes];
} // namespace DSPLib::TonestackTables
