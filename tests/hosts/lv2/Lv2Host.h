#pragma once

// The project's own LV2 host on lilv: it finds a plug-in in a bundle folder, gives it the features
// that JUCE's LV2 wrapper requires (URID map and unmap, options with the block lengths and the rate,
// bounded block length), connects every port, sends parameter changes as patch:Set messages and
// saves and restores the state through the plug-in's state interface. Plug-ins that need a worker
// (work:schedule) get one that runs the scheduled work right after each run call, on the calling
// thread, as an offline host does.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lv2host
{
/** One host parameter as the plug-in's description lists it (patch:writable). */
struct Parameter
{
    std::string uri;
    std::string label;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
};

/** A saved state: each stored property's key (as a URI), type (as a URI) and bytes. */
struct SavedValue
{
    std::string type;
    std::vector<uint8_t> bytes;
    bool operator== (const SavedValue& other) const { return type == other.type && bytes == other.bytes; }
};
using SavedState = std::map<std::string, SavedValue>;

class World;

/** One running instance. Not copyable; the world it came from must outlive it. */
class Instance
{
public:
    ~Instance();
    Instance (const Instance&) = delete;
    Instance& operator= (const Instance&) = delete;

    /** Message thread: the parameters, in the plug-in's order. */
    const std::vector<Parameter>& parameters() const { return parameterList; }
    int numAudioInputs() const { return int (audioInputs.size()); }
    int numAudioOutputs() const { return int (audioOutputs.size()); }

    /** Audio thread, lock-free, no allocation: queues parameter `index` := value (in its own range)
        for the next process call. */
    void setParameter (int index, float value);

    /** Audio thread: runs n samples (n up to the block length given at load). `inputs` and
        `outputs` hold numAudioInputs() and numAudioOutputs() channels. */
    void process (const float* const* inputs, float* const* outputs, uint32_t n);

    /** Message thread: the plug-in's state, through its state interface. */
    SavedState saveState();
    /** Message thread: hands a saved state to the plug-in; false when it refuses. */
    bool restoreState (const SavedState& state);

private:
    friend class World;
    Instance (World& world, const void* plugin, double sampleRate, uint32_t maxBlock);

    World& world;
    void* instance = nullptr;
    std::vector<Parameter> parameterList;
    std::vector<uint32_t> parameterUrids;
    std::vector<uint32_t> audioInputs, audioOutputs;
    uint32_t atomInput = UINT32_MAX, atomOutput = UINT32_MAX;
    std::vector<float> controlValues;
    std::vector<uint64_t> atomInputBuffer, atomOutputBuffer;
    struct Forge;
    std::unique_ptr<Forge> forge;
    struct Worker;
    std::unique_ptr<Worker> worker;
    bool activated = false;
};

/** A lilv world that knows the bundles in one folder, and the URID table every instance shares. */
class World
{
public:
    /** Message thread: loads the bundles under `folder` (an LV2 path entry, absolute). */
    explicit World (const std::string& folder);
    ~World();

    /** Message thread: a running instance of the plug-in `uri`, or null when it cannot be found
        or instantiated. */
    std::unique_ptr<Instance> instantiate (const std::string& uri, double sampleRate, uint32_t maxBlock);

    /** Any thread that is not the audio thread: the URID of a URI (the table grows). */
    uint32_t map (const std::string& uri);
    /** The URI of a URID, or empty. */
    std::string unmap (uint32_t urid) const;

private:
    friend class Instance;
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace lv2host
