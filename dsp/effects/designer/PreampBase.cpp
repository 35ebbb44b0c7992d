/*
 * Runs one channel through two tube curves in a doubled-rate stream and manages the four gains
 * around them. The term setters store dB values, which updateStageGains sums into linear targets;
 * processChannels then lets the live gains glide towards those targets once per control step,
 * before handing the samples to the class's processChunk. A derived constructor has to call
 * initialise, since the base constructor designs no filters and applies no parameters. Filter
 * designs always come before parameter values, because several setters compute coefficients from
 * the current rate.
 */
#include "PreampBase.h"
#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    /** Per preamp tube: its tube terms and the low-cut span it gives the standard preamp. */
    struct TubeRow
    {
        float stage1In;
        float stage1Out;
        float stage2In;
        float stage2Out;
        float lowCutSpan;
    };

    // The row number is the tube number used everywhere: by the selectors, loadedTubes,
    // lowCutSpanOf and the names in tubeTypeText, so a reordering has to be made in both tables.
    constexpr std::array<TubeRow, 3> kTubes { {
        { 0.0f, 0.0f, 3.0f, -3.0f, 145.0f },  // 12AX7
        { -3.0f, 0.0f, -3.0f, 3.0f, 245.0f }, // 12AT7
        { -6.0f, 0.0f, -6.0f, 3.0f, 345.0f }, // 12AU7
    } };

    constexpr int32_t k12AX7 = 0;
    constexpr float kDefaultOperatingPoint = 0.1f;
} // namespace

const DesignerTaper::Voicing PreampBase::kStandardVoicing { {
    { 0.0f, 0.0f, 0.0084f, 550.0f, 4200.0f },
    { 0.0096f, 0.0128f, 0.231984f, 2220.0f, 5980.0f },
    { 0.0550424f, 0.0774424f, 0.8f, 360.0f, 4130.0f },
    { 0.31893f, 0.32293f, 1.0f, 80.0f, 1390.0f },
    { 0.667965f, 0.647965f, 1.0f, 660.0f, 1010.0f },
} };

const PreampBase::GainTerms& PreampBase::tubeStageTerms (int32_t stage)
{
    // {stage-1 in, stage-1 out, stage-2 in, stage-2 out}: the more input gain, the less make-up.
    static const std::array<GainTerms, 6> stages { {
        { -15.0f, 0.0f, -3.0f, 24.0f },
        { -3.0f, 0.0f, -3.0f, 16.0f },
        { 6.0f, 0.0f, 6.0f, 5.0f },
        { 16.0f, 0.0f, 16.0f, 1.0f },
        { 24.0f, 0.0f, 24.0f, -2.0f },
        { 30.0f, 0.0f, 30.0f, -5.0f },
    } };
    // Positions outside 1 to 6 take the nearest end: 0 reads row 1, 9 reads row 6.
    return stages[size_t (std::clamp (stage, 1, 6) - 1)];
}

int32_t PreampBase::fivePositionTubeStage (float x)
{
    // The thresholds are doubles, so float rounding decides at the edges: 0.3f is about 0.30000001
    // and lies above the first, 0.7f is about 0.69999999 and lies below the last.
    return 1 + DesignerTaper::switchPosition (x, { 0.3, 0.4, 0.6, 0.7 });
}

void PreampBase::copyStateFrom (IFxCommon& source)
{
    FxCommon::copyStateFrom (source);
    const auto* preamp = dynamic_cast<const PreampBase*> (&source);
    // A source of another kind has no loaded tubes to hand over; the stored values copied above
    // are all it gives.
    if (preamp == nullptr)
        return;
    // Sending the tubes as choices runs the class's own reaction too (a low cut that follows them).
    applyParameter (tubeParameters.stage1, DesignerTaper::choiceValue (preamp->loadedTubes[0]));
    // These come after the base copy so that they win over whatever the stored tube values
    // selected. Tube 2, for example, is sent as 0.002.
    applyParameter (tubeParameters.stage2, DesignerTaper::choiceValue (preamp->loadedTubes[1]));
}

std::wstring PreampBase::tubeTypeText (int32_t tube)
{
    static const wchar_t* const names[] = { L"Tube Type: 12AX7", L"Tube Type: 12AT7", L"Tube Type: 12AU7" };
    return names[std::clamp (tube, 0, 2)];
}

void PreampBase::VoicedSplitter::prepare (float sampleRate)
{
    table = DesignerTaper::voicingTable (voicing, sampleRate);
}

PreampBase::PreampBase (ParameterTable table, TubeParameters tubes, float smoothing)
    : FxCommon (table), oversampled (size_t (kMaxChunk) * kOversampling, 0.0f), tubeParameters (tubes), gainSmoothing (smoothing)
{
    for (AudioNonLinearCurve* stage : { &stage1, &stage2 })
    {
        stage->setInputOffset (kDefaultOperatingPoint);
        stage->setTubeType (k12AX7);
    }
    // Matches loadedTubes, which starts at row 0 for both stages. The target gains stay 0 until a
    // term setter first runs updateStageGains.
    const TubeRow& tube = kTubes[k12AX7];
    tubeTerms = { tube.stage1In, tube.stage1Out, tube.stage2In, tube.stage2Out };
}

void PreampBase::BrightShelves::design (float sampleRate)
{
    boost.setHighShelf (3.5f, 3184.0f, 2.0f, sampleRate);
    cut.setHighShelf (-3.5f, 3184.0f, 2.0f, sampleRate);
}

void PreampBase::initialise()
{
    designSection();
    applyDefaults();
}

void PreampBase::onSampleRateChanged()
{
    designSection();
    // Cutoffs set through setLowCut and setInterStageLowpasses depend on the rate, so the stored
    // knob values have to be applied again after the redesign.
    applyAllParameters();
    grid.restart();
}

void PreampBase::reset()
{
    for (FiltOnePole* blocker : { &dcBlockerA, &dcBlockerB, &dcBlockerC })
        blocker->reset();
    upsampledAliasing.reset();
    downsampledAliasing.reset();
    for (FiltBiQuad& lowpass : interStageLowpasses)
        lowpass.reset();
    stage1Raising.reset();
    stage2Raising.reset();
    stage1PreviousInput = 0.0f;
    stage2PreviousInput = 0.0f;
    // Only the live gains drop to zero; the targets and dB terms stay, so the next blocks fade in
    // to the same setting.
    smoothedGains = {};
    grid.restart();
}

int32_t PreampBase::curveLevels (float sampleRate)
{
    int32_t levels = 0;
    // At 44100 Hz the loop tests 88200, 176400 and 352800, then stops at 705600 with 3 levels. The
    // kMaxLevels bound ends it for very low rates.
    while (levels < AudioUpDnCascade::kMaxLevels
           && double (sampleRate) * double (kOversampling << uint32_t (levels)) < kMinCurveRate)
        ++levels;
    return levels;
}

void PreampBase::designSection()
{
    upsampledAliasing.setFactor (int32_t (kOversampling), getSampleRate());
    downsampledAliasing.setFactor (int32_t (kOversampling), getSampleRate());
    const int32_t levels = curveLevels (getSampleRate());
    // A change from 44100 to 48000 Hz keeps 3 levels and leaves both cascades untouched.
    if (levels != stage1Raising.getLevels())
    {
        stage1Raising.setLevels (levels);
        stage2Raising.setLevels (levels);
    }
    // Blocker C has a fixed corner, whereas A and B get theirs from setLowCut.
    dcBlockerC.setDcBlockerFreq (30.0f, getSampleRate());
    designForSampleRate();
}

int32_t PreampBase::exactTube (float x)
{
    return DesignerTaper::exactChoice (x, int32_t (kTubes.size()));
}

int32_t PreampBase::rangeTube (float x)
{
    return DesignerTaper::rangeChoice (x, int32_t (kTubes.size()));
}

void PreampBase::selectStage1Tube (int32_t tube)
{
    // An invalid number such as -1 keeps the curve, the recorded tube and the terms together as
    // they were, so copyStateFrom still reports the tube that is running.
    if (tube >= 0 && tube < int32_t (kTubes.size()))
    {
        stage1.setTubeType (tube);
        loadedTubes[0] = tube;
        tubeTerms.stage1In = kTubes[size_t (tube)].stage1In;
        tubeTerms.stage1Out = kTubes[size_t (tube)].stage1Out;
    }
    updateStageGains();
}

bool PreampBase::selectStage2Tube (int32_t tube)
{
    const bool loaded = tube >= 0 && tube < int32_t (kTubes.size());
    if (loaded)
    {
        stage2.setTubeType (tube);
        loadedTubes[1] = tube;
        tubeTerms.stage2In = kTubes[size_t (tube)].stage2In;
        tubeTerms.stage2Out = kTubes[size_t (tube)].stage2Out;
    }
    updateStageGains();
    return loaded;
}

void PreampBase::setStageTerms (const GainTerms& terms)
{
    stageTerms = terms;
    updateStageGains();
}

void PreampBase::setExtraTerms (const GainTerms& terms)
{
    extraTerms = terms;
    updateStageGains();
}

float PreampBase::lowCutSpanOf (int32_t tube)
{
    // Clamped, so -1 reads the 12AX7 span of 145 Hz.
    return kTubes[size_t (std::clamp (tube, 0, 2))].lowCutSpan;
}

void PreampBase::updateStageGains()
{
    // With a 12AX7, tube stage 3 and no extra terms, the stage-2 input gets 3 + 6 + 0 = 9 dB, a
    // gain of about 2.82, and its output -3 + 5 + 0 = 2 dB, about 1.26.
    targetGains[0] = DesignerTaper::dbToGain (double (tubeTerms.stage1In) + stageTerms.stage1In + extraTerms.stage1In);
    targetGains[1] = DesignerTaper::dbToGain (double (tubeTerms.stage1Out) + stageTerms.stage1Out + extraTerms.stage1Out);
    targetGains[2] = DesignerTaper::dbToGain (double (tubeTerms.stage2In) + stageTerms.stage2In + extraTerms.stage2In);
    targetGains[3] = DesignerTaper::dbToGain (double (tubeTerms.stage2Out) + stageTerms.stage2Out + extraTerms.stage2Out);
}

void PreampBase::setOperatingPoint (float x)
{
    const float e = DesignerTaper::operatingPoint (x);
    for (AudioNonLinearCurve* stage : { &stage1, &stage2 })
    {
        stage->recentreAt (e);
        stage->setInputOffset (e);
    }
}

void PreampBase::setLowCut (double f)
{
    dcBlockerA.setDcBlockerFreq (float (f), getSampleRate());
    // Blocker B runs on the doubled stream but is designed at the block rate, so its corner is
    // halved: 50 Hz designed at 44100 Hz acts as 100 Hz at 88200 Hz.
    dcBlockerB.setDcBlockerFreq (float (f / double (kOversampling)), getSampleRate());
}

void PreampBase::setInterStageLowpasses (float firstHz, float secondHz)
{
    // Designed at the block rate with half the corner, they sit at the corner in the doubled stream.
    const float rate = getSampleRate();
    interStageLowpasses[0].setLowpass (0.0f, belowNyquist (firstHz / float (kOversampling), rate), 0.7f, rate);
    interStageLowpasses[1].setLowpass (0.0f, belowNyquist (secondHz / float (kOversampling), rate), 0.7f, rate);
    // Stays set from the first call on; later calls only move the corners, and reset does not
    // switch the filters off.
    interStageLowpassesOn = true;
}

void PreampBase::smoothStageGains()
{
    // With a fraction of 0.1 and a target of 1, a gain starting at 0 goes 0.1, 0.19, 0.271 over
    // three steps.
    for (size_t i = 0; i < smoothedGains.size(); ++i)
        smoothedGains[i] += (targetGains[i] - smoothedGains[i]) * gainSmoothing;
    stage1.setInputGain (smoothedGains[0]);
    stage1.setOutputGain (smoothedGains[1]);
    stage2.setInputGain (smoothedGains[2]);
    stage2.setOutputGain (smoothedGains[3]);
}

void PreampBase::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        // The grid cuts the block into pieces of at most one control step, which is what keeps
        // each chunk within the oversampled scratch.
        grid.run (
            numSamples, [&] { smoothStageGains(); },
            [&] (int32_t offset, int32_t n) { processChunk (in[0] + offset, out[0] + offset, uint32_t (n)); });
    });
}

void PreampBase::processTubeSection (float* x, uint32_t n)
{
    // n must not exceed kMaxChunk, since the scratch holds exactly twice that many samples.
    const uint32_t m = n * kOversampling;
    float* up = oversampled.data();

    dcBlockerA.processDcBlocker (x, x, n);
    upDown.upsample (x, up, kOversampling, n);
    upsampledAliasing.process (up, up, m);
    // The previous input is kept as a member because the antiderivative method needs the sample
    // before the first one of each call; restarting it per chunk would put a step at every chunk
    // border.
    stage1Raising.process (up, m, [this] (float* raised, uint32_t count) {
        stage1.processPolynomialAntiderivative (raised, raised, count, stage1PreviousInput);
    });
    // Removes the offset the first curve adds, so it does not shift the point at which stage 2
    // works.
    dcBlockerB.processDcBlocker (up, up, m);
    if (interStageLowpassesOn)
    {
        FiltBiQuad* const lowpasses[] { &interStageLowpasses[0], &interStageLowpasses[1] };
        FiltBiQuad::processSeries (lowpasses, 2, up, up, m);
    }
    stage2Raising.process (up, m, [this] (float* raised, uint32_t count) { processSecondStage (raised, count); });
    // Has to run before downsampling, which would otherwise fold everything above the block rate's
    // Nyquist back into the audio band.
    downsampledAliasing.process (up, up, m);
    upDown.downsample (up, x, kOversampling, n);
    dcBlockerC.processDcBlocker (x, x, n);
}
} // namespace DSPLib
