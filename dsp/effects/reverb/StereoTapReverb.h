#pragma once

#include "ReverbKit.h"

#include "framework/EarlyReflectionLine.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/revmodel.h"

#include <array>

namespace DSPLib
{
/** The stereo tap-line reverb the voiced reverbs share: the early-reflection line hears the input
    (the mean of both channels in stereo), its output passes an early shelf; each channel's own
    reverb core network gives the tail, which passes that side's late shelf; the two are weighed,
    scaled by the wet factor, darkened by that side's tone low-pass, added to the channel's own dry
    signal and scaled by the output level. Derived classes map their knobs onto the setters.

    Blocks are worked through in fixed chunks with member scratch: processing never allocates, the
    input is only read, and the output may be the input. reset clears every state. */
class StereoTapReverb : public FxCommon
{
public:
    /** Audio thread (or not processing): the tap line, the tail and every filter state. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Clears the tap line, sizes the core and places the taps for the rate, then applies every
        stored value again so every design follows the rate. */
    void onSampleRateChanged() override;
    void getChannelMode (int32_t* mode) override { *mode = 2; }

    int32_t getTapDelay (int tap) const { return tapLine.getDelay (tap); }

    enum class TapDelays
    {
        fixed, ///< the same sample counts at every rate
        scaledToRate ///< the counts scaled from 44.1 kHz to the rate
    };

protected:
    StereoTapReverb (ParameterTable table, TapDelays tapDelays);

    /** Audio thread (or not processing). */
    void loadVoicing (const LateVoicing& voicing);
    void setRoomSize (float size) { core.setRoomSize (size); }
    void setToneKnob (float knob);
    void setWetFactor (float factor) { wetFactor = factor; }
    void setOutputLevel (float factor) { outputLevel = factor; }

private:
    static constexpr int32_t kMaxChannels = 2;
    static constexpr double kTapFeedback = 0.3;

    struct Channel
    {
        FiltBiQuad lateShelf;
        FiltBiQuad tone;
        std::array<float, reverbkit::kChunkSize> dry {};
    };

    void processChunk (const ProcessBlock& block, int32_t offset, int32_t n);

    const TapDelays tapDelays;
    EarlyReflectionLine tapLine;
    revmodel core;
    FiltBiQuad earlyShelf;
    std::array<Channel, kMaxChannels> channels;
    std::array<float, reverbkit::kChunkSize> early {};
    float earlyGain = 0.0f;
    float lateGain = 0.0f;
    float wetFactor = 0.0f;
    float outputLevel = 1.0f;
};
} // namespace DSPLib
