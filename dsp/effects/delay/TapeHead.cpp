/*
 * Sets the head's slow glide once and brings playback back to silence, leaving the feedback gain
 * alone.
 */
#include "TapeHead.h"

namespace DSPLib
{
TapeHead::TapeHead()
{
    read.glide.k = 0.001f;
    read.glide.epsilon = 0.00001f;
    read.glide.landOnStall = false;
}

void TapeHead::reset()
{
    line.restart();
    read.glide.current = 0.0f;
    last = 0.0f;
}
} // namespace DSPLib
