#pragma once

#include "framework/FiltBiQuad.h"

#include <cstddef>
#include <cstdint>

namespace DSPLib
{
/** The band chain shared by the designer EQs: second-order sections run one after another on one
    block. */
namespace BiQuadCascade
{
    /** Runs sections[0 .. count − 1] in order from in to out (in == out allowed). runs, when given,
        says per section whether it runs on this block; a skipped section keeps its state, so it
        resumes where it stopped. With no section running, out is a copy of in. Audio thread:
        allocates nothing. */
    void process (FiltBiQuad* sections, size_t count, const bool* runs, const float* in, float* out, uint32_t n);
} // namespace BiQuadCascade
} // namespace DSPLib
