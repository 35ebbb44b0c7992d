#pragma once

#include "AudioProcessor.h"
#include "ILevelControl.h"

#include <atomic>

namespace qm::zunt
{
/** A level stage: writes its inputs scaled by its level to its outputs and measures the outputs'
    peak. The inputs are left as they are. */
class LevelControlImpl : public ILevelControl, public audioprocessor::AudioProcessor
{
public:
    LevelControlImpl() = default;
    ~LevelControlImpl() override = default;

    float getLevel() override { return level.load (std::memory_order_relaxed); }
    void setLevel (float db) override { level.store (db, std::memory_order_relaxed); }
    float getPeak() override { return peak.load (std::memory_order_relaxed); }

    /** Audio thread: always true. Allocates only when an output's length differs from its input's. */
    bool process (audioprocessor::AudioBuffers& buffers) override;
    bool process (audioprocessor::AudioBuffers* buffers) override { return process (*buffers); }

private:
    std::atomic<float> level { 0.0f };
    std::atomic<float> peak { 0.0f };
};
} // namespace qm::zunt
