#pragma once

#include "framework/EarlyReflectionLine.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/revmodel.h"

#include <array>

namespace DSPLib
{
/** The room-ambience design of the "zunt.roomControl" blocks: early reflections from a
    recirculating six-tap delay network and a diffuse tail from the reverb core, both fed with a
    darkened copy of the input, summed, coloured by a tone shelf and added to the dry signal at the
    mix level. The variants differ only in how the engine hands them channels: one stereo instance,
    whose tap network hears the mean of both channels while each channel has its own reverb, tone
    shelf and dry signal, or one instance per channel.

    Every signal in the chain is causal and sample by sample, so blocks are worked through in
    fixed chunks with member scratch: processing never allocates, and input and output may share
    memory. reset (at a power switch, and the block's own answer to a non-finite output) clears the
    tap ring, the reverb tail and every filter state. */
class RoomControlBase : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kRoomSize,
        kDamping,
        kTone,
        kMix,
        kUnused,
        kNumParameters
    };

    /** One row per parameter, in index order; texts are the base's (value × 10). */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kRoomSize
        knob (0.6f), // kDamping
        knob (0.5f), // kTone: −15 .. +15 dB shelf
        knob (0.5f), // kMix: wet level added to the dry signal
        storedOnly (0.0f), // kUnused
    };

    /** How a room variant maps its knobs and places its taps; the rest of the design is shared. */
    struct RoomDesign
    {
        /** The core's room-size control: low + span · knob. */
        double roomSizeLow;
        double roomSizeSpan;
        /** The core's damping: offset + span · (1 − knob). */
        double dampingOffset;
        double dampingSpan;
        /** True: the taps keep their spacing in time at every rate; false: the line's fixed sample counts. */
        bool tapsInTime;
    };
    /** The engine's room stage. */
    static constexpr RoomDesign kRoomStage { 0.2, 0.4, 0.7, 0.1, true };

    static constexpr int32_t kRingSize = EarlyReflectionLine::kLength;
    static constexpr int kNumTaps = EarlyReflectionLine::kNumTaps;

    /** Audio thread (or not processing). */
    void reset() override;
    void process (ProcessBlock& block) override;
    /** Clears the tap ring, sizes the reverb core and redesigns every filter and tap for the rate. */
    void onSampleRateChanged() override;

    int32_t getTapDelay (int tap) const { return tapLine.getDelay (tap); }

protected:
    explicit RoomControlBase (const RoomDesign& design = kRoomStage);

    void applyParameter (int32_t index, float value) override;

private:
    static constexpr int32_t kMaxChannels = 2;
    static constexpr int32_t kChunkSize = 256;

    struct Channel
    {
        FiltBiQuad inputShelf;
        FiltBiQuad toneShelf;
        std::array<float, kChunkSize> dry {};
        std::array<float, kChunkSize> shelved {};
    };

    void processChunk (const ProcessBlock& block, int32_t offset, int32_t numSamples);
    std::array<Channel, kMaxChannels> channels;
    FiltBiQuad tapShelf;
    const RoomDesign design;
    EarlyReflectionLine tapLine;
    std::array<float, kChunkSize> taps {};
    float mix = 0.0f;
    revmodel core;
};
} // namespace DSPLib
