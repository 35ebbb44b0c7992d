#pragma once

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The design of one linear-phase EQ band: a second-order cookbook filter (peak, shelves, low- or
    high-pass; R. Bristow-Johnson's Audio EQ Cookbook) turned into 256 FIR taps. The biquad's
    impulse response (1024 samples) is placed to start at tap 127 and shaped by a Hamming window,
    so the band delays by 127 samples and keeps about the first 129 samples of the response; the
    windowed tail of the 1024 samples fills taps 0 to 126 (negligible for a decaying design).

    A design that would not be finite (a Q of 0 or below, a0 of zero) is refused: the previous
    coefficients and taps stay. Frequencies are in cycles per sample. */
class LinearPhaseFilterCore
{
public:
    enum Type : int32_t
    {
        kNone = 0,
        kPeak = 1,
        kLowShelf = 2,
        kHighShelf = 3,
        kLowPass = 4,
        kHighPass = 5
    };

    static constexpr int32_t kTaps = 256;
    static constexpr int32_t kDelay = 127;
    static constexpr int32_t kResponseLength = 1024;

    struct Coefficients
    {
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a0 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };

    /** Stores the settings and designs again; false (nothing changed) for a design that would not
        be finite. An unknown type keeps the coefficients and builds the same taps. */
    bool design (int32_t type, float gainDb, float q, float cyclesPerSample);

    const std::array<float, kTaps>& getTaps() const { return taps; }
    /** Normalised (a0 = 1) after a design. */
    const Coefficients& getCoefficients() const { return coefficients; }
    int32_t getType() const { return type; }
    float getGainDb() const { return gainDb; }
    float getQ() const { return q; }
    float getFrequency() const { return frequency; }

    /** The Hamming window of the frame at tap j: 0.54 − 0.46 cos(2πj / 255). */
    static double window (int32_t j);

private:
    static bool designBiquad (int32_t type, float gainDb, float q, float frequency, Coefficients& c);
    void buildFir();

    int32_t type = kNone;
    float gainDb = 0.0f;
    float q = 0.707f;
    float frequency = 0.5f;
    Coefficients coefficients;
    std::array<float, kTaps> taps {};
};
} // namespace DSPLib
