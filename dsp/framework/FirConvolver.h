#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace DSPLib
{
/** Streaming FIR convolution of float blocks with a tap set: y[k] = sum_j taps[j] * x[k - j] over
    the whole input stream, with no added latency (tap 0 multiplies the current sample).

    Threads: the taps come from a control thread (a loaded impulse response, a computed match
    curve) while the audio thread runs process. setLength and setTaps build the new tap set off
    the audio thread and hand it over without a lock on the audio side; process switches to it at
    the start of its next block. Tap sets travel through three preallocated slots. When a tap
    count outgrows what was reserved, a whole new convolution engine is built and swapped in; the
    control thread frees the one it replaces only after the audio thread has left it (the audio
    thread marks the engine it is using), so nothing the audio thread may still read is freed.

    The input history survives tap changes, block-length changes and new tap counts within the
    reserve, so a new response continues over the previous input instead of starting from
    silence. Only an engine built for a larger tap count starts with an empty history.

    One control thread at a time per convolver (the owner serialises its calls). */
class FirConvolver
{
public:
    FirConvolver();
    ~FirConvolver();

    FirConvolver (const FirConvolver&) = delete;
    FirConvolver& operator= (const FirConvolver&) = delete;

    /** Control thread, may allocate: room for tap sets of up to maxTaps taps, so that later
        tap sets up to that count are handed over without allocating. */
    void reserve (int32_t maxTaps);

    /** Control thread, may allocate: the tap count T that the next setTaps copies (0 = silence). */
    void setLength (int32_t numTaps);
    int32_t getLength() const { return length; }

    /** Control thread: copies getLength() taps from source and hands them to the audio thread,
        which convolves with them from its next process on. */
    void setTaps (const float* source);

    /** Audio thread: convolves with at most the first maxTaps taps of every tap set from the next
        process on (the whole set by default), so an owner can shorten a loaded response without
        a new hand-over. Never allocates or locks. */
    void limitTaps (int32_t maxTaps);

    /** Audio thread: convolves n samples; in and out may be the same array. Outputs silence until
        the first tap set arrives. Never allocates or locks. */
    void process (const float* in, float* out, int32_t n);

    /** Audio thread: forgets the input history. */
    void reset();

    /** The block size the engine is prepared for: blocks of this many samples cost least, longer
        ones are split into such blocks. */
    static constexpr int32_t kEngineBlockSize = 256;

private:
    struct Engine;

    /** Control: the engine that tap sets of numTaps go to; swaps in a bigger one if needed. */
    Engine& engineFor (int32_t numTaps);
    /** Control: hands currentTaps to an engine. */
    void publishTaps (Engine& target);
    /** Audio: the current engine, marked as in use until releaseEngine. */
    Engine* acquireEngine();
    void releaseEngine();

    // Control thread only.
    std::vector<float> currentTaps; // the newest tap set, carried over into a bigger engine
    int32_t length = 0;
    int32_t reservedTaps = 0;

    static constexpr int32_t kNoTapLimit = 0x7fffffff;
    int32_t tapLimit = kNoTapLimit; // audio thread only

    std::atomic<Engine*> engine { nullptr }; // written by the control side only
    std::atomic<Engine*> engineInUse { nullptr }; // written by the audio side only
};
} // namespace DSPLib
