#include "GlidingPreDelay.h"

#include <cmath>

namespace DSPLib
{
void GlidingPreDelay::process (const float* in, float* out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
    {
        // Near a long delay the step drops below the float's resolution before the difference
        // reaches 0.0001: a step that no longer moves snaps as well, so the glide always ends.
        const float difference = target - delay;
        const float next = delay + difference * 0.01f;
        delay = std::fabs (difference) < 0.0001f || next == delay ? target : next;
        line.write (in[i]);
        // Distance 1 is the sample just written: a delay of d samples reads at d + 1.
        out[i] = line.readInterpolated (delay + 1.0f);
    }
}
} // namespace DSPLib
