#pragma once

#include "Convolution.h"
#include "LibCommon.h"

#include <cstdint>

namespace DSPLib
{
/** A loudspeaker cabinet with its microphone: the signal convolved with one of 49 built-in impulse
    responses, each stored per table rate. Entry 0 switches the convolution off (the block passes
    through unchanged); entry 1 is "Bassman59", entries 2 to 48 are unnamed.

    The owner selects an entry at its own rate and selects it again after a rate change; the
    convolution history carries across entry, rate and block-length changes (entry 0 leaves it
    untouched). Where the owner's rate has no response for an entry (entries 19 to 48 at
    22050 Hz, 40 to 48 at 32000 Hz, any entry at a rate without tables) the same entry of the
    nearest rate that has it is used, so a missing response is never read.

    Threads: every call comes from the owner's audio thread (or before processing starts); none of
    them allocates or locks after construction. */
class CabSim : public LibCommon
{
public:
    static constexpr int32_t kNumEntries = 49;

    /** May allocate: room for the longest response of any rate; then selects entry 1 at
        kFallbackTableRate. */
    CabSim();

    /** Selects entry index (0 = off) at sampleRate and gives the tap count that rate's default.
        Indexes outside 0..48 are ignored. */
    void setCabinet (int32_t index, float sampleRate);

    /** Convolves the first n samples of the response, clamped to 1..getStoredLength(); samples
        past the response's non-zero part are zeros and change nothing. */
    void setTapCount (int32_t n);

    int32_t getTapCount() const { return tapCount; }
    /** Length every response of the selected entry's rate is stored at (zeros past its end). */
    int32_t getStoredLength() const { return storedLength; }
    bool isEnabled() const { return enabled; }
    /** The selected response: its non-zero samples and how many there are. */
    const float* getResponse() const { return response; }
    int32_t getResponseLength() const { return responseLength; }

    /** in == out allowed; any n. */
    void process (const float* in, float* out, uint32_t n);

    /** Audio thread: clears the convolution history; the entry and its taps stay. */
    void reset() { convolver.reset(); }

private:
    void applyTaps();

    bool enabled = false;
    const float* response = nullptr;
    const float* appliedResponse = nullptr; // what the convolver holds
    int32_t responseLength = 0;
    int32_t storedLength = 0;
    int32_t tapCount = 471;
    StreamingConvolver convolver;
};
} // namespace DSPLib
