#pragma once

#include "IFxCommon.h"

#include <array>
#include <atomic>
#include <string>

namespace DSPLib
{
/** What the engine holds for every block: one effect by type id that hides whether its class takes
    one channel per instance (mode 1: one instance per channel, settings fanned out to all, queries
    answered by the first) or all channels at once (mode 2: one instance).

    Threads: settings, power and data calls fan out lock-free as the instances allow. setNumChannels
    and setSampleRate change the instances and must not run while this wrapper is processing (the
    engine calls them while it prepares). */
class MultiChannelFx : public IFxCommon
{
public:
    static constexpr int32_t kMaxInstances = 2;

    /** Throws std::invalid_argument("invalid fxid") for an id the registry cannot create. */
    explicit MultiChannelFx (const std::string& fxid);
    ~MultiChannelFx() override;

    MultiChannelFx (const MultiChannelFx&) = delete;
    MultiChannelFx& operator= (const MultiChannelFx&) = delete;

    void setParameter (int32_t index, float value) override;
    float getParameter (int32_t index) override;
    std::wstring getParameterText (int32_t index) override;
    int32_t getNumParameters() override;
    void reset() override;
    std::wstring getParameterName (int32_t index) override;
    void updateSampleRate() override;
    void setSampleRate (float rate) override;
    void process (ProcessBlock& block) override;
    void powerOn (bool on) override;
    float getTempo() override;
    void setTempo (float bpm) override;
    void onTempoChanged() override {}
    /** Always 2: the wrapper itself takes all channels. */
    void getChannelMode (int32_t* mode) override;
    /** The blocks of all instances one after another; false, with nothing written past it, when
        they do not fit in size bytes. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;
    bool readLoadedData (int32_t id, void* destination, int32_t size) override;
    int32_t loadedDataSize (int32_t id) override;
    bool loadData (int32_t id, const void* source, int32_t size) override;
    /** The first instance's: the channels' instances run alike. */
    int32_t getLatencySamples() override;

    // One instance by index (0 or 1). An index that names no live instance does nothing and
    // answers 0, empty text or false.
    virtual void setInstanceParameter (int32_t index, float value, int32_t instance);
    virtual float getInstanceParameter (int32_t index, int32_t instance);
    virtual std::wstring getInstanceParameterText (int32_t index, int32_t instance);
    virtual bool readInstanceData (int32_t id, void* destination, int32_t size, int32_t instance);
    virtual int32_t readInstanceDataSize (int32_t id, int32_t instance);
    virtual bool readInstanceLoadedData (int32_t id, void* destination, int32_t size, int32_t instance);
    virtual int32_t instanceLoadedDataSize (int32_t id, int32_t instance);
    virtual bool loadInstanceData (int32_t id, const void* source, int32_t size, int32_t instance);

    /** Not while processing: n is clamped to 1..2. Mode-1 classes get or lose instances; a new one
        runs at the wrapper's rate and takes the first one's whole state (copyStateFrom) and the
        wrapper's power state. */
    void setNumChannels (int32_t n);
    int32_t getNumChannels() const { return requestedChannels; }
    int32_t getMode() const { return mode; }
    int32_t getInstanceCount() const { return instanceCount; }

private:
    IFxCommon* instanceAt (int32_t instance) const;
    template <typename SizeOf, typename Read>
    bool readAllInstances (int32_t id, void* destination, int32_t size, SizeOf sizeOf, Read read);

    int32_t mode = 0;
    std::string fxid;
    int32_t requestedChannels = 1;
    int32_t instanceCount = 1;
    std::array<IFxCommon*, kMaxInstances> instances {};
    /** Written by powerOn from any thread, read when a channel is added. */
    std::atomic<bool> power { false };
    /** The rate last set, which instances added later start with. */
    float sampleRate;
};
} // namespace DSPLib
