#pragma once

#include "framework/FormatText.h"
#include "framework/ParameterTable.h"

#include <cstdint>
#include <string>

namespace DSPLib
{
/** The parameter order of the designers' eight-band parametric EQs, with the rows and texts they
    share: the dry/wet mix, a ±6 dB level, then per band its gain (dB), frequency (Hz), Q and
    switch (only exactly 1 runs the band). */
struct ParametricBandLayout
{
    static constexpr int32_t kNumBands = 8;

    enum Parameter : int32_t
    {
        kMix,
        kLevel,
        kFirstBandParameter,
        kNumParameters = kFirstBandParameter + 4 * kNumBands
    };

    /** The four parameters of band 0..7. */
    static constexpr int32_t gainIndex (int32_t band) { return kFirstBandParameter + 4 * band; }
    static constexpr int32_t frequencyIndex (int32_t band) { return gainIndex (band) + 1; }
    static constexpr int32_t qIndex (int32_t band) { return gainIndex (band) + 2; }
    static constexpr int32_t switchIndex (int32_t band) { return gainIndex (band) + 3; }
    /** The band of a band parameter. */
    static constexpr int32_t bandOf (int32_t index) { return (index - kFirstBandParameter) / 4; }

    static constexpr float kMaxGainDb = 30.0f;

    /** The level knob, 12x − 6 dB, in double. */
    static double levelDb (float x) { return double (x) * 12.0 - 6.0; }
    /** "%1.1fdB" of the level. */
    static std::wstring levelText (float x) { return formatText (L"%1.1fdB", levelDb (x)); }
    static float percentLaw (float x) { return x * 100.0f; }

    static constexpr ParameterSpec kGainRow = ranged (-kMaxGainDb, kMaxGainDb, 0.0f);
};
} // namespace DSPLib
