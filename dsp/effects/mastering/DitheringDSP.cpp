/*
 * Adds dither noise to a block: a random integer is centred, scaled to one step of the input word,
 * run through the selected shaping filter and added to the sample. Setting the bit depths only
 * stores them; the range and step scale are computed when the dither bits are set, so the depths
 * must come first. While there is no range, the signal passes unchanged. The generator and both
 * histories carry on from one block to the next.
 */
#include "DitheringDSP.h"

#include "framework/TraceSink.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace DSPLib
{
namespace
{
    uint32_t clockSeed()
    {
        using namespace std::chrono;
        return uint32_t (duration_cast<seconds> (system_clock::now().time_since_epoch()).count());
    }

    /** Error-feedback sets, newest past input first: x[n] − Σ c[k] x[n−1−k]. The five- and
        nine-tap sets are the published E-weighted noise-shaping filters. */
    constexpr float kFiveTapSet[] { 2.033f, -2.165f, 1.959f, -1.590f, 0.6149f };
    constexpr float kNineTapSet[] { 2.847f, -4.685f, 6.214f, -7.184f, 6.639f, -5.032f, 3.263f, -1.632f, 0.4191f };
} // namespace

DitheringDSP::DitheringDSP() : generator (clockSeed()) { TraceSink::instance().startPrinting(); }

void DitheringDSP::setNoiseShaping (int32_t kind)
{
    noiseShaping = kind;
    // The shaping filters share these histories, so samples left by one kind would otherwise feed
    // the taps of the next.
    inputHistory.fill (0.0f);
    outputHistory.fill (0.0f);
}

void DitheringDSP::setInOutBitDepth (int32_t in, int32_t out)
{
    TraceSink::instance().write ("DitheringDSP::SetInOutBitDepth in_bit_depth:%d out_bit_depth:%d\n", in, out);
    inBitDepth = in;
    outBitDepth = out;
}

void DitheringDSP::setDitherBit (int32_t bits)
{
    TraceSink::instance().write ("DitheringDSP::SetDitherBit dither_bit:%d\n", bits);
    if (bits != 1 && bits != 2)
        return;
    // Going from 24 to 20 bits with 2 dither bits gives 24 - 20 + 2 = 6 bits, a range of 64 and
    // noise of -32..31 steps. When the output is not shorter than the input, the dither bits alone
    // count.
    signalBits = inBitDepth > outBitDepth ? inBitDepth - outBitDepth + bits : bits;
    // Word lengths the engine is given stay within 8..24 bits: at most 2^18 values.
    signalBits = std::clamp (signalBits, 0, 30);
    // The upper clamp of 30 keeps this shift within a positive int32_t.
    noiseRange = int32_t (1) << signalBits;
    stepScale = float (std::ldexp (1.0, -(std::max (inBitDepth, 1) - 1)));
    TraceSink::instance().write ("m_dither_signal_bit:%d, m_noise_range:%d\n", signalBits, noiseRange);
}

int32_t DitheringDSP::draw()
{
    // Both bounds are inclusive, hence the - 1. The range must be at least 1 here, which process
    // checks before it draws.
    std::uniform_int_distribution<int32_t> uniform (0, noiseRange - 1);
    switch (ditherType)
    {
        case kRectangular: return uniform (generator);
        case kTriangular:
        {
            // The halved sum stays in 0..range - 1: with a range of 4, draws of 3 and 2 give 5 / 2
            // = 2.
            const int32_t first = uniform (generator);
            return (first + uniform (generator)) / 2;
        }
        default: return 0;
    }
}

float DitheringDSP::shape (float v)
{
    auto pushInput = [this] (float x) {
        // Source and destination overlap one place apart, so the copy runs from the end; a forward
        // copy would smear the newest value over the array.
        std::copy_backward (inputHistory.begin(), inputHistory.end() - 1, inputHistory.end());
        inputHistory[0] = x;
    };
    const auto& x = inputHistory; // x[k] is x[n − 1 − k] until the push
    float noise = v;
    switch (noiseShaping)
    {
        case kFirstOrder: noise = v - 0.95f * x[0]; break;
        case kFourthOrderRecursive:
        {
            const auto& y = outputHistory;
            noise = x[0] - 1.1474f * x[1] + 0.5383f * x[2] - 0.352f * x[3] + 0.3475f * x[4] - 1.0587f * y[0]
                  - 0.0676f * y[1] + 0.6054f * y[2] + 0.2738f * y[3];
            // y refers to this same array, so it may shift only after the sum has been formed.
            std::copy_backward (outputHistory.begin(), outputHistory.end() - 1, outputHistory.end());
            outputHistory[0] = noise;
            break;
        }
        case kFiveTap:
        case kNineTap:
        {
            const float* c = noiseShaping == kFiveTap ? kFiveTapSet : kNineTapSet;
            const size_t taps = noiseShaping == kFiveTap ? std::size (kFiveTapSet) : std::size (kNineTapSet);
            float feedback = 0.0f;
            for (size_t k = 0; k < taps; ++k)
                feedback += c[k] * x[k];
            noise = v - feedback;
            break;
        }
        default: return v; // no shaping: the histories stay as they are
    }
    // The raw draw is stored, not the shaped result, so the first-order and tap-set filters have a
    // finite response.
    pushInput (v);
    return noise;
}

void DitheringDSP::process (const float* in, float* out, uint32_t n)
{
    // No range, or a type that draws nothing: no noise (rather than a constant offset).
    if (noiseRange <= 0 || (ditherType != kRectangular && ditherType != kTriangular))
    {
        if (in != out)
            std::copy (in, in + n, out);
        return;
    }
    const int32_t half = noiseRange / 2;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float v = float (draw() - half) * stepScale;
        out[i] = in[i] + shape (v);
    }
}
} // namespace DSPLib
