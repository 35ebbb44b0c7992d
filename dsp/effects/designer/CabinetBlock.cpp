#include "CabinetBlock.h"

namespace DSPLib
{
void CabinetBlock::onSampleRateChanged()
{
    voicing.prepare (getSampleRate());
    applyAllParameters();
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
} // namespace DSPLib
