/*
 * Checks a combiner that folds one impulse response into another, and a mono cabinet block that
 * plays a loadable FIR, against double-precision reference convolutions, the plain cabinet block
 * and analytic filter gains. The combiner is driven through its data calls: load by byte count,
 * choose a code or mode, call process to compute, then read the result back. The cabinet block is
 * built flat and settled on silence, so that a test moves only the settings it names. Two fixtures
 * hold the state, and both groups share the comparison helpers, whose tolerance is absolute or
 * relative depending on the type of the expected data.
 */
#include "AllocationCounter.h"
#include "BiQuadResponse.h"
#include "FirReference.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/CombineFIR.h"
#include "effects/designer/zuntCab.h"
#include "effects/designer/zuntCabAMCombine.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxRegistry.h"
#include "framework/KnobTaper.h"
#include "framework/tables/CabSimTables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>

using namespace DSPLib;
using AM = zuntCabAMCombine;

namespace
{
// The cabinet block, the test sines and the reference filters must agree on this rate, or the
// frequency comparisons lose their meaning.
constexpr float kRate = 32000.0f;
constexpr int kBlock = 64;

std::vector<float> firstSamples (const std::vector<float>& x, size_t n) { return { x.begin(), x.begin() + long (n) }; }

/** Sizes at every data call are bytes. */
int32_t bytes (const std::vector<float>& x) { return int32_t (x.size() * sizeof (float)); }

/** The first n samples of the full linear convolution, in double. */
std::vector<double> truncatedConvolution (const std::vector<float>& a, const std::vector<float>& b, size_t n)
{
    // The full convolution has a + b - 1 samples. A 2048-sample curve through 471 taps gives 2518,
    // and the resize keeps the first 2048; the tail is dropped, as the combiner does.
    auto full = testsupport::convolveReference (a, b);
    full.resize (n, 0.0);
    return full;
}

// The tolerance here is absolute, in sample units. The type of expected picks the overload: a
// double reference lands here, a float one in the relative version below, where the same third
// argument means something else. A failed ASSERT leaves only this helper, and the calling test
// goes on.
void expectClose (const std::vector<float>& actual, const std::vector<double>& expected, double tolerance)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], tolerance) << "sample " << i;
}

void expectClose (const std::vector<float>& actual, const std::vector<float>& expected, double relative = 1e-4)
{
    ASSERT_EQ (actual.size(), expected.size());
    // The tolerance is a share of the expected peak. The floor of 1e-6 keeps it above zero for a
    // silent expectation: with the default 1e-4 it is then 1e-10.
    const double tolerance = relative * std::max (testsupport::peak (expected), 1e-6);
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], tolerance) << "sample " << i;
}

/** The 471 taps of code 0.001's cabinet record: CabSim entry 33 as stored for 44100 Hz. */
std::vector<float> recordOfCode0001()
{
    // The record is taken at its stored 44100 Hz whatever rate is set, because the combiner works
    // on the taps as numbers and does not resample them.
    const auto& entry = CabSimTables::kEntries44100[33];
    return { entry.samples, entry.samples + CombineFIR::kCabinetTaps };
}

class CombineFir : public ::testing::Test
{
protected:
    // The combiner reports its size in bytes, so a new one with 2048 bytes gives a vector of 512
    // floats. The size must be asked for again after each computation, since the result's length
    // follows the loaded responses.
    std::vector<float> result()
    {
        std::vector<float> out (size_t (combiner.loadedDataSize (0)) / sizeof (float));
        EXPECT_TRUE (combiner.readLoadedData (0, out.data(), bytes (out)));
        return out;
    }

    bool load (int32_t id, const std::vector<float>& x) { return combiner.loadData (id, x.data(), bytes (x)); }

    // The convolution is triggered by process itself and needs no audio: a block of zero channels,
    // zero samples and null pointers is enough. Loads and parameter writes show in the result only
    // after this call.
    void compute()
    {
        ProcessBlock ignored { 0, 0, nullptr, nullptr, nullptr };
        combiner.process (ignored);
    }

    // The test framework builds a new fixture for each test, so every test starts with an
    // untouched combiner. The curve comes from a fixed seed and is the same 2048 floats (8192
    // bytes) everywhere.
    CombineFIR combiner;
    const std::vector<float> curve = testsupport::noise (2048, 41);
};
} // namespace

// The size changes from 512 to 2048 floats here: the initial result has its own length, and the
// first computation replaces it with one as long as the default first response.
TEST_F (CombineFir, NewCombinerHoldsZerosAndPassesTheFirstResponse)
{
    EXPECT_EQ (combiner.getNumParameters(), 0);
    EXPECT_EQ (combiner.loadedDataSize (0), 512 * 4);
    EXPECT_EQ (result(), std::vector<float> (512, 0.0f));
    compute(); // mode 0, no cabinet selected: the first response, 2048 zeros
    EXPECT_EQ (result(), std::vector<float> (2048, 0.0f));
}

// The three steps run on one combiner on purpose. The curve is loaded once and must survive each
// computation, and the last step depends on the record picked in the first.
TEST_F (CombineFir, CabinetCodeConvolvesWithItsRecordOrPassesThrough)
{
    const double tolerance = 1e-5 * testsupport::firErrorScale (curve, recordOfCode0001());
    {
        SCOPED_TRACE ("0.001: the curve through the cabinet, cut to the curve's length");
        ASSERT_TRUE (load (CombineFIR::kFirstResponse, curve));
        combiner.setParameter (CombineFIR::kCabinetCode, 0.001f);
        compute();
        expectClose (result(), truncatedConvolution (curve, recordOfCode0001(), curve.size()), tolerance);
    }
    {
        SCOPED_TRACE ("0.015: a filter-chain cabinet has no record");
        combiner.setParameter (CombineFIR::kCabinetCode, 0.015f);
        compute();
        // Compared exactly, because without a record the curve is copied and no arithmetic touches
        // it.
        EXPECT_EQ (result(), curve);
    }
    {
        SCOPED_TRACE ("0: back to the cabinet, whose record stayed selected");
        combiner.setParameter (CombineFIR::kCabinetCode, 0.0f);
        compute();
        expectClose (result(), truncatedConvolution (curve, recordOfCode0001(), curve.size()), tolerance);
    }
}

TEST_F (CombineFir, RecordsAreTheCabinetBlocksResponses)
{
    // Every response code's taps are the first 471 samples of the entry the cabinet block plays.
    for (int n : { 1, 5, 14, 21, 29 })
    {
        SCOPED_TRACE (n);
        // The product is formed in double and rounded to float once, so n = 5 gives the code a
        // caller would write as 0.005f.
        const float code = float (n * 0.001);
        combiner.setParameter (CombineFIR::kCabinetCode, code);
        const auto& entry = CabSimTables::kEntries44100[CabinetChoice::forCode (code).index];
        // This has to hold before the comparison below, which would otherwise read past the end of
        // a shorter entry.
        ASSERT_GE (entry.length, CombineFIR::kCabinetTaps);
        const float* taps = combiner.getCabinetTaps();
        ASSERT_NE (taps, nullptr);
        EXPECT_TRUE (std::equal (taps, taps + CombineFIR::kCabinetTaps, entry.samples));
    }
}

TEST_F (CombineFir, FilterChainCodeKeepsTheRecordAndUnknownCodeChangesNothing)
{
    combiner.setParameter (CombineFIR::kCabinetCode, 0.002f);
    // A copy is taken rather than the pointer, so that a later code that overwrote the taps in
    // place would still be noticed.
    const std::vector<float> record (combiner.getCabinetTaps(), combiner.getCabinetTaps() + CombineFIR::kCabinetTaps);
    combiner.setParameter (CombineFIR::kCabinetCode, 0.017f);
    EXPECT_FALSE (combiner.usesCabinet());
    combiner.setParameter (CombineFIR::kCabinetCode, 0.03f);
    // An unknown code leaves the cabinet off after a filter-chain code; it neither selects a
    // record nor switches the previous one back on. Only code 0 does that.
    EXPECT_FALSE (combiner.usesCabinet());
    combiner.setParameter (CombineFIR::kCabinetCode, 0.0f);
    EXPECT_TRUE (combiner.usesCabinet());
    EXPECT_TRUE (std::equal (record.begin(), record.end(), combiner.getCabinetTaps()));
    EXPECT_EQ (combiner.getParameter (CombineFIR::kCabinetCode), 0.0f); // values are not stored
}

// The lengths lie below, at and above the curve's 2048, so each response gets to be the longer
// one. The result takes the longer length: 300 gives 2048 samples cut from 2347, and 4000 gives
// 4000 cut from 6047.
TEST_F (CombineFir, ModeOneFoldsTheShorterResponseIntoTheLongerOne)
{
    combiner.setParameter (CombineFIR::kMode, 1.0f);
    EXPECT_EQ (combiner.getMode(), 1);
    for (int length : { 300, 2048, 4000 })
    {
        SCOPED_TRACE (length);
        const auto response = testsupport::noise (length, uint32_t (length));
        ASSERT_TRUE (load (CombineFIR::kFirstResponse, curve));
        ASSERT_TRUE (load (CombineFIR::kSecondResponse, response));
        compute();
        const size_t longer = std::max (curve.size(), response.size());
        ASSERT_EQ (combiner.loadedDataSize (0), int32_t (longer * sizeof (float)));
        const double tolerance = 1e-5 * testsupport::firErrorScale (curve, response);
        expectClose (result(), truncatedConvolution (curve, response, longer), tolerance);

        // A caller may ask for less than is held. With the 4000-sample result this reads the first
        // 2048 floats, and the fill value of -7 would show any that were not written.
        std::vector<float> head (2048, -7.0f);
        ASSERT_TRUE (combiner.readLoadedData (0, head.data(), bytes (head)));
        EXPECT_EQ (head, firstSamples (result(), 2048));
    }
}

// Equality is exact: if the convolver kept its history from the previous run, the second result
// would start with the tail of the first.
TEST_F (CombineFir, EveryComputationStartsFromSilence)
{
    ASSERT_TRUE (load (CombineFIR::kFirstResponse, curve));
    combiner.setParameter (CombineFIR::kCabinetCode, 0.001f);
    compute();
    const auto once = result();
    compute();
    EXPECT_EQ (result(), once);

    CombineFIR fresh;
    // The bundled call counts floats, while loadData and readLoadedData count bytes. Passing a
    // byte count here would claim four times the data that exists.
    ASSERT_TRUE (fresh.setCabinetAndConvolve (0.001f, curve.data(), int32_t (curve.size())));
    std::vector<float> out (curve.size());
    ASSERT_TRUE (fresh.readLoadedData (0, out.data(), bytes (out)));
    EXPECT_EQ (out, once);
}

TEST_F (CombineFir, BundledCallsEqualTheSteps)
{
    const auto response = testsupport::noise (300, 7);
    // The arguments put the response before the curve, yet the curve belongs to id 0 and the
    // response to id 1, as the separate steps below show. Both lengths are in floats.
    ASSERT_TRUE (combiner.setResponsesAndConvolve (response.data(), 300, curve.data(), 2048));
    const auto bundled = result();

    CombineFIR steps;
    steps.loadData (0, curve.data(), bytes (curve));
    steps.loadData (1, response.data(), bytes (response));
    steps.setParameter (CombineFIR::kMode, 1.0f);
    ProcessBlock ignored { 0, 0, nullptr, nullptr, nullptr };
    steps.process (ignored);
    std::vector<float> out (2048);
    ASSERT_TRUE (steps.readLoadedData (0, out.data(), bytes (out)));
    EXPECT_EQ (out, bundled);
}

TEST_F (CombineFir, ReadOutNeverWritesPastTheCallersCount)
{
    compute(); // 2048 zeros
    // Two floats more than the result holds, so that a write past its end would change a marker
    // inside this buffer. The refused calls must leave all 2050 markers alone, which rules out a
    // partial copy before the refusal.
    std::vector<float> out (2050, -1.0f);
    EXPECT_FALSE (combiner.readLoadedData (0, out.data(), 2049 * 4));
    // One byte more than the 8192 held is refused too; the size is not rounded down to whole
    // floats.
    EXPECT_FALSE (combiner.readLoadedData (0, out.data(), 2048 * 4 + 1));
    EXPECT_FALSE (combiner.readLoadedData (0, out.data(), -1));
    EXPECT_FALSE (combiner.readLoadedData (0, nullptr, 16));
    EXPECT_EQ (out, std::vector<float> (2050, -1.0f));
    ASSERT_TRUE (combiner.readLoadedData (5, out.data(), 100 * 4)); // any id
    EXPECT_EQ (out[99], 0.0f);
    EXPECT_EQ (out[100], -1.0f);
}

// An id outside 0 and 1 is accepted without effect, so its true return does not mean that data was
// kept. The refused loads that follow must also leave the first response at its 2048 zeros.
TEST_F (CombineFir, LoadStoresOnlyIdsZeroAndOne)
{
    EXPECT_TRUE (combiner.loadData (2, curve.data(), bytes (curve))); // accepted, nothing stored
    compute();
    EXPECT_EQ (result(), std::vector<float> (2048, 0.0f));
    EXPECT_FALSE (combiner.loadData (0, nullptr, 12));
    EXPECT_FALSE (combiner.loadData (0, curve.data(), -4));
    compute();
    EXPECT_EQ (combiner.loadedDataSize (0), 2048 * 4);
}

TEST_F (CombineFir, ConversionThroughTheRegistryReadsTwoThousandFloats)
{
    // The hardware preset conversion: a fresh instance, the curve as id 0, the cabinet code,
    // process, then 2048 floats.
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx ("zunt.combineFIR"));
    ASSERT_NE (fx, nullptr);
    // Raw ids, indices and byte counts are used as a caller holding just the interface would: 8192
    // bytes are 2048 floats, and parameter 0 is the cabinet code.
    ASSERT_TRUE (fx->loadData (0, curve.data(), 8192));
    fx->setParameter (0, 0.001f);
    ProcessBlock ignored { 0, 0, nullptr, nullptr, nullptr };
    fx->process (ignored);
    ASSERT_EQ (fx->loadedDataSize (0), 8192);
    std::vector<float> out (2048);
    ASSERT_TRUE (fx->readLoadedData (0, out.data(), 8192));
    const double tolerance = 1e-5 * testsupport::firErrorScale (curve, recordOfCode0001());
    expectClose (out, truncatedConvolution (curve, recordOfCode0001(), 2048), tolerance);
}

TEST_F (CombineFir, SizesAreBytesAtEveryDataCall)
{
    // The engine passes byte counts: 64 bytes are 16 floats, loaded from and read back into heap
    // blocks of exactly that size, so the address sanitizer catches a class that counts floats.
    const auto samples = testsupport::noise (16, 43);
    auto block = std::make_unique<float[]> (16);
    std::copy (samples.begin(), samples.end(), block.get());
    ASSERT_TRUE (combiner.loadData (CombineFIR::kFirstResponse, block.get(), 64));
    compute(); // mode 0 without a cabinet: the first response as it is
    ASSERT_EQ (combiner.loadedDataSize (0), 64);
    auto back = std::make_unique<float[]> (16);
    ASSERT_TRUE (combiner.readLoadedData (0, back.get(), 64));
    EXPECT_TRUE (std::equal (samples.begin(), samples.end(), back.get()));
    // 68 bytes would be a 17th float, one more than either the result or this heap block holds.
    EXPECT_FALSE (combiner.readLoadedData (0, back.get(), 68));
}

TEST_F (CombineFir, ProcessPassesItsBlockComputesAndAllocatesNothing)
{
    const auto response = testsupport::noise (300, 44);
    ASSERT_TRUE (load (CombineFIR::kFirstResponse, curve));
    ASSERT_TRUE (load (CombineFIR::kSecondResponse, response));
    const auto x = testsupport::noise (256, 45);
    std::vector<float> out (x.size(), 0.0f);
    float* in[1] = { const_cast<float*> (x.data()) };
    float* outs[1] = { out.data() };

    struct Case
    {
        const char* label;
        float code, mode;
        std::vector<double> expected;
    };
    // The expected results are computed here, ahead of the loop, because building vectors
    // allocates and must not fall inside the counted stretch. All cases run on one combiner, so
    // each writes both code and mode and inherits nothing from the case before.
    const Case cases[] = {
        { "mode 1: the curve folded with the response", 0.0f, 1.0f, truncatedConvolution (curve, response, curve.size()) },
        { "mode 0, code 0.001: the curve through the cabinet", 0.001f, 0.0f,
          truncatedConvolution (curve, recordOfCode0001(), curve.size()) },
        { "mode 0, code 0.015: no record", 0.015f, 0.0f, std::vector<double> (curve.begin(), curve.end()) },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Counting starts after the trace message, which may allocate itself, and the count is
        // read before result() builds its vector. The stretch covers the two parameter writes and
        // the computation.
        testsupport::AllocationCounter allocations;
        combiner.setParameter (CombineFIR::kCabinetCode, c.code);
        combiner.setParameter (CombineFIR::kMode, c.mode);
        ProcessBlock block { 1, int32_t (x.size()), in, outs, in };
        combiner.process (block);
        EXPECT_EQ (allocations.count(), 0);
        EXPECT_EQ (out, x);
        // The larger of the two scales is used, so that one tolerance serves whichever pair of
        // responses a case convolves.
        const double scale = std::max (testsupport::firErrorScale (curve, response),
                                       testsupport::firErrorScale (curve, recordOfCode0001()));
        expectClose (result(), c.expected, 1e-5 * scale);
    }
}

// Data is checked before the id is looked at: id 2, which accepts a valid block and drops it, must
// refuse these as well. The 6-byte case is one and a half floats, and 3.0e38 is finite but still
// refused.
TEST_F (CombineFir, BytesThatAreNoFloatBlockAreRefused)
{
    ASSERT_TRUE (load (CombineFIR::kFirstResponse, curve));
    compute();
    const auto before = result();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* label;
        std::vector<float> samples;
        int32_t size;
    };
    const Case cases[] = {
        { "not a whole float", { 0.5f, 0.25f }, 6 },
        { "NaN", { 0.5f, std::numeric_limits<float>::quiet_NaN() }, 8 },
        { "infinity", { -inf, 0.5f }, 8 },
        { "beyond any sample", { 0.5f, 3.0e38f }, 8 },
        { "a negative size", { 0.5f }, -4 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        for (int32_t id : { 0, 1, 2 }) // both responses and an id that stores nothing
            EXPECT_FALSE (combiner.loadData (id, c.samples.data(), c.size));
        // Computing again after the refusals would reveal a response that had been partly
        // overwritten before the bad value was found.
        compute();
        EXPECT_EQ (result(), before);
    }
}

namespace
{
class CabAMCombine : public ::testing::Test
{
protected:
    /** A block switched on with its settings applied (on silence). */
    static std::unique_ptr<AM> make (std::initializer_list<std::pair<int32_t, float>> settings)
    {
        // Settings are written before the switch-on, so the settling run on silence already uses
        // them and the first measured sample is not caught in a transition.
        auto fx = std::make_unique<AM>();
        for (const auto& [index, value] : settings)
            fx->setParameter (index, value);
        testsupport::powerOnAndSettle (*fx, 1);
        return fx;
    }

    /** Settings that leave the EQ and the final stage flat (bands and final level at 0 dB), with
        the cabinet block's default level (0 dB). */
    static std::initializer_list<std::pair<int32_t, float>> flat()
    {
        // The list is static because an initializer_list only refers to its array. Returning a
        // local or temporary one would leave the caller reading an array that no longer exists.
        static const std::initializer_list<std::pair<int32_t, float>> settings { { AM::kLevel, 0.5f },
                                                                                 { AM::kLowBand, 0.5f },
                                                                                 { AM::kMidBand, 0.5f },
                                                                                 { AM::kHighBand, 0.5f },
                                                                                 { AM::kFinalLevel, 0.5f } };
        return settings;
    }

    // The flat settings settle first; the extra ones are then written to the running block and
    // settled in turn. An index in both lists, such as kMidBand, ends at the value given here.
    static std::unique_ptr<AM> makeFlat (std::initializer_list<std::pair<int32_t, float>> more)
    {
        auto fx = make (flat());
        for (const auto& [index, value] : more)
            fx->setParameter (index, value);
        testsupport::powerOnAndSettle (*fx, 1);
        return fx;
    }

    static bool load (IFxCommon& fx, const std::vector<float>& fir)
    {
        return fx.loadData (0, fir.data(), int32_t (fir.size() * sizeof (float)));
    }

    static std::vector<float> run (IFxCommon& fx, const std::vector<float>& x)
    {
        return testsupport::processMono (fx, x, kBlock);
    }

    /** The cabinet block's output for the same settings of parameters 0 to 5. */
    static std::vector<float> cabBlock (float code, const std::vector<float>& x)
    {
        zuntCab cab;
        cab.setParameter (zuntCab::kCabinet, code);
        testsupport::powerOnAndSettle (cab, 1);
        testsupport::powerOnAndSettle (cab, 1); // the same number of blocks as makeFlat
        return run (cab, x);
    }

    // Built with the fixture, so the rate is in place before a test body creates its first block.
    testsupport::SampleRateScope rate { kRate };
    const std::vector<float> noise = testsupport::noise (6000, 31);
};

std::vector<float> scaled (std::vector<float> x, float gain)
{
    for (auto& v : x)
        v *= gain;
    return x;
}
} // namespace

TEST_F (CabAMCombine, NewBlockHasItsDefaultsAndAUnitImpulse)
{
    AM fx;
    // The position in this table is the parameter index. Index 2 is 0.4 and is displayed as 4.0,
    // ten times the stored value.
    const float defaults[] = { 0, 0, 0.4f, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0 };
    ASSERT_EQ (fx.getNumParameters(), 19);
    for (int32_t i = 0; i < 19; ++i)
        EXPECT_EQ (fx.getParameter (i), defaults[i]) << i;
    EXPECT_EQ (fx.getParameterText (2), L"4.0");
    ASSERT_EQ (fx.loadedDataSize (0), 512 * 4);
    std::vector<float> fir (512, -1.0f);
    ASSERT_TRUE (fx.readLoadedData (0, fir.data(), 512 * 4));
    // A unit impulse leaves a convolved signal as it is, which is why the tests that load no FIR
    // can compare directly with the cabinet block or the dry input.
    EXPECT_EQ (fir, testsupport::impulse (512));
}

// No FIR is loaded, so the final convolution has no effect and only the voicing is compared.
TEST_F (CabAMCombine, CabinetPathIsTheCabinetBlockWithoutItsConvolution)
{
    for (float code : { 0.001f, 0.0f, 0.016f, 0.020f })
    {
        SCOPED_TRACE (code);
        const auto out = run (*makeFlat ({ { AM::kCabinet, code } }), noise);
        // A response code feeds the input straight to the microphone and scales by 0.2; the
        // filter chains are the cabinet block's.
        const bool response = CabinetChoice::forCode (code).kind == CabinetChoice::Kind::response;
        const auto expected = response ? scaled (cabBlock (0.0f, noise), 0.2f) : cabBlock (code, noise);
        expectClose (out, expected);
    }
}

TEST_F (CabAMCombine, CodesBetweenTwoBlocksActInCallOrder)
{
    // 0.017 then 0.5 at one block boundary: chain 3 runs; 0.001 then 0.5: the scale 0.2 stays.
    for (float first : { 0.017f, 0.001f })
    {
        SCOPED_TRACE (first);
        const auto once = run (*makeFlat ({ { AM::kCabinet, first } }), noise);
        // Both codes are written before the second settling run, so they wait for the same block
        // boundary. The unknown 0.5 must not undo the code before it.
        EXPECT_EQ (run (*makeFlat ({ { AM::kCabinet, first }, { AM::kCabinet, 0.5f } }), noise), once);
        // Without this check the equality above would also hold if the first code had no effect at
        // all.
        EXPECT_NE (once, run (*makeFlat ({}), noise));
    }
}

TEST_F (CabAMCombine, ResultDoesNotDependOnTheBlockLength)
{
    // The voicing's glides step on a fixed grid of 64 samples that counts on through the response
    // path, so any split of the stream gives the same samples, glides and a path change included.
    const auto fir = testsupport::noise (300, 32, 0.2f);
    auto a = makeFlat ({ { AM::kCabinet, 0.016f } });
    auto b = makeFlat ({ { AM::kCabinet, 0.016f } });
    for (AM* fx : { a.get(), b.get() })
    {
        ASSERT_TRUE (load (*fx, fir));
        // These writes come after the settling, so the glides are still moving when the compared
        // audio starts; settled blocks would not show a dependence on the split.
        for (const auto& [index, value] : { std::pair { AM::kLevel, 1.0f }, std::pair { AM::kPositionX, 0.5f },
                                            std::pair { AM::kBlend, 0.6f } })
            fx->setParameter (index, value);
    }
    const auto x = testsupport::noise (9000, 33);
    // The path is switched at samples 3000 and 5000 in both runs, because each segment is rendered
    // by its own call. Within the segments the splits differ: 37 does not divide the 64-sample
    // grid, so glide steps fall inside blocks.
    const auto head = [&] (AM& fx, int blockSize) {
        auto out = testsupport::processMono (fx, { x.begin(), x.begin() + 3000 }, blockSize);
        fx.setParameter (AM::kPath, 1.0f); // the response path for a while, then back
        const auto middle = testsupport::processMono (fx, { x.begin() + 3000, x.begin() + 5000 }, blockSize);
        fx.setParameter (AM::kPath, 0.0f);
        const auto tail = testsupport::processMono (fx, { x.begin() + 5000, x.end() }, blockSize);
        out.insert (out.end(), middle.begin(), middle.end());
        out.insert (out.end(), tail.begin(), tail.end());
        return out;
    };
    expectClose (head (*a, 1000), head (*b, 37), 1e-5);
}

TEST_F (CabAMCombine, CabinetPathEndsWithTheLoadedFir)
{
    const std::vector<float> fir { 0.5f, -0.25f, 0.125f, 0.0f, 0.3f };
    auto fx = makeFlat ({});
    ASSERT_TRUE (load (*fx, fir));
    const auto out = run (*fx, noise);
    const auto voiced = cabBlock (0.0f, noise);
    // The reference asks for the taps by position, and here one set holds throughout. The explicit
    // return type matters: without it the lambda would return a copy of the vector at each call.
    const auto expected = testsupport::firReference (voiced, [&] (size_t) -> const std::vector<float>& { return fir; });
    expectClose (out, expected, 1e-4 * testsupport::peak (voiced));
}

TEST_F (CabAMCombine, FinalMixBlendsWithTheSignalBeforeTheFir)
{
    // Final mix 0: only the signal before the FIR (and before the EQ) reaches the output.
    const std::vector<float> fir { 0.0f, 0.0f, 1.0f };
    // The FIR delays by two samples and the mid band is at +15 dB, so any share of the processed
    // signal would stand out against the plain cabinet output.
    auto fx = makeFlat ({ { AM::kFinalMix, 0.0f }, { AM::kMidBand, 1.0f } });
    ASSERT_TRUE (load (*fx, fir));
    expectClose (run (*fx, noise), cabBlock (0.0f, noise));
}

TEST_F (CabAMCombine, ResponsePathConvolvesCutsAndMixes)
{
    const auto fir = testsupport::noise (100, 3);
    {
        SCOPED_TRACE ("wet only, cuts off, 0 dB");
        // A response gain of 0.8 is the 0 dB point, so the output can be compared with the bare
        // convolution.
        auto fx = makeFlat ({ { AM::kPath, 1.0f }, { AM::kResponseMix, 1.0f }, { AM::kResponseGain, 0.8f } });
        ASSERT_TRUE (load (*fx, fir));
        const auto expected = testsupport::firReference (noise, [&] (size_t) -> const std::vector<float>& { return fir; });
        expectClose (run (*fx, noise), expected, 1e-4 * testsupport::firErrorScale (noise, fir));
    }
    {
        SCOPED_TRACE ("both cuts act");
        auto fx = makeFlat ({ { AM::kPath, 1.0f }, { AM::kResponseMix, 1.0f }, { AM::kResponseGain, 0.8f },
                              { AM::kResponseLowCut, 0.5f }, { AM::kResponseHighCut, 0.5f } });
        ASSERT_TRUE (load (*fx, fir));
        const auto convolved = testsupport::firReference (noise, [&] (size_t) -> const std::vector<float>& { return fir; });
        std::vector<float> expected (convolved.begin(), convolved.end());
        FiltBiQuad lowCut, highCut;
        // The reference repeats the block's chain: high-pass, then low-pass, both after the
        // convolution. The knobs pass through the default taper first, which moves the low cut
        // from 20 towards 700 Hz and the high cut from 3000 towards 14000 Hz.
        lowCut.setHighpass (0.0f, 20.0f + 680.0f * KnobTaper::defaultLaw (0.5f), 1.0f, kRate);
        highCut.setLowpass (0.0f, 3000.0f + 11000.0f * KnobTaper::defaultLaw (0.5f), 1.0f, kRate);
        lowCut.process (expected.data(), expected.data(), uint32_t (expected.size()));
        highCut.process (expected.data(), expected.data(), uint32_t (expected.size()));
        expectClose (run (*fx, noise), expected);
    }
    {
        SCOPED_TRACE ("mix 0: the dry input times the gain");
        auto fx = makeFlat ({ { AM::kPath, 1.0f }, { AM::kResponseGain, 1.0f } });
        ASSERT_TRUE (load (*fx, fir));
        // Full gain is +6 dB, a factor of about 1.995. The loaded FIR must leave no trace, as the
        // response mix is at its default of 0.
        expectClose (run (*fx, noise), scaled (noise, float (std::pow (10.0, 6.0 / 20.0))));
    }
}

TEST_F (CabAMCombine, BandsShapeTheResponsePath)
{
    using D = testsupport::CookbookDesign;
    struct Row
    {
        int32_t index;
        float knob;
        double frequency;
        D design;
        double f0, qOrSlope;
    };
    const Row rows[] = {
        { AM::kLowBand, 1.0f, 100.0, D::lowShelf, 150.0, 0.7 / 4.0 },
        { AM::kMidBand, 1.0f, 2000.0, D::peak, 2000.0, 0.7 },
        { AM::kMidBand, 0.0f, 2000.0, D::peak, 2000.0, 0.7 },
        { AM::kHighBand, 1.0f, 8000.0, D::highShelf, 5000.0, 0.7 / 4.0 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "index " << row.index << " at " << row.frequency << " Hz");
        // The response mix stays at 0, so the sine reaches the bands dry and the measured gain is
        // theirs alone.
        auto fx = makeFlat ({ { AM::kPath, 1.0f }, { AM::kResponseGain, 0.8f }, { row.index, row.knob } });
        const auto out = run (*fx, testsupport::sine (row.frequency, kRate, 16000, 0.1));
        const double measuredDb = testsupport::toDb (testsupport::amplitudeAt (out, row.frequency, kRate, 8000) / 0.1);
        // The knob spans -15 to +15 dB: 0 gives -15, 0.5 gives 0 as in the flat settings, and 1
        // gives +15.
        const double gainDb = 30.0 * row.knob - 15.0;
        const double expectedDb
            = testsupport::cookbookMagnitudeDb (row.design, gainDb, row.f0, row.qOrSlope, row.frequency, kRate);
        EXPECT_NEAR (measuredDb, expectedDb, 0.05);
    }
}

TEST_F (CabAMCombine, PreDelayNeverDelays)
{
    auto fx = makeFlat (
        { { AM::kPath, 1.0f }, { AM::kResponseMix, 1.0f }, { AM::kResponseGain, 0.8f }, { AM::kPreDelay, 1.0f } });
    // With the default FIR and the wet path only, the impulse must come out at sample 0 although
    // the knob is at its maximum; the other 255 samples stay silent.
    const auto out = run (*fx, testsupport::impulse (256));
    EXPECT_NEAR (out[0], 1.0f, 1e-5);
    EXPECT_NEAR (testsupport::rms (out.data() + 1, 255), 0.0, 1e-6);
}

TEST_F (CabAMCombine, LoadRefusesBadInputAndReadOutFitsTheCallersSize)
{
    AM fx;
    const std::vector<float> fir { 1.0f, 2.0f, 3.0f };
    // Unlike the combiner, this block refuses an id other than 0.
    EXPECT_FALSE (fx.loadData (1, fir.data(), 12));
    EXPECT_FALSE (fx.loadData (0, nullptr, 12));
    EXPECT_FALSE (fx.loadData (0, fir.data(), 0)); // an empty FIR: the previous one stays
    EXPECT_EQ (fx.loadedDataSize (0), 512 * 4);
    ASSERT_TRUE (fx.loadData (0, fir.data(), 12));
    EXPECT_EQ (fx.loadedDataSize (0), 12);
    EXPECT_EQ (fx.loadedDataSize (1), 0);

    std::vector<float> out (4, -1.0f);
    // The size passed here is the room the caller has. 8 bytes cannot take the 12 held and are
    // refused, while 16 are accepted and the fourth float stays untouched. The combiner instead
    // treats the size as the amount wanted and refuses more than it holds.
    EXPECT_FALSE (fx.readLoadedData (0, out.data(), 8));
    EXPECT_FALSE (fx.readLoadedData (1, out.data(), 16));
    EXPECT_FALSE (fx.readLoadedData (0, nullptr, 16));
    EXPECT_EQ (out, std::vector<float> (4, -1.0f));
    ASSERT_TRUE (fx.readLoadedData (0, out.data(), 16));
    EXPECT_EQ (out, (std::vector<float> { 1.0f, 2.0f, 3.0f, -1.0f }));
}

TEST_F (CabAMCombine, FirLoadedWhileAudioRunsIsPickedUpWithoutALock)
{
    // A control thread keeps loading FIRs of changing lengths while the audio thread processes;
    // every block hears one whole tap set, so the output stays bounded by the largest tap sum.
    auto fx = makeFlat ({ { AM::kPath, 1.0f }, { AM::kResponseMix, 1.0f }, { AM::kResponseGain, 0.8f } });
    // The initial unit impulse has a tap of 1, which would break the bound of half the input peak.
    // This 0.5 tap replaces it, and the one block after it puts it in force.
    load (*fx, { 0.5f });
    run (*fx, std::vector<float> (kBlock)); // in force before the loads start
    std::atomic<bool> done { false };
    std::thread loader ([&] {
        for (int i = 0; ! done.load(); ++i)
        {
            // The lengths cycle through 64, 764, 1464, 2164 and 2864. The single tap of 0.5 sits
            // at index 36 at most, inside even the shortest, so each set only halves and delays
            // the input.
            std::vector<float> fir (size_t (64 + (i % 5) * 700), 0.0f);
            fir[size_t (i % 37)] = 0.5f;
            load (*fx, fir);
            std::this_thread::yield();
        }
    });
    const auto x = testsupport::noise (1 << 16, 12);
    const auto out = testsupport::processMono (*fx, x, kBlock);
    done = true;
    // The loader holds references to the block and the flag, so it has to end before either goes
    // out of scope. The checks come after the join for the same reason.
    loader.join();
    EXPECT_TRUE (testsupport::allFinite (out));
    EXPECT_LE (testsupport::peak (out), 0.5 * testsupport::peak (x) + 1e-5);
}
