#include "FirConvolver.h"

#include "Convolution.h"
#include "TripleBuffer.h"

#include <algorithm>
#include <thread>

namespace DSPLib
{
/** One convolution engine with room for `capacity` taps, and the slots that bring it tap sets. */
struct FirConvolver::Engine
{
    struct TapSet
    {
        std::vector<float> taps;
        int32_t count = 0;
    };

    explicit Engine (int32_t maxTaps) : capacity (maxTaps)
    {
        convolver.prepare (capacity, kEngineBlockSize);
        tapSets.forEachSlot ([this] (TapSet& slot) { slot.taps.assign (static_cast<size_t> (capacity), 0.0f); });
    }

    const int32_t capacity;
    StreamingConvolver convolver;
    TripleBuffer<TapSet> tapSets; // control thread writes, audio thread reads
    int32_t appliedLimit = -1; // audio thread: the tap limit the convolver was given taps under
};

FirConvolver::FirConvolver() = default;

FirConvolver::~FirConvolver()
{
    delete engine.load();
}

void FirConvolver::reserve (int32_t maxTaps)
{
    reservedTaps = std::max (reservedTaps, maxTaps);
    engineFor (maxTaps);
}

void FirConvolver::setLength (int32_t numTaps)
{
    length = std::max (numTaps, 0);
    engineFor (length);
}

void FirConvolver::setTaps (const float* source)
{
    if (source == nullptr)
        return;
    currentTaps.assign (source, source + length);
    publishTaps (engineFor (length));
}

FirConvolver::Engine& FirConvolver::engineFor (int32_t numTaps)
{
    Engine* current = engine.load (std::memory_order_acquire);
    if (current != nullptr && numTaps <= current->capacity)
        return *current;

    auto* bigger = new Engine (std::max ({ numTaps, reservedTaps, 1 }));
    publishTaps (*bigger); // keeps playing the current taps until the caller sends new ones
    Engine* replaced = engine.exchange (bigger, std::memory_order_seq_cst);

    // The audio thread marks the engine it uses before it touches it and re-checks that it is
    // still the current one, so once the mark differs from `replaced` it can never go back to it.
    while (replaced != nullptr && engineInUse.load (std::memory_order_seq_cst) == replaced)
        std::this_thread::yield();
    delete replaced;
    return *bigger;
}

void FirConvolver::publishTaps (Engine& target)
{
    auto& slot = target.tapSets.writeSlot();
    std::copy (currentTaps.begin(), currentTaps.end(), slot.taps.begin());
    slot.count = static_cast<int32_t> (currentTaps.size());
    target.tapSets.publish();
}

FirConvolver::Engine* FirConvolver::acquireEngine()
{
    Engine* current = engine.load (std::memory_order_seq_cst);
    for (;;)
    {
        engineInUse.store (current, std::memory_order_seq_cst);
        Engine* again = engine.load (std::memory_order_seq_cst);
        if (again == current)
            return current;
        current = again;
    }
}

void FirConvolver::releaseEngine()
{
    engineInUse.store (nullptr, std::memory_order_release);
}

void FirConvolver::process (const float* in, float* out, int32_t n)
{
    if (n <= 0)
        return;
    Engine* current = acquireEngine();
    if (current == nullptr)
    {
        std::fill (out, out + n, 0.0f);
    }
    else
    {
        if (current->tapSets.fetch() || current->appliedLimit != tapLimit)
        {
            const auto& slot = current->tapSets.readSlot();
            current->convolver.setTaps (slot.taps.data(), std::min (slot.count, tapLimit));
            current->appliedLimit = tapLimit;
        }
        current->convolver.process (in, out, n);
    }
    releaseEngine();
}

void FirConvolver::limitTaps (int32_t maxTaps)
{
    tapLimit = std::max (maxTaps, 0);
}

void FirConvolver::reset()
{
    if (Engine* current = acquireEngine())
        current->convolver.reset();
    releaseEngine();
}
} // namespace DSPLib
