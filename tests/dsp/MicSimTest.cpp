/*
 * Compares a microphone simulation sample for sample with the same microphones assembled by hand
 * from a highpass and two peak filters. The run helper filters a copy of the signal through the
 * object under test, while reference filters another copy through sections designed from a row of
 * the mics table. Filter state carries over between calls, so comparisons with reference use a
 * microphone that has not processed anything yet.
 */
#include "framework/MicSim.h"

#include "AllocationCounter.h"
#include "BlockSplit.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

using namespace DSPLib;
using namespace testsupport;

namespace
{
// The signal is taken by value because process works in place; the caller's copy stays intact as
// input for reference. The microphone is taken by reference, so its state lives on.
std::vector<float> run (MicSim& mic, std::vector<float> x)
{
    mic.process (x.data(), uint32_t (x.size()));
    return x;
}

struct MicRow
{
    int32_t type;
    const wchar_t* name;
    // Each triple keeps the order of the leading arguments of setHighpass or setPeak. All are
    // floats, so a swapped pair would compile and design a different filter.
    float highpass[3];
    float lowPeak[3];
    float highPeak[3];
};

// Tests also pick rows by position, mics[0] for type 1 and mics[1] for type 6, so the order
// matters.
const MicRow mics[] = {
    { 1, L"C 414B", { -0.1f, 60.0f, 0.65f }, { 6.5f, 135.0f, 0.7f }, { -1.5f, 6500.0f, 0.7f } },
    { 6, L"SM57", { -0.1f, 85.0f, 0.65f }, { 4.5f, 135.0f, 0.7f }, { 2.25f, 2500.0f, 0.7f } },
};

/** The microphone built by hand from its three sections at rate, run with double-precision state. */
std::vector<float> reference (const MicRow& mic, std::vector<float> x, float rate)
{
    FiltBiQuad sections[3];
    sections[0].setHighpass (mic.highpass[0], mic.highpass[1], mic.highpass[2], rate);
    sections[1].setPeak (mic.lowPeak[0], mic.lowPeak[1], mic.lowPeak[2], rate);
    sections[2].setPeak (mic.highPeak[0], mic.highPeak[1], mic.highPeak[2], rate);
    // Each section filters the whole buffer in place before the next one starts, which rounds the
    // signal to float between sections. The exact comparisons depend on matching that.
    for (FiltBiQuad& s : sections)
        s.processHighPrecision (x.data(), x.data(), uint32_t (x.size()));
    return x;
}
} // namespace

TEST (MicSim, PassesAudioUnchangedUntilAMicrophoneIsChosen)
{
    MicSim mic;
    EXPECT_EQ (mic.getName(), L"");
    const auto x = noise (256, 20);
    EXPECT_EQ (run (mic, x), x);
    mic.setType (0, 44100.0f);
    EXPECT_EQ (mic.getName(), L"bypass");
    EXPECT_EQ (run (mic, x), x);
}

TEST (MicSim, EachMicrophoneIsItsThreeSectionsInOrder)
{
    for (float rate : { 32000.0f, 44100.0f, 96000.0f })
    {
        for (const MicRow& row : mics)
        {
            SCOPED_TRACE (row.type);
            MicSim mic;
            mic.setType (row.type, rate);
            EXPECT_EQ (mic.getName(), row.name);
            EXPECT_EQ (mic.getType(), row.type);
            const auto x = noise (3000, 21);
            EXPECT_EQ (run (mic, x), reference (row, x, rate));
        }
    }
}

TEST (MicSim, UnknownTypeKeepsTheFiltersAndName)
{
    MicSim mic;
    mic.setType (6, 44100.0f);
    // Type 3 has no design of its own: the number is stored, but the filters and the name of type
    // 6 stay.
    mic.setType (3, 44100.0f);
    EXPECT_EQ (mic.getType(), 3);
    EXPECT_EQ (mic.getName(), L"SM57");
    const auto x = noise (1000, 22);
    EXPECT_EQ (run (mic, x), reference (mics[1], x, 44100.0f));
}

TEST (MicSim, RateChangeRedesignsTheRunningFilters)
{
    MicSim mic, kept;
    mic.setType (1, 44100.0f);
    kept.setType (6, 44100.0f);
    kept.setType (3, 44100.0f);
    // For kept, the type number says 3 while the filters came from type 6, so the redesign has to
    // start from the remembered sections and not from the number.
    mic.setSampleRate (96000.0f);
    kept.setSampleRate (96000.0f);
    const auto x = noise (2000, 23);
    EXPECT_EQ (run (mic, x), reference (mics[0], x, 96000.0f));
    EXPECT_EQ (run (kept, x), reference (mics[1], x, 96000.0f));
    EXPECT_EQ (kept.getType(), 3);
}

TEST (MicSim, StateCarriesAcrossBlocks)
{
    MicSim whole, split;
    whole.setType (6, 44100.0f);
    split.setType (6, 44100.0f);
    const auto x = noise (4000, 24);
    const auto expected = run (whole, x);
    // The lambda ignores the input pointer because process works in place on the buffer.
    EXPECT_EQ (processInBlocks (x, kOddBlockSizes, [&split] (const float*, float* buffer, uint32_t n) { split.process (buffer, n); }, true),
               expected);
}

TEST (MicSim, SelectingAMicrophoneNeverAllocates)
{
    MicSim mic;
    auto x = noise (512, 25);
    // Created after the microphone and the noise, so their own allocations are not counted.
    AllocationCounter allocations;
    // The sequence goes through two known types, the bypass and an unknown type, then returns to a
    // known one.
    for (int32_t type : { 1, 6, 0, 3, 6 })
    {
        mic.setType (type, 44100.0f);
        mic.process (x.data(), uint32_t (x.size()));
    }
    EXPECT_EQ (allocations.count(), 0);
    EXPECT_EQ (mic.getName(), L"SM57");
}
