#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace DSPLib
{
/** Dither noise for one channel before a word-length reduction: random integers (rectangular, or
    triangular as the halved sum of two draws) spanning 2^signalBits input steps, centred on zero,
    scaled to full scale by the input word length, optionally coloured by one of four noise-shaping
    filters, and added to the signal. It does not quantise; the samples stay floats.

    With input depth 24, output depth 16 and 1 dither bit the noise takes the 512 values
    −256..255 × 2^−23, about one 16-bit step either way. An unknown dither type adds nothing.

    Each engine has its own generator, seeded from the clock at construction (seed() makes a run
    repeatable). Held by value; its owner's audio thread is the only caller of every method. */
class DitheringDSP
{
public:
    enum DitherType : int32_t
    {
        kNoDither = 0,
        kRectangular = 1,
        kTriangular = 2
    };

    enum Shaping : int32_t
    {
        kNoShaping = 0,
        kFirstOrder = 1,
        kFourthOrderRecursive = 2,
        kFiveTap = 3,
        kNineTap = 4
    };

    DitheringDSP();

    void setDitherType (int32_t type) { ditherType = type; }
    /** Also clears the shaping filter's histories. */
    void setNoiseShaping (int32_t kind);
    /** Traced; the noise range follows at the next setDitherBit. */
    void setInOutBitDepth (int32_t in, int32_t out);
    /** 1 or 2 bits of noise beyond the removed ones (others change nothing); traced. */
    void setDitherBit (int32_t bits);
    /** A repeatable sequence of draws. */
    void seed (uint32_t value) { generator.seed (value); }

    /** n samples: out[i] = in[i] + noise; in and out may be the same array. */
    void process (const float* in, float* out, uint32_t n);

    int32_t getSignalBits() const { return signalBits; }
    int32_t getNoiseRange() const { return noiseRange; }
    /** One draw r in 0..range − 1 of the current type (tests). */
    int32_t draw();

private:
    float shape (float v);

    std::mt19937 generator;
    int32_t ditherType = kNoDither;
    int32_t noiseShaping = kNoShaping;
    int32_t inBitDepth = 0;
    int32_t outBitDepth = 0;
    int32_t signalBits = 0;
    int32_t noiseRange = 0;
    float stepScale = 0.0f;
    /** Newest first. */
    std::array<float, 10> inputHistory {};
    std::array<float, 10> outputHistory {};
};
} // namespace DSPLib
