/*
 * Checks through its getters what AmpBias holds when constructed and after setup, with no audio
 * processed.
 */
#include "framework/AmpBias.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DSPLib;

TEST (AmpBias, ConstructionSetsTheDcBlockerPoleOnly)
{
    AmpBias bias;
    EXPECT_EQ (bias.getDcBlocker().getR(), 0.995f);
    EXPECT_FALSE (bias.isSetUp());
    EXPECT_EQ (bias.getEnvelope(), 0.0f);
    for (float p : bias.getShift())
        EXPECT_EQ (p, 0.0f);
}

TEST (AmpBias, SetupStoresTheShiftAndOneAndTwoAndAHalfMillisecondCoefficients)
{
    AmpBias bias;
    bias.setup (0.1f, 0.2f, 3.0f, 5.0f, 4.0f, 48000.0f);
    EXPECT_TRUE (bias.isSetUp());
    const auto& shift = bias.getShift();
    EXPECT_EQ (shift[0], 0.1f);
    EXPECT_EQ (shift[1], 0.2f);
    // Not stored as given: 3.0 and 5.0 become 1.5 and 3.5.
    EXPECT_EQ (shift[2], 1.5f);
    EXPECT_EQ (shift[3], 3.5f);
    EXPECT_EQ (shift[4], 4.0f);
    // At 48 kHz, 1 ms is 48 samples and 2.5 ms is 120, giving about 0.0206 and 0.0083.
    EXPECT_FLOAT_EQ (bias.getAttack(), float (1.0 - std::exp (-1.0 / 48.0)));
    EXPECT_FLOAT_EQ (bias.getRelease(), float (1.0 - std::exp (-1.0 / 120.0)));
}
