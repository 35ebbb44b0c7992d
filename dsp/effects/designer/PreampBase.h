#pragma once

#include "DesignerTaper.h"

#include "framework/AudioNonLinearCurve.h"
#include "framework/AudioUpDn.h"
#include "framework/ControlGrid.h"
#include "framework/FiltAliasing.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"
#include "framework/ThreeBandSplitter.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace DSPLib
{
/** What the four designer preamps share: two tube stages in a doubled-rate stream, each curve run
    at a higher rate still and anti-aliased.

    The tube section of every block: DC blocker A, upsampling by 2 and the first anti-alias filter,
    stage 1, DC blocker B, the optional pair of inter-stage low-passes, stage 2 (a class may put
    another curve in its place), the second anti-alias filter, downsampling and DC blocker C.
    Around it each class puts its own voicing (EQ, splitters, bright shelves) in processChunk.

    Driven hard, a tube curve clips into a near-square wave whose harmonics reach far above the
    doubled stream's Nyquist; run at twice the rate alone, they fold back to within 30 dB of the
    harmonics. So each curve runs inside its own AudioUpDnCascade, at 500 to 770 kHz whatever the
    block's rate (curveLevels: 705.6 kHz at 44100 Hz, 768 kHz at 48000 and 96000 Hz), with
    first-order antiderivative anti-aliasing (the curves' ...Antiderivative kinds); what still
    folds lies more than 60 dB below the harmonics. The filters between the curves (DC blocker B,
    the inter-stage low-passes) stay in the doubled stream with the designs they always had, and
    the cascades are flat within 0.005 dB over the audio band: at low gain a block sounds as
    before, 18 samples later at 44100 Hz (0.4 ms; 17 samples, 0.17 ms, at 96000 Hz).

    Gain staging: each of the four curve gains (stage-1 and stage-2 input and output) is the sum of
    three dB terms: the tube terms of the selected tube types, the stage terms of the tube-stage
    switch and the class's own extra terms (drive, trims). The linear gains move towards their
    targets by the class's smoothing fraction once per control step (ControlGrid::kStep samples,
    counted across blocks, so the glide does not depend on the host's block size), starting from
    silence.

    reset clears every state (filters, oversampling, the gain glides back to silence); a block
    whose output turns non-finite is silenced and the state reset, so one bad input sample costs
    at most the block it came in.

    Both curves start as 12AX7 centred at the default operating point 0.1, and the tube terms start
    as those of the 12AX7, so a block whose tube parameters hold no tube value has a defined gain.

    Threads: everything below the public interface runs on the audio thread (applyParameter,
    processChunk) or while nothing is processed (construction, onSampleRateChanged). Processing
    never allocates: the oversampled scratch and the cascades are sized at construction and longer
    blocks are processed in chunks of one control step. */
class PreampBase : public FxCommon
{
public:
    /** Samples per pass through the tube section (one control step at most); the scratch buffers
        hold twice as many. */
    static constexpr int32_t kMaxChunk = ControlGrid::kStep;
    static constexpr uint32_t kOversampling = 2;
    /** The rate the curves run at is at least this (unless the cascade's levels run out). */
    static constexpr double kMinCurveRate = 500000.0;

    /** The cascade levels that raise the doubled stream of a block rate to kMinCurveRate: 3 at
        44100 and 48000 Hz, 2 at 88200 and 96000 Hz. */
    static int32_t curveLevels (float sampleRate);

    /** Not while processing: recomputes the rate-dependent parts, then re-applies every
        parameter in index order. */
    void onSampleRateChanged() final;
    /** Audio thread, or while not processing: clears the base's states; classes add their own
        filters. */
    void reset() override;
    /** Not while either processes: every stored value, then the tubes the source has loaded. A
        tube parameter that holds no tube value keeps the tube chosen before it, so its stored
        value alone does not say which tube runs. */
    void copyStateFrom (IFxCommon& source) override;

protected:
    /** dB terms of the four curve gains. */
    struct GainTerms
    {
        float stage1In = 0.0f;
        float stage1Out = 0.0f;
        float stage2In = 0.0f;
        float stage2Out = 0.0f;
    };

    /** The tube-stage switch positions "Tube Stage: 1" to "Tube Stage: 6". */
    static const GainTerms& tubeStageTerms (int32_t stage);
    /** Position 1 to 5 of the five-position tube-stage knob (double comparisons with 0.3, 0.4,
        0.6 and 0.7). */
    static int32_t fivePositionTubeStage (float x);

    /** Three-band voicing network with its coefficient table, rebuilt for every rate. */
    struct VoicedSplitter
    {
        explicit VoicedSplitter (const DesignerTaper::Voicing& v) : voicing (v) { splitter.setTable (&table); }
        VoicedSplitter (const VoicedSplitter&) = delete;
        VoicedSplitter& operator= (const VoicedSplitter&) = delete;

        /** The table for the owner's rate; the knob's row applies from the next setKnob. */
        void prepare (float rate);
        /** Audio thread: clears the band histories; the table and knob stay. */
        void reset() { splitter.reset(); }

        const DesignerTaper::Voicing& voicing;
        ThreeBandSplitter::Table table {};
        ThreeBandSplitter splitter;
    };

    /** Filters run one after the other, each only while its switch value is not 0. */
    template <size_t N>
    struct FilterChain
    {
        std::array<FiltBiQuad, N> filters;
        std::array<float, N> enabled {};

        /** From in to out (in place allowed); in is copied when no filter runs. */
        void process (const float* in, float* out, uint32_t n)
        {
            const float* source = in;
            for (size_t i = 0; i < N; ++i)
            {
                if (enabled[i] != 0.0f)
                {
                    filters[i].process (source, out, n);
                    source = out;
                }
            }
            if (source != out)
                std::copy (in, in + n, out);
        }

        void reset()
        {
            for (FiltBiQuad& filter : filters)
                filter.reset();
        }
    };

    /** The bright switch: a ±3.5 dB high shelf at 3184 Hz, one of which runs on every block. */
    struct BrightShelves
    {
        FiltBiQuad boost;
        FiltBiQuad cut;

        void design (float sampleRate);
        FiltBiQuad& select (bool on) { return on ? boost : cut; }
        void reset()
        {
            boost.reset();
            cut.reset();
        }
    };

    /** The voicing table of the standard, glassy and metal preamps. */
    static const DesignerTaper::Voicing kStandardVoicing;

    /** The indexes of a class's stage-1 and stage-2 tube parameters. */
    struct TubeParameters
    {
        int32_t stage1;
        int32_t stage2;
    };

    /** The class's table (a static array), its tube parameters and the fraction of the way its
        stage gains move per block. */
    PreampBase (ParameterTable table, TubeParameters tubeParameters, float gainSmoothing);

    /** Constructor step of every class: designs for the current rate, then stores the table's
        defaults and applies them once in index order. */
    void initialise();

    /** The class's rate-dependent designs (fixed filters, voicing tables). Tube section, DC blocker C
        and the anti-alias filters are prepared by the base before it. */
    virtual void designForSampleRate() = 0;
    /** One chunk of at most kMaxChunk samples from in to out; in is never written. */
    virtual void processChunk (const float* in, float* out, uint32_t n) = 0;
    /** Stage 2 in place on n samples at the curves' rate; stage2PreviousInput carries the input
        across calls for the antiderivative kinds. */
    virtual void processSecondStage (float* x, uint32_t n)
    {
        stage2.processPolynomialAntiderivative (x, x, n, stage2PreviousInput);
    }

    /** The tube (0 to 2) of a tube parameter's value, or −1: choice n sent as n × 0.001 and
        compared exactly, ... */
    static int32_t exactTube (float x);
    /** ... or by ranges half-way between the choice values. */
    static int32_t rangeTube (float x);
    /** The low-cut span in Hz that a stage-2 tube (0 to 2) gives the preamps that have one. */
    static float lowCutSpanOf (int32_t tube);
    /** The extra terms of a drive knob: driveDb on both stage inputs. */
    static GainTerms driveTerms (float x) { return { driveDb (x), 0.0f, driveDb (x), 0.0f }; }

    // These four re-target the four linear gains from the new terms.
    /** Loads a preamp tube (0 12AX7, 1 12AT7, 2 12AU7) into stage 1 with its tube terms; any other
        value changes no term. */
    void selectStage1Tube (int32_t tube);
    /** The same for stage 2; true when a tube was loaded. */
    bool selectStage2Tube (int32_t tube);
    void setStageTerms (const GainTerms& terms);
    void setExtraTerms (const GainTerms& terms);

    /** Re-centres both tube curves at the operating point of knob x and sets it as their offset. */
    void setOperatingPoint (float x);
    /** DC blockers A (block rate) and B (doubled rate) both at f Hz. */
    void setLowCut (double f);
    /** Runs the inter-stage low-passes with these corners in the doubled-rate stream (held below
        its Nyquist). */
    void setInterStageLowpasses (float firstHz, float secondHz);

    /** DC blocker A to DC blocker C on n ≤ kMaxChunk samples, in place. */
    void processTubeSection (float* x, uint32_t n);

    // Laws and texts of the classes' parameter tables.
    /** The EQ gain scale: −15 dB at 0, 0 dB at 0.5, +15 dB at 1. */
    static float eqGainDb (float x) { return x * 30.0f - 15.0f; }
    /** The drive scale: −6 dB at 0, +6 dB at 1. */
    static float driveDb (float x) { return x * 12.0f - 6.0f; }
    /** The knob scale that reads 1 to 11. */
    static float knobPlusOneLaw (float x) { return x * 10.0f + 1.0f; }
    static std::wstring switchText (float x, const wchar_t* on, const wchar_t* off) { return x > 0.5f ? on : off; }
    /** "Tube Type: 12AX7", "Tube Type: 12AT7", "Tube Type: 12AU7" for tubes 0 to 2. */
    static std::wstring tubeTypeText (int32_t tube);
    static std::wstring tubeStageText (int32_t stage) { return formatText (L"Tube Stage: %d", stage); }
    /** "Tube Stage: 1" to "Tube Stage: 5" by the five-position knob. */
    static std::wstring fivePositionStageText (float x) { return tubeStageText (fivePositionTubeStage (x)); }
    static std::wstring brightText (float x) { return switchText (x, L"Bright On", L"Bright Off"); }

    /** "%1.2fdB" of the EQ gain scale. */
    static constexpr ParameterText kEqGainText = numberText (L"%1.2f", eqGainDb, L"dB");
    /** "%1.1f" of x·10 + 1. */
    static constexpr ParameterText kKnobPlusOneText = numberText (L"%1.1f", knobPlusOneLaw);

    AudioNonLinearCurve stage1;
    AudioNonLinearCurve stage2;
    FiltOnePole dcBlockerA;
    FiltOnePole dcBlockerB;
    FiltOnePole dcBlockerC;
    /** The input sample before the next one stage 2 gets at the curves' rate (whichever curve
        runs there). */
    float stage2PreviousInput = 0.0f;

private:
    void processChannels (float** in, float** out, int32_t numSamples) final;
    /** The rate-dependent designs: the base's, then the class's. */
    void designSection();
    /** Targets of the four linear gains from the current terms. */
    void updateStageGains();
    void smoothStageGains();

    ControlGrid grid;
    AudioUpDn upDown;
    FiltAliasing upsampledAliasing;
    FiltAliasing downsampledAliasing;
    std::vector<float> oversampled;
    /** Stage 1's input comes band-limited from the first anti-alias filter and stage 2's output
        goes to the second: there half-band first steps keep the folds out of the audio band. Between
        the stages the steep ones keep them out of stage 2's input altogether. */
    AudioUpDnCascade stage1Raising { uint32_t (kMaxChunk) * kOversampling, AliasingTaps::kHalfBandFirstStep,
                                     AliasingTaps::kSteepFirstStep };
    AudioUpDnCascade stage2Raising { uint32_t (kMaxChunk) * kOversampling, AliasingTaps::kSteepFirstStep,
                                     AliasingTaps::kHalfBandFirstStep };
    float stage1PreviousInput = 0.0f;
    std::array<FiltBiQuad, 2> interStageLowpasses;
    bool interStageLowpassesOn = false;

    const TubeParameters tubeParameters;
    /** The tube of each stage (0 12AX7, 1 12AT7, 2 12AU7). */
    std::array<int32_t, 2> loadedTubes { 0, 0 };
    GainTerms tubeTerms;
    GainTerms stageTerms;
    GainTerms extraTerms;
    std::array<float, 4> targetGains {};
    std::array<float, 4> smoothedGains {};
    const float gainSmoothing;
};
} // namespace DSPLib
