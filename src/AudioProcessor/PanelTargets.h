#pragma once

#include "HostParameters.h"

#include "IBlock.h"

#include <array>
#include <memory>

class AmpModel;

/** The engine block and parameter index one panel control drives. The block is held, so that a
    block the amp lets go of stays alive until a newer set replaces the one naming it. */
struct PanelTarget
{
    std::shared_ptr<qm::zunt::IBlock> block;
    int parameter = -1;

    bool operator== (const PanelTarget& other) const { return block == other.block && parameter == other.parameter; }
};

using PanelTargetSet = std::array<PanelTarget, HostParameterNames::kCount>;

/** Control thread: what each control of the amp's panel drives now; no block for a control the
    panel lacks or whose "indexID" names no block of the signal path (the first block of that id
    counts). */
PanelTargetSet resolvePanelTargets (AmpModel& amp);
