#pragma once

namespace qm::zunt
{
/** What the blocks ask of the standalone program while the page runs its amp-matching procedure:
    the routing of the channel-remapping source and whether the hardware unit is connected. The
    plug-in publishes none; its blocks then keep their own auxiliary-input flag. */
class IAmpMatchingRouting
{
public:
    virtual ~IAmpMatchingRouting() = default;

    /** Audio thread, lock-free: every block processes its dry input instead of its input. */
    virtual bool usesAuxInput() = 0;
    /** Control thread: the stage code the tone-matching block's first parameter selects. */
    virtual void setAmpMatchingStage (int stage) = 0;
    /** Control thread: while the unit is connected it runs amp matching itself. */
    virtual bool isHardwareUnitConnected() = 0;
};

/** Any thread: the standalone program publishes its routing once at start-up (and null before it
    goes away). */
void setAmpMatchingRouting (IAmpMatchingRouting* routing);
IAmpMatchingRouting* getAmpMatchingRouting();
} // namespace qm::zunt
