#pragma once

#include "AudioProcessor.h"
#include "IBlock.h"
#include "OutputSnapshot.h"

#include "framework/MultiChannelFx.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace qm::zunt
{
/** The engine side of one block: one effect of the effect library by type id, run as a node of the
    chain, with a snapshot of its output for the spectrum display and the tone-matching block's two
    stored captures.

    Threads: process and prepare run where the group holding the block runs them (audio thread,
    preparing thread). Everything reached through IBlock runs on control threads without a lock on
    the audio side: parameter and power writes are picked up by the effect's next block. */
class BlockImpl : public IBlock, public audioprocessor::AudioProcessor
{
public:
    /** The tone-matching block, whose first parameter selects the amp-matching stage. */
    static constexpr const char* kToneMatchingId = "zunt.toneMatching";
    /** The snapshot is refreshed on every this many blocks. */
    static constexpr int kSnapshotInterval = 11;
    /** Channels the effect takes; channels beyond them pass through unchanged. */
    static constexpr int32_t kMaxEffectChannels = 2;

    /** A new block of the type id, owned by the caller, with two effect channels; writes no
        process-wide setting. Its effect starts at the rate every new effect starts with (44100 Hz).
        Given a ProcessSpec the node takes it, and the effect runs at its rate when that is not 0.
        Throws std::invalid_argument("invalid fxid") for an unregistered id. */
    static BlockImpl* create (const std::string& fxid, const audioprocessor::ProcessSpec* spec);

    ~BlockImpl() override;

    /** The stage code of a tone-matching value: value x 1000 in single precision, truncated
        (0.051 gives 51, which a double product would make 50). */
    static int toneMatchingStageCode (float value);
    /** The plug-in's auxiliary-input flag after a tone-matching value: kept for stage 300 (value
        within 0.0001 of 0.3), else on exactly for stages 200 to 202. */
    static bool toneMatchingAuxInput (float value, bool current);

    // IBlock
    int getNumParameters() override;
    void setParameter (int index, float value) override;
    float getParameter (int index) override;
    std::string getFxId() override { return fxid; }
    std::string getParameterText (int index) override;
    bool isActive() override { return AudioProcessor::isActive(); }
    void activate() override;
    void deactivate() override;
    bool isMarked() override { return marked.load (std::memory_order_relaxed); }
    void mark() override { marked.store (true, std::memory_order_relaxed); }
    void unmark() override { marked.store (false, std::memory_order_relaxed); }
    bool readData (unsigned id, void* buffer, unsigned size) override;
    unsigned readDataSize (unsigned id) override;
    bool readSpectrum (DSPLib::FloatBuffer& spectrum) override;
    bool readStoredCapture (unsigned id, DSPLib::FloatBuffer& capture) override;
    bool readChannelData (unsigned id, void* bytes, unsigned size, int channel) override;
    bool readLoadedData (unsigned id, void* bytes, unsigned size) override;
    unsigned readChannelDataSize (unsigned id, int channel) override;
    unsigned loadedDataSize (unsigned id) override;
    bool writeChannelData (unsigned id, const void* bytes, unsigned size, int channel) override;
    bool loadData (unsigned id, const void* bytes, unsigned size) override;
    bool writeBlob (unsigned id, const float* floats, int count) override;

    /** Audio thread: runs the effect on the block; always true. */
    bool process (audioprocessor::AudioBuffers& buffers) override;

    /** The plug-in's own auxiliary-input flag (the standalone program asks its routing instead). */
    bool usesOwnAuxInput() const { return auxInput.load (std::memory_order_relaxed); }

protected:
    /** Follows the ProcessSpec's channel count and its rate (a rate of 0 keeps the effect's own);
        sizes the snapshot for spec.bufferSize. */
    void prepare (const audioprocessor::ProcessSpec& spec) override;

private:
    BlockImpl (const std::string& fxid, const audioprocessor::ProcessSpec* spec);

    void applyToneMatchingRule (int index, float value);
    bool usesAuxInputNow() const;
    void refreshSnapshot (const DSPLib::FloatBuffer& output);
    DSPLib::FloatBuffer* storedCapture (unsigned id);

    std::unique_ptr<DSPLib::MultiChannelFx> effect;
    const std::string fxid;
    std::atomic<bool> marked { false };
    std::atomic<bool> auxInput { false };
    OutputSnapshot snapshot;
    // The captures are written by the model layer and read by page commands, on control threads.
    mutable std::mutex capturesLock;
    DSPLib::FloatBuffer storedSourceCapture;
    DSPLib::FloatBuffer storedTargetCapture;
    int32_t snapshotCounter = 0;
};
} // namespace qm::zunt
