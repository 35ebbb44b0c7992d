/*
 * Compresses first and shelves the result in place, so tone never alters the gain.
 */
#include "ShelvedLogLawCompressor.h"

namespace DSPLib
{
void ShelvedLogLawCompressor::runStages (const float* in, float* out, uint32_t n)
{
    law.process (in, out, n);
    toneShelf.process (out, out, n);
}
} // namespace DSPLib
