#pragma once

#include "BlockImpl.h"
#include "IAudioProcessorManager.h"
#include "LevelControlImpl.h"
#include "ProcessGate.h"
#include "SerialAudioProcessorGroup.h"
#include "SigPathImpl.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace qm::zunt
{
/** The chain of one processor instance: a root serial group of input level, "zunt.humReduction",
    "zunt.noisegate", the signal path, "zunt.roomControlDesktop" and output level, so every stage
    hears the chain's input as dry; after it a fixed -12 dB and, when the mute state changed, a
    one-block linear fade.

    The manager owns every node of the chain, the three fixed blocks included: the bottom bar's
    models only borrow them, and whoever bound them unbinds them before the manager goes. The
    first-run install of the user's folders is the processor's job, so the engine touches no file.

    Threads: see IAudioProcessorManager. The mute state is one atomic holding the flag and the
    pending fade, so a fade and the flag it leads to are never seen apart. */
class AudioProcessorManagerImpl : public IAudioProcessorManager
{
public:
    static constexpr const char* kHumReductionId = "zunt.humReduction";
    static constexpr const char* kNoiseGateId = "zunt.noisegate";
    static constexpr const char* kRoomControlId = "zunt.roomControlDesktop";
    /** The fixed output trim, dB. */
    static constexpr float kOutputTrimDb = -12.0f;

    /** Builds and links the chain, every node active; nothing is prepared yet. */
    AudioProcessorManagerImpl();
    ~AudioProcessorManagerImpl() override;

    bool isActive() override { return active.load (std::memory_order_relaxed); }
    void activate() override { active.store (true, std::memory_order_relaxed); }
    void deactivate() override { active.store (false, std::memory_order_relaxed); }

    IBlock* getRoomControl() override { return roomControl.get(); }
    IBlock* getNoiseGate() override { return noiseGate.get(); }
    IBlock* getHumReduction() override { return humReduction.get(); }
    ISigPath* getSigPath() override { return &sigPath; }
    ILevelControl* getInputLevel() override { return &inputLevel; }
    ILevelControl* getOutputLevel() override { return &outputLevel; }

    void prepare (const audioprocessor::ProcessSpec* spec) override;
    bool process (audioprocessor::AudioBuffers* buffers) override;
    void setMuted (bool muted) override;

    /** Any thread: whether the chain is muted (a fade-out may still be pending). */
    bool isMuted() const;

private:
    enum MuteBits : uint8_t
    {
        kMuted = 1,
        kFadeIn = 2,
        kFadeOut = 4,
    };

    void setupAudioProcessing();
    /** Audio thread: the pending fade, cleared; 0 when none. */
    uint8_t takePendingFade();
    static void silence (audioprocessor::AudioBuffers& buffers);
    static void applyFade (audioprocessor::AudioBuffers& buffers, bool fadeIn);

    std::atomic<bool> active { true };
    SigPathImpl sigPath;
    LevelControlImpl inputLevel;
    LevelControlImpl outputLevel;
    std::unique_ptr<BlockImpl> noiseGate;
    std::unique_ptr<BlockImpl> roomControl;
    std::unique_ptr<BlockImpl> humReduction;
    audioprocessor::SerialAudioProcessorGroup root;
    std::atomic<uint8_t> muteState { 0 };
    const float outputTrim;

    audioprocessor::ProcessGate gate;
    /** Two preparing threads (the host's and the page's) take turns. */
    std::mutex prepareMutex;
};
} // namespace qm::zunt
