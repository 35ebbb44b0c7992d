#pragma once

#include "effects/designer/BiQuadBankStage.h"

#include "framework/ParameterTable.h"

#include <string>

namespace DSPLib
{
/** Knob laws and texts the distortion designer's EQ stages share. */
namespace DistEqTexts
{
    /** 24v − 12 dB and 36v − 18 dB, in double. */
    inline double gain12Db (float v) { return double (v) * 24.0 - 12.0; }
    inline double gain18Db (float v) { return double (v) * 36.0 - 18.0; }

    /** Any thread: the gain text of each law. */
    inline std::wstring gain12Text (float v) { return BiQuadBankStage::gainText (gain12Db (v)); }
    inline std::wstring gain18Text (float v) { return BiQuadBankStage::gainText (gain18Db (v)); }

    inline float percent (float v) { return v * 100.0f; }
    /** The mix row of the filter stages: 100 % wet by default. */
    inline constexpr ParameterSpec kMixRow = knob (1.0f, numberText (L"%1.0f%%", percent));
    /** The ±18 dB level row. */
    inline constexpr ParameterSpec kLevelRow = knob (0.5f, wordsText (gain18Text));
} // namespace DistEqTexts
} // namespace DSPLib
