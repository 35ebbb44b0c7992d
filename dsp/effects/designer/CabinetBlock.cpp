/*
 * Routes the shared cabinet parameters into the voicing and steps its glides on a grid that counts
 * samples across chunks.
 */
#include "CabinetBlock.h"

namespace DSPLib
{
void CabinetBlock::onSampleRateChanged()
{
    // Must come first: selecting a cabinet or microphone below designs filters with the rate
    // stored here.
    voicing.prepare (getSampleRate());
    grid.restart();
    applyAllParameters();
}

void CabinetBlock::reset()
{
    voicing.reset();
    grid.restart();
}

void CabinetBlock::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kCabinet: cabinetChosen (voicing.selectCabinet (value)); break;
        case kMicrophone: voicing.setMicrophone (value); break;
        case kLevel: voicing.setLevel (value); break;
        case kPositionX: voicing.setPositionX (value); break;
        case kPositionY: voicing.setPositionY (value); break;
        case kBlend: voicing.setBlend (value); break;
        default: applyOwnParameter (index, value); break;
    }
}

void CabinetBlock::voiceChunk (float* buffer, int32_t n)
{
    grid.run (
        n, [this] { voicing.step(); }, [&] (int32_t offset, int32_t count) { voicing.process (buffer + offset, uint32_t (count)); });
}

void CabinetBlock::skipChunk (int32_t n)
{
    // Both callbacks are empty: the grid position advances while the glides stand still, so the
    // next voiced chunk steps at the right samples.
    grid.run (n, [] {}, [] (int32_t, int32_t) {});
}
} // namespace DSPLib
