#pragma once

#include "BoundedQueue.h"

#include <cstdint>

namespace DSPLib
{
/** One parameter write as a control thread made it. */
struct ControlWrite
{
    int32_t index = 0;
    float value = 0.0f;
};

/** The parameter writes of one effect: any number of control threads push, the audio thread pops
    them in call order. Hosts deliver several automation points between two blocks; applying them in
    call order keeps the parameters whose meaning depends on the state before them (a taper chosen
    before a level is set) exact. */
class ControlQueue : public BoundedQueue<ControlWrite, 256>
{
public:
    using Write = ControlWrite;
};
} // namespace DSPLib
