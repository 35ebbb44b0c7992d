#pragma once

#include "LibCommon.h"
#include "tables/AliasingTaps.h"

#include <cstdint>
#include <vector>

namespace DSPLib
{
/** Raises a block to factor x its length and lowers it again, around a nonlinear stage that runs
    at the raised rate. No filtering here: FiltAliasing runs in the raised stream after raising
    and before lowering. Both directions work in place. */
class AudioUpDn : public LibCommon
{
public:
    /** n input samples, n x factor output samples: out[i*factor + j] = in[i] (sample and hold, no
        zeros inserted, no gain). */
    static void upsample (const float* in, float* out, uint32_t factor, uint32_t n);

    /** n output samples from n x factor input samples: out[i] = in[(i + 1)*factor - 1], the last
        sample of every group. Factor 0 has no input to pick from and writes n zeros. */
    static void downsample (const float* in, float* out, uint32_t factor, uint32_t n);
};

/** One factor-2 step of an oversampling cascade: raise puts a zero after every sample and
    low-passes at the raised rate (gain 2, so the level stays); lower low-passes at the raised rate
    and keeps every second sample (the odd ones, so its newest input counts at once). The low-pass
    is a step table (AliasingTaps::Step) run polyphase, each branch over half the taps; a branch
    with a single non-zero tap (the half-band's) is a scaled delay.

    The two directions keep their own input histories, so one step serves both sides of a stage.
    Every output adds its products in tap order, so the result does not depend on where a block
    begins. */
class AudioUpDnStep
{
public:
    /** May allocate: room for blocks of up to maxLowSamples samples on the low-rate side. Starts
        with the half-band step both ways. */
    explicit AudioUpDnStep (uint32_t maxLowSamples);

    /** Not while processing: the low-passes of raise and of lower (up to
        AliasingTaps::kMaxStepTaps taps, odd counts); clears both histories. */
    void setTaps (const AliasingTaps::Step& raising, const AliasingTaps::Step& lowering);

    /** Audio thread: n low-rate samples in (n up to the room), 2n raised samples out; out must not
        overlap in. */
    void raise (const float* in, float* out, uint32_t n);
    /** Audio thread: 2n raised samples in, n low-rate samples out (n up to the room); in place
        allowed. */
    void lower (const float* in, float* out, uint32_t n);

    /** Audio thread: both histories back to silence. */
    void reset();

private:
    /** One polyphase branch: taps[j] applies to the branch's input j samples back. */
    struct Branch
    {
        std::vector<float> taps;
        int32_t single = -1; ///< the index of the only non-zero tap, or -1
    };

    /** The last history samples of one input stream, followed by room for a block. */
    struct Line
    {
        std::vector<float> samples;
        uint32_t history = 0;

        void prepare (uint32_t historyLength, uint32_t room);
        float* block() { return samples.data() + history; }
        /** Keeps the last history samples of the n just processed. */
        void advance (uint32_t n);
    };

    static void setBranch (Branch& branch, const float* taps, int32_t count, float scale);
    /** out[i] (+)= the branch applied to x at i, for i < n (x[-1] back to the history readable). */
    template <bool add>
    static void runBranch (const Branch& branch, const float* x, float* out, uint32_t n);

    uint32_t room;
    std::vector<float> evenOut, oddOut; ///< raise's two branches before they are interleaved
    Branch raiseEven, raiseOdd; ///< ×2: outputs 2i and 2i + 1 from the low-rate input
    Branch lowerOdd, lowerEven; ///< applied to the odd and the even raised inputs
    Line raiseInput, lowerOddInput, lowerEvenInput;
};

/** Raises an oversampled stream further by 2^levels through factor-2 steps (the first with the
    owner's choice of first steps, the others with AliasingTaps::kHalfBandStep), runs a stage at
    the raised rate and lowers its output back, so that what the stage makes above the stream's
    Nyquist is removed before it can fold back. Flat within 0.01 dB up to a quarter of the
    stream's rate; all linear phase, so the stage sees the stream delayed.

    Threads: construction and setLevels may allocate or clear (while not processing); process and
    reset run on the audio thread and never allocate. */
class AudioUpDnCascade
{
public:
    static constexpr int32_t kMaxLevels = 4;

    /** May allocate: scratch for chunks of up to maxChunk samples of the stream, at every level;
        the first step raises through firstRaising and lowers through firstLowering. No levels
        until setLevels. */
    AudioUpDnCascade (uint32_t maxChunk, const AliasingTaps::Step& firstRaising, const AliasingTaps::Step& firstLowering);

    /** Not while processing: 0 to kMaxLevels steps (0 runs the stage on the stream itself);
        clears the histories. */
    void setLevels (int32_t levels);
    int32_t getLevels() const { return levels; }

    /** Audio thread: n (up to maxChunk) samples of x in place: raised, stage (float* raised,
        uint32_t count) in place on n × 2^levels samples, lowered back into x. */
    template <typename Stage>
    void process (float* x, uint32_t n, Stage&& stage)
    {
        float* raised = raise (x, n);
        stage (raised, n << uint32_t (levels));
        lower (raised, x, n);
    }

    /** Audio thread: every step's histories back to silence. */
    void reset();

private:
    float* raise (float* x, uint32_t n);
    void lower (float* raised, float* x, uint32_t n);

    std::vector<AudioUpDnStep> steps;          ///< step L raises from level L to L + 1
    std::vector<std::vector<float>> levelData; ///< the stream at level L + 1
    int32_t levels = 0;
};
} // namespace DSPLib
