/*
 * Runs each block through the line pair with the current image and sample rate; a reset leaves the
 * image settings alone.
 */
#include "LinePairChorus.h"

namespace DSPLib
{
void LinePairChorus::reset()
{
    lines.reset();
}

void LinePairChorus::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 2;
}

void LinePairChorus::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) { lines.process (part, image, getSampleRate()); });
}
} // namespace DSPLib
