/*
 * Checks three noise gates that split the signal into bands and open or close each one from a key
 * signal. Two tests read coefficients and thresholds straight from the band detectors. The others
 * render noise or a sine through processWithAux, usually after powerOnAndSettle, and compare
 * levels or samples with an expected signal. An empty auxiliary list means that no key is
 * connected, which is different from a key full of zeros. Comparisons against a steady state use
 * only the second half of a render, because band gains need time to move.
 */
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "SettledFx.h"
#include "TestSignals.h"

#include "effects/dynamics/fxISPDecimatorG.h"
#include "effects/dynamics/fxNoisegateBasic.h"
#include "effects/dynamics/fxNoisegateVelst.h"
#include "framework/FiltOnePole.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace DSPLib;
using testsupport::powerOnAndSettle;
using testsupport::processWithAux;
using testsupport::tail;

namespace
{
using Channels = std::vector<std::vector<float>>;

/** rms (a − b) / rms (b). */
double relativeError (const std::vector<float>& a, const std::vector<float>& b)
{
    // The result is relative to b, so b is the reference signal and must be at least as long as a.
    // A silent b gives infinity or NaN, and EXPECT_LT rejects both.
    std::vector<float> d (a.size());
    for (size_t i = 0; i < a.size(); ++i)
        d[i] = a[i] - b[i];
    return testsupport::rms (d) / testsupport::rms (b);
}

// Returns the base class pointer, so that one std::function type in a test table can build any of
// the gates.
template <class Gate>
std::unique_ptr<IFxCommon> make()
{
    return std::make_unique<Gate>();
}

/** Every band's opening level, in dB, once the gate has taken a threshold knob value. */
template <class Gate>
double thresholdDbAt (float knob)
{
    Gate gate;
    // Index 0 has to be the threshold knob in each gate passed as the template argument.
    gate.setParameter (0, knob);
    processWithAux (gate, Channels { std::vector<float> (16) }, {}, 16); // takes the write
    // Band 0 is the reference for the others, which makes the single returned value valid for the
    // whole gate. ASSERT_EQ could not be used here, because it needs a function returning void.
    for (int band = 1; band < Gate::kNumBands; ++band)
        EXPECT_EQ (gate.getDetector (band).getThreshold(), gate.getDetector (0).getThreshold());
    return testsupport::toDb (gate.getDetector (0).getThreshold());
}
} // namespace

TEST (ThreeBandGates, SmoothingCoefficientsAtFortyFourPointOneKilohertz)
{
    // 1 − exp(−2π f / 44100): 80 Hz gives 0.01133, 42 Hz 0.00597, 12 Hz 0.00171.
    fxISPDecimatorG isp;
    fxNoisegateVelst velst; // speed 0.5: 80, 42 and 12 Hz
    fxNoisegateBasic basic; // release 0.7: 106 Hz in every band
    struct Row
    {
        const char* label;
        // Refers into the gates declared above, so those must outlive the table.
        const GateBandDetector& detector;
        // Selects the closing coefficient; false selects the opening one.
        bool closing;
        double expected;
    };
    const Row rows[] {
        { "fixed high", isp.getDetector (fxISPDecimatorG::kHigh), false, 0.01133 },
        { "fixed mid", isp.getDetector (fxISPDecimatorG::kMid), false, 0.00597 },
        { "fixed low", isp.getDetector (fxISPDecimatorG::kLow), false, 0.00171 },
        { "fixed closes as it opens", isp.getDetector (fxISPDecimatorG::kLow), true, 0.00171 },
        { "speed 0.5 high", velst.getDetector (fxNoisegateVelst::kHigh), false, 0.01133 },
        { "speed 0.5 low", velst.getDetector (fxNoisegateVelst::kLow), false, 0.00171 },
        { "release 0.7 closes every band at 106 Hz", basic.getDetector (fxNoisegateBasic::kLow), true, 0.01499 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.label);
        // The expected values are rounded to five decimals, so the tolerance is half a unit of the
        // last one. For 106 Hz the formula gives 0.014989, which is listed as 0.01499.
        EXPECT_NEAR (row.closing ? row.detector.getCloseCoefficient() : row.detector.getCoefficient(), row.expected, 5e-6);
    }
}

TEST (ThreeBandGates, ThresholdLaws)
{
    struct Row
    {
        const char* label;
        // Holds the helper instantiated for one gate type. It is called inside the loop, after
        // SCOPED_TRACE, so a mismatch between bands found in the helper is also reported with the
        // row's label.
        std::function<double (float)> thresholdDb;
        float knob;
        double expectedDb;
    };
    const Row rows[] {
        { "LIVE.NoiseGate at 0", thresholdDbAt<fxNoisegateBasic>, 0.0f, -80.0 },
        { "LIVE.NoiseGate default", thresholdDbAt<fxNoisegateBasic>, 0.01f, -79.24 },
        { "LIVE.NoiseGate at 1", thresholdDbAt<fxNoisegateBasic>, 1.0f, -52.05 },
        { "NoisegateVelst default", thresholdDbAt<fxNoisegateVelst>, 0.5f, -61.82 },
        { "LIVE.ISPDecimator at 0", thresholdDbAt<fxISPDecimatorG>, 0.0f, -100.0 },
        { "LIVE.ISPDecimator default", thresholdDbAt<fxISPDecimatorG>, 0.01f, -99.85 },
        { "LIVE.ISPDecimator at 1", thresholdDbAt<fxISPDecimatorG>, 1.0f, -60.05 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.label);
        // 0.01 dB is about 0.1 % in level, enough to absorb the rounding of the listed values.
        EXPECT_NEAR (row.thresholdDb (row.knob), row.expectedDb, 0.01);
    }
}

TEST (ThreeBandGates, OpenGatesPassTheInput)
{
    // A key far above every threshold holds every band open (no band sample falls below the
    // threshold even where it crosses zero); the three audio bands add up to the input, so once
    // open the output is the input up to rounding.
    struct Row
    {
        const char* label;
        std::function<std::unique_ptr<IFxCommon>()> make;
        double tolerance;
    };
    const Row rows[] {
        { "LIVE.NoiseGate", make<fxNoisegateBasic>, 1e-5 },
        { "NoisegateVelst", make<fxNoisegateVelst>, 1e-5 },
        { "LIVE.ISPDecimator", make<fxISPDecimatorG>, 1e-5 },
    };
    // Two seconds at 44.1 kHz: the first lets the bands open, the second is compared.
    const int length = 2 * 44100;
    const auto in = testsupport::noise (length, 5, 1000.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.label);
        auto fx = row.make();
        powerOnAndSettle (*fx, 1);
        // The same noise serves as input and as key.
        const auto out = processWithAux (*fx, { in }, { in }, 256)[0];
        EXPECT_LT (relativeError (tail (out, 44100), tail (in, 44100)), row.tolerance);
    }
}

TEST (ThreeBandGates, ClosedBandsSettleAtTheirFloor)
{
    // An input 20 dB below the −80 dB threshold: MUTE silences it, REDUC leaves a tenth.
    struct Row
    {
        float mode;
        double expectedGain;
        const wchar_t* text;
    };
    const auto quiet = testsupport::noise (44100, 6, 1e-5f);
    // The rows at 0.5 and 0.51 pin the switch point: 0.5 still reduces, anything tested above it
    // mutes. fxNoisegateVelst has the opposite sense, with REDUC at the upper end of its mode
    // knob.
    for (const Row& row : { Row { 1.0f, 0.0, L"MUTE" }, Row { 0.51f, 0.0, L"MUTE" }, Row { 0.5f, 0.1, L"REDUC" },
                            Row { 0.0f, 0.1, L"REDUC" } })
    {
        SCOPED_TRACE (testing::Message() << "mode " << row.mode);
        fxNoisegateBasic gate;
        gate.setParameter (fxNoisegateBasic::kMode, row.mode);
        // Knob 0 is the −80 dB end of the threshold law, an amplitude of 1e-4.
        gate.setParameter (fxNoisegateBasic::kThreshold, 0.0f);
        EXPECT_EQ (gate.getParameterText (fxNoisegateBasic::kMode), row.text);
        powerOnAndSettle (gate, 1);
        const auto out = tail (processWithAux (gate, { quiet }, {}, 128)[0], 22050);
        // The tolerance is absolute on the gain ratio, so MUTE may leave a residue of up to 1e-4
        // from the fading gain, and REDUC must land between 0.0999 and 0.1001.
        EXPECT_NEAR (testsupport::rms (out) / testsupport::rms (tail (quiet, 22050)), row.expectedGain, 1e-4);
    }
}

TEST (NoisegateVelst, KeysFromTheAuxiliaryInputOrFromTheInputWithoutOne)
{
    const int length = 2 * 44100;
    const auto loud = testsupport::noise (length, 7, 1000.0f); // never below the threshold

    fxNoisegateVelst silentKey;
    powerOnAndSettle (silentKey, 1);
    // Exactly zero over the whole render, first sample included: a loud input must not leak
    // through at the start while the key is silent.
    EXPECT_EQ (testsupport::peak (processWithAux (silentKey, { loud }, { std::vector<float> (size_t (length)) }, 256)[0]), 0.0);

    fxNoisegateVelst loudKey;
    powerOnAndSettle (loudKey, 1);
    // Around −100 dB, far below the default threshold of −61.82 dB, so this input could not open
    // the gate by itself. Only the key can explain a full level output.
    const auto quiet = testsupport::noise (length, 8, 1e-5f);
    const auto keyed = processWithAux (loudKey, { quiet }, { loud }, 256)[0];
    EXPECT_LT (relativeError (tail (keyed, 44100), tail (quiet, 44100)), 1e-5);

    fxNoisegateVelst noAux;
    powerOnAndSettle (noAux, 1);
    // With no auxiliary channel at all the gate listens to its own input. The zero-filled key
    // above kept it shut for the same kind of signal.
    const auto selfKeyed = processWithAux (noAux, { loud }, {}, 256)[0];
    EXPECT_LT (relativeError (tail (selfKeyed, 44100), tail (loud, 44100)), 1e-5);
}

TEST (NoisegateVelst, ReducModeGatesTheTopBandAndDarkensTheWholeOutput)
{
    struct Row
    {
        float rate;
        float mode;
        // Whether the low-pass is expected in the output. Mode 0.5 already reads REDUC but must
        // leave the sound undarkened, so text and darkening are checked separately.
        bool darkened;
        const wchar_t* text;
    };
    for (const Row& row : { Row { 44100.0f, 0.8f, true, L"REDUC" }, Row { 44100.0f, 0.5f, false, L"REDUC" },
                            Row { 96000.0f, 0.8f, true, L"REDUC" }, Row { 44100.0f, 0.4f, false, L"MUTE" } })
    {
        SCOPED_TRACE (testing::Message() << "mode " << row.mode << " at " << row.rate);
        fxNoisegateVelst gate;
        // A rate change after construction redesigns the darkening low-pass as well.
        gate.setSampleRate (row.rate);
        gate.updateSampleRate();
        gate.setParameter (fxNoisegateVelst::kMode, row.mode);
        EXPECT_EQ (gate.getParameterText (fxNoisegateVelst::kMode), row.text);
        powerOnAndSettle (gate, 1);

        const int length = int (row.rate);
        const auto in = testsupport::noise (length, 9, 0.5f);
        const auto key = testsupport::noise (length, 10, 1000.0f); // holds the top band open
        const auto out = tail (processWithAux (gate, { in }, { key }, 256)[0], size_t (length / 2));
        // Without darkening the open gate must return the input itself.
        std::vector<float> expected = in;
        if (row.darkened)
        {
            FiltOnePole reference;
            // Designed at the row's own rate. A gate that kept its 44.1 kHz coefficient at 96 kHz
            // would put the corner near 2177 Hz and fail the third row.
            reference.setLowpassFreq (1000.0f, row.rate);
            reference.processLowpass (in.data(), expected.data(), uint32_t (length));
        }
        // The reference filter has no fade-in while the gate's bands do, so only the second half
        // can match.
        EXPECT_LT (relativeError (out, tail (expected, size_t (length / 2))), 5e-5);
    }
}

TEST (NoisegateVelst, SilentKeyInReducModeStillPassesTheLowBands)
{
    fxNoisegateVelst gate;
    gate.setParameter (fxNoisegateVelst::kMode, 1.0f);
    powerOnAndSettle (gate, 1);
    const int length = 44100;
    // A one-pole low-pass at 1000 Hz scales 100 Hz by about 0.995, so 0.5 becomes roughly 0.4975,
    // well inside the tolerance of 0.01.
    const auto low = testsupport::sine (100.0, 44100.0, length, 0.5);
    const auto out = processWithAux (gate, { low }, { std::vector<float> (size_t (length)) }, 256)[0];
    // 100 Hz lies below both splits and the darkening corner: it passes nearly whole.
    EXPECT_NEAR (testsupport::amplitudeAt (out, 100.0, 44100.0, 22050), 0.5, 0.01);
}

TEST (ThreeBandGates, SplitBlocksInputUntouchedAndNoAllocation)
{
    for (const char* id : { "LIVE.NoiseGate", "NoisegateVelst", "LIVE.ISPDecimator" })
        for (float mode : { 0.2f, 0.9f })
        {
            SCOPED_TRACE (testing::Message() << id << " last knob " << mode);
            auto settings = testsupport::everyKnobAt (id, 0.6f);
            // Overwrites only the last entry, leaving the other knobs at 0.6. The two values lie
            // on either side of 0.5, where the mode knobs tested above switch.
            settings.back().second = mode;
            // Captures id and settings by reference, so it must not be kept beyond this iteration.
            auto makeFx = [&] { return testsupport::makeSettledAtProcessRate (id, settings); };
            // Bursts of noise with quiet gaps, so that the bands open and close.
            auto in = testsupport::noise (8000, 12, 0.3f);
            // Samples 0 to 999 stay loud, 1000 to 1999 drop by 80 dB, and so on in turn.
            for (size_t i = 0; i < in.size(); ++i)
                if ((i / 1000) % 2 == 1)
                    in[i] *= 1e-4f;
            const auto key = testsupport::noise (8000, 13, 0.3f);
            const auto run = testsupport::renderWholeAndInOddBlocks (makeFx, in, testsupport::OddBlockAux::given, key);
            // Guards against an empty success: two silent renders would also agree with each
            // other.
            EXPECT_GT (testsupport::peak (run.whole), 0.0);
            testsupport::expectOddBlocksLikeWhole (run, in);
        }
}
