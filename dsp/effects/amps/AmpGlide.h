#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"

#include <cmath>
#include <cstdint>

namespace DSPLib
{
/** The pieces the amp engine's sections share: a glide stepped on the control grid, a peaking
    filter whose gain glides, and the history clears the building blocks leave to their owners. */
namespace AmpGlide
{
    /** Fraction of the way a glide moves per control step (ControlGrid::kStep samples): about
        15 ms to settle within a tenth at 44100 Hz. */
    inline constexpr float kFraction = 0.15f;

    inline float dbToGain (float db) { return float (std::pow (10.0, double (db) / 20.0)); }

    /** A linear gain moving towards its target once per control step. */
    struct Gain
    {
        float target = 1.0f;
        float current = 1.0f;

        /** Audio thread, once per control step. Lands on the target once within 1e-6 of it, so a
            settled glide stays exact. */
        void step()
        {
            current += (target - current) * kFraction;
            if (std::fabs (target - current) <= 1e-6f * std::fabs (target))
                current = target;
        }
        void snap() { current = target; }
    };

    /** A peaking filter whose gain in dB glides to its target once per control step; it is
        redesigned only while it moves. */
    struct Peak
    {
        FiltBiQuad filter;
        float hz = 1000.0f;
        float q = 0.7f;
        float rate = 44100.0f;
        float targetDb = 0.0f;
        float currentDb = 0.0f;

        void design (float newHz, float newQ, float newRate)
        {
            hz = newHz;
            q = newQ;
            rate = newRate;
            filter.setPeak (currentDb, hz, q, rate);
        }
        void step()
        {
            if (currentDb == targetDb)
                return;
            currentDb += (targetDb - currentDb) * kFraction;
            if (std::fabs (targetDb - currentDb) < 0.01f)
                currentDb = targetDb;
            filter.setPeak (currentDb, hz, q, rate);
        }
        void snap()
        {
            currentDb = targetDb;
            filter.setPeak (currentDb, hz, q, rate);
        }
    };
} // namespace AmpGlide
} // namespace DSPLib
