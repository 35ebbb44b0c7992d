#pragma once

#include "DrivePedal.h"
#include "KnobFilter.h"

namespace DSPLib
{
/** A drive pedal whose tone knob sets one shelving filter after the chain (parameter 1), with
    drive (0) and level (2) around it. The shelf follows the knob at every rate, from the first
    block on. */
class ShelfTonePedal : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kTone,
        kLevel,
        kNumParameters
    };
    static constexpr DriveRole kRoles[kNumParameters] { DriveRole::drive, DriveRole::own, DriveRole::level };

protected:
    /** design and shelf must outlive the object (static data). */
    ShelfTonePedal (const DrivePedalDesign& design, const KnobFilterDesign& shelf);

    void applyOwnParameter (int32_t index, float value) override;
    void afterChain (float* y, uint32_t n) override { toneShelf.process (y, n); }
    void resetOwnFilters() override { toneShelf.reset(); }

private:
    KnobFilter toneShelf;
};
} // namespace DSPLib
