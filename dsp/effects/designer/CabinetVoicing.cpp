/*
 * Shapes a cabinet signal with a microphone, a darkened copy, an output scale and two
 * position-dependent peaks, and can supply the cabinet itself as a chain of biquads. The setters
 * for level, blend and position only store targets; step moves the working values towards them and
 * process uses those values for a whole stretch of samples. Cabinet and microphone changes act at
 * once, without a glide. prepare has to run before the parameters are applied, because their
 * filter designs use the stored rate.
 */
#include "CabinetVoicing.h"
#include "framework/SampleRate.h"

#include "DesignerTaper.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    /** One design call of a filter-chain section; the last value is Q, or the shelf slope
        argument (S = argument / 4). High- and low-passes are designed at 0 dB. */
    struct Section
    {
        enum class Shape
        {
            peak,
            highpass,
            lowpass,
            lowShelf,
            highShelf
        };

        Shape shape;
        float gainDb;
        float frequency;
        float qOrSlope;
    };

    using Shape = Section::Shape;

    constexpr Section peak (float gainDb, float f, float q) { return { Shape::peak, gainDb, f, q }; }
    constexpr Section highpass (float f, float q) { return { Shape::highpass, 0.0f, f, q }; }
    constexpr Section lowpass (float f, float q) { return { Shape::lowpass, 0.0f, f, q }; }
    constexpr Section lowShelf (float gainDb, float f, float slope) { return { Shape::lowShelf, gainDb, f, slope }; }
    constexpr Section highShelf (float gainDb, float f, float slope) { return { Shape::highShelf, gainDb, f, slope }; }

    using Chain = std::array<Section, 8>;

    // The six filter-chain cabinets, sections in processing order.
    constexpr std::array<Chain, CabinetChoice::kNumFilterChains> kFilterChains { {
        { highpass (90.7f, 1.18f), peak (-3.0f, 495.0f, 1.52f), peak (-0.92f, 1550.0f, 0.71f), peak (3.5f, 100.0f, 1.0f),
          peak (2.0f, 6620.0f, 0.71f), peak (-0.1f, 1550.0f, 0.71f), peak (-0.1f, 495.0f, 1.52f), peak (0.1f, 6620.0f, 0.71f) },
        { lowShelf (-3.0f, 1840.0f, 2.0f), peak (2.0f, 230.0f, 2.25f), peak (-2.5f, 630.0f, 2.0f), peak (-4.0f, 1950.0f, 0.44f),
          peak (2.0f, 3600.0f, 0.25f), peak (-0.1f, 495.0f, 1.52f), peak (-0.1f, 1550.0f, 0.71f), highShelf (0.1f, 6020.0f, 2.0f) },
        { peak (-6.0f, 150.0f, 3.0f), peak (-3.0f, 73.0f, 2.0f), peak (-6.0f, 500.0f, 1.0f), peak (4.0f, 1300.0f, 2.0f),
          lowpass (7170.0f, 0.7f), peak (-10.0f, 3690.0f, 3.0f), peak (3.0f, 2700.0f, 4.0f), highpass (80.7f, 0.71f) },
        { highpass (80.7f, 0.7f), peak (-5.0f, 63.0f, 2.0f), peak (-2.0f, 165.0f, 2.0f), peak (-3.0f, 857.0f, 1.0f),
          peak (-8.0f, 514.0f, 2.0f), peak (-8.0f, 298.0f, 1.0f), lowpass (6180.0f, 0.7f), peak (3.0f, 2340.0f, 0.7f) },
        { peak (3.0f, 88.7f, 2.0f), peak (-5.0f, 120.0f, 4.0f), highShelf (1.0f, 1000.0f, 4.0f), peak (-12.0f, 410.0f, 0.78f),
          peak (-5.0f, 1880.0f, 2.0f), peak (3.0f, 5000.0f, 1.0f), lowpass (3070.0f, 1.0f), highpass (81.0f, 1.08f) },
        { peak (3.0f, 1040.0f, 3.0f), peak (3.0f, 125.0f, 2.0f), highpass (60.0f, 0.707f), peak (-8.0f, 205.0f, 2.0f),
          peak (-12.0f, 533.0f, 1.0f), peak (9.0f, 2410.0f, 0.5f), peak (-6.0f, 4480.0f, 3.0f), highShelf (-15.0f, 8650.0f, 3.0f) },
    } };

    // The table frequencies are the same at every rate, so the limit is applied here. At 11025 Hz
    // the last chain's 8650 Hz shelf is designed at 0.45 · 11025, about 4961 Hz.
    void design (FiltBiQuad& filter, const Section& s, float sampleRate)
    {
        const float f = belowNyquist (s.frequency, sampleRate);
        switch (s.shape)
        {
            case Shape::peak: filter.setPeak (s.gainDb, f, s.qOrSlope, sampleRate); break;
            case Shape::highpass: filter.setHighpass (s.gainDb, f, s.qOrSlope, sampleRate); break;
            case Shape::lowpass: filter.setLowpass (s.gainDb, f, s.qOrSlope, sampleRate); break;
            case Shape::lowShelf: filter.setLowShelf (s.gainDb, f, s.qOrSlope, sampleRate); break;
            case Shape::highShelf: filter.setHighShelf (s.gainDb, f, s.qOrSlope, sampleRate); break;
        }
    }

    constexpr int32_t kMicrophoneSM57 = 6;
    constexpr int32_t kMicrophoneC414B = 1;
    // Share of the remaining distance covered per control step. At 0.05 about half the distance is
    // left after 14 steps (896 samples at 64 per step), at 0.01 after 69 steps (4416 samples), so
    // the peaks move about five times slower than level and blend.
    constexpr float kSmoothing = 0.05f;
    constexpr float kPeakSmoothing = 0.01f;

    constexpr float kPresenceFrequency = 6000.0f;
    constexpr float kPresenceQ = 1.5f;
    constexpr float kLowFrequency = 110.0f;
    constexpr float kLowQ = 1.0f;
} // namespace

void CabinetVoicing::prepare (float rate)
{
    sampleRate = rate;
    designPeaks();
    darkShelf.setHighShelf (-6.0f, belowNyquist (4500.0f, sampleRate), 4.0f, sampleRate);
}

// Designs from the gliding gains, not from their targets, so it has to run after every change of
// those gains or of the rate.
void CabinetVoicing::designPeaks()
{
    presencePeak.setPeak (presenceGainDb, belowNyquist (kPresenceFrequency, sampleRate), kPresenceQ, sampleRate);
    lowPeak.setPeak (lowGainDb, belowNyquist (kLowFrequency, sampleRate), kLowQ, sampleRate);
}

CabinetChoice CabinetVoicing::selectCabinet (float code)
{
    // The output scale changes at once, while level and blend glide. Going from no cabinet to a
    // built-in response drops it from 1 to 0.2 before the next sample processed.
    const CabinetChoice choice = CabinetChoice::forCode (code);
    switch (choice.kind)
    {
        case CabinetChoice::Kind::none:
            filterChainActive = false;
            outputScale = 1.0f;
            break;
        case CabinetChoice::Kind::response:
            filterChainActive = false;
            outputScale = kResponseOutputScale;
            break;
        case CabinetChoice::Kind::filterChain:
            designFilterChain (choice.index);
            filterChainActive = true;
            outputScale = 1.0f;
            break;
        case CabinetChoice::Kind::unknown:
            break;
    }
    return choice;
}

void CabinetVoicing::designFilterChain (int32_t chain)
{
    const Chain& sections = kFilterChains[size_t (chain)];
    for (size_t i = 0; i < kChainLength; ++i)
        design (filterChain[i], sections[i], sampleRate);
}

void CabinetVoicing::setMicrophone (float x)
{
    // Compared exactly: even 0.001 selects the second type.
    microphoneType = x == 0.0f ? kMicrophoneSM57 : kMicrophoneC414B;
    microphone.setType (microphoneType, sampleRate);
}

void CabinetVoicing::setLevel (float x)
{
    // Linear in decibels: 0 gives −15 dB (about 0.178), 0.5 gives 0 dB (1.0) and 1 gives +15 dB
    // (about 5.62).
    levelTarget = float (std::pow (10.0, (double (x) * 30.0 - 15.0) / 20.0));
}

// Stores both coordinates so that setPositionX and setPositionY can each change one. The distance
// is scaled by 4/3: the middle of an edge, (0, 0.5), gives 0.667 and targets of −4 dB and −1 dB; a
// corner gives 0.943 and about −10.6 dB and −2.7 dB. Nothing is clamped, so coordinates beyond 0 …
// 1 push the gains lower still.
void CabinetVoicing::setPosition (float x, float y)
{
    positionX = x;
    positionY = y;
    const double dx = double (x) - 0.5;
    const double dy = double (y) - 0.5;
    const auto distance = float (std::sqrt (dx * dx + dy * dy) * 1.3333333730697632);
    presenceTargetDb = 12.0f - 24.0f * distance;
    lowTargetDb = 3.0f - 6.0f * distance;
}

void CabinetVoicing::setBlend (float x)
{
    // This is the share of the undarkened signal: 1 at x = 0, 0.625 at 0.5 and 0.25 at 1.
    blendTarget = float (0.25 + 0.75 * (1.0 - double (x)));
}

// Runs the chain designed last without looking at filterChainActive, so the owner has to ask
// runsFilterChain first.
void CabinetVoicing::runFilterChain (const float* in, float* out, uint32_t n)
{
    std::array<FiltBiQuad*, kChainLength> sections;
    for (size_t i = 0; i < kChainLength; ++i)
        sections[i] = &filterChain[i];
    FiltBiQuad::processSeriesHighPrecision (sections.data(), kChainLength, in, out, n);
}

void CabinetVoicing::step()
{
    // Each step covers a fixed share of what is left: from 0 towards 1 the level goes 0.05,
    // 0.0975, and so on, slowing as it nears the target.
    smoothedLevel = smoothedLevel + (levelTarget - smoothedLevel) * kSmoothing;
    smoothedBlend = smoothedBlend + (blendTarget - smoothedBlend) * kSmoothing;
    presenceGainDb = presenceGainDb + (presenceTargetDb - presenceGainDb) * kPeakSmoothing;
    lowGainDb = lowGainDb + (lowTargetDb - lowGainDb) * kPeakSmoothing;
    // Without this the new gains would not be heard, since the peaks filter with coefficients, not
    // with the gain members.
    designPeaks();
}

void CabinetVoicing::process (float* buffer, uint32_t n)
{
    microphone.process (buffer, n);
    // The copy is taken after the microphone and before the blend overwrites buffer. It has room
    // for kChunkSize samples, so a larger n would write past its end.
    darkShelf.process (buffer, dark.data(), n);
    const float darkShare = 1.0f - smoothedBlend;
    // Level scales only the undarkened part. With blend 0.25 and level 2, a sample is 0.75 · dark
    // + 0.5 · signal, then the output scale.
    const float levelShare = smoothedBlend * smoothedLevel;
    for (uint32_t i = 0; i < n; ++i)
        buffer[i] = (darkShare * dark[i] + levelShare * buffer[i]) * outputScale;
    FiltBiQuad* const peaks[] { &presencePeak, &lowPeak };
    FiltBiQuad::processSeries (peaks, 2, buffer, buffer, n);
}

void CabinetVoicing::reset()
{
    for (auto& section : filterChain)
        section.reset();
    microphone.reset();
    darkShelf.reset();
    presencePeak.reset();
    lowPeak.reset();
    // Jumping to the targets skips the fade from 0, so values set before a reset are in full
    // effect from the first sample.
    smoothedLevel = levelTarget;
    smoothedBlend = blendTarget;
    presenceGainDb = presenceTargetDb;
    lowGainDb = lowTargetDb;
    // The peak gains just jumped, so the coefficients must follow now; otherwise the old gains
    // would sound until the next step.
    designPeaks();
}
} // namespace DSPLib
