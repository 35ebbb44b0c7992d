/*
 * Hosts LV2 plug-ins through lilv, running audio, worker jobs and state calls on the caller's
 * thread. A World discovers the plug-ins in one folder and owns the URID table that its instances
 * share, so it must outlive them. Instantiating gathers the writable parameters, offers the host
 * features, connects the control and atom ports and activates the plug-in. Parameter changes
 * collect as patch messages in the input sequence until the next process call, which runs the
 * block, completes the worker's jobs and empties the sequence again. Saved state is keyed by URI
 * text, so it does not depend on one World's numbering.
 */
#include "Lv2Host.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace lv2host
{
namespace
{
/** Owns one lilv node. */
struct Node
{
    // Freed exactly once: copying is deleted, since two owners would free the same node twice. A
    // null node is allowed, as lilv ignores it when freeing.
    LilvNode* node;
    explicit Node (LilvNode* n) : node (n) {}
    ~Node() { lilv_node_free (node); }
    Node (const Node&) = delete;
    Node& operator= (const Node&) = delete;
    operator const LilvNode*() const { return node; }
};

std::string nodeText (const LilvNode* node)
{
    // A missing node, or one that is neither string nor URI, gives an empty text.
    return node != nullptr && (lilv_node_is_string (node) || lilv_node_is_uri (node)) ? lilv_node_as_string (node) : std::string();
}

// Takes ownership of the node and frees it, so the result of lilv_world_get can be passed in
// directly. Integers are accepted because a description may write a bound as 1 instead of 1.0; a
// missing node gives the fallback.
float nodeFloat (LilvNode* node, float fallback)
{
    const float value = node != nullptr && lilv_node_is_float (node) ? lilv_node_as_float (node)
                      : node != nullptr && lilv_node_is_int (node)   ? float (lilv_node_as_int (node))
                                                                     : fallback;
    lilv_node_free (node);
    return value;
}

constexpr size_t kAtomBufferBytes = 1 << 16;
} // namespace

struct World::Impl
{
    LilvWorld* world = lilv_world_new();
    // Guards ids and uris together, since map changes both and each must match the other.
    mutable std::mutex mapLock;
    std::unordered_map<std::string, LV2_URID> ids;
    // The index is the URID. The empty entry takes up 0, which LV2 reserves as no valid id, so the
    // first mapped URI gets 1.
    std::vector<std::string> uris { "" };
    // Both features carry this object's address, so it must not move; World keeps it on the heap.
    LV2_URID_Map mapFeature { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<Impl*> (h)->map (uri); } };
    LV2_URID_Unmap unmapFeature { this, [] (LV2_URID_Unmap_Handle h, LV2_URID id) { return static_cast<Impl*> (h)->unmap (id); } };

    LV2_URID map (const char* uri)
    {
        const std::lock_guard<std::mutex> hold (mapLock);
        // The next free id is only a proposal: if the URI is already known, emplace keeps the old
        // entry and its id is returned. Mapping A, B, A gives 1, 2, 1.
        const auto [at, added] = ids.emplace (uri, LV2_URID (uris.size()));
        if (added)
            uris.emplace_back (uri);
        return at->second;
    }

    const char* unmap (LV2_URID id) const
    {
        const std::lock_guard<std::mutex> hold (mapLock);
        // Zero and ids that were never handed out give null, which World::unmap turns into an
        // empty string.
        return id < uris.size() && id != 0 ? uris[id].c_str() : nullptr;
    }

    // Node can be neither copied nor moved, so this relies on the result being constructed
    // directly in the caller.
    Node uri (const char* text) const { return Node (lilv_new_uri (world, text)); }
};

struct Instance::Forge
{
    // Writes into the instance's atom input buffer and keeps its position between calls, so
    // successive setParameter calls append.
    LV2_Atom_Forge forge {};
    LV2_Atom_Forge_Frame sequence {};
    LV2_URID patchSet = 0, patchProperty = 0, patchValue = 0, atomChunk = 0;
    // The options stay readable for the instance's life, as the extension allows plug-ins to keep them.
    int32_t maxBlock = 0, minBlock = 0, nominalBlock = 0;
    float sampleRate = 0.0f;
    // The entries point at the fields above, so the Forge must stay at one address; the instance
    // holds it by pointer.
    std::vector<LV2_Options_Option> options;
};

World::World (const std::string& folder) : impl (std::make_unique<Impl>())
{
    Node path (lilv_new_string (impl->world, folder.c_str()));
    // Must come before loading, because it replaces the search path; plug-ins installed elsewhere
    // on the system are then not found.
    lilv_world_set_option (impl->world, LILV_OPTION_LV2_PATH, path);
    lilv_world_load_all (impl->world);
}

World::~World()
{
    lilv_world_free (impl->world);
}

uint32_t World::map (const std::string& uri)
{
    return impl->map (uri.c_str());
}

std::string World::unmap (uint32_t urid) const
{
    const char* uri = impl->unmap (urid);
    return uri != nullptr ? uri : "";
}

std::unique_ptr<Instance> World::instantiate (const std::string& uri, double sampleRate, uint32_t maxBlock)
{
    Node pluginUri = impl->uri (uri.c_str());
    const LilvPlugin* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (impl->world), pluginUri);
    if (plugin == nullptr)
        return nullptr;
    std::unique_ptr<Instance> instance (new Instance (*this, plugin, sampleRate, maxBlock));
    // The constructor reports failure by leaving its instance pointer null. The partly built
    // object is then destroyed here and the caller gets null.
    return instance->instance != nullptr ? std::move (instance) : nullptr;
}

/** Work requests and their responses, held until the run call that scheduled them returns. Sized at
    load; a request that does not fit is refused, as the worker extension allows. */
struct Instance::Worker
{
    static constexpr size_t kCapacity = 1 << 16;
    struct Queue
    {
        // Messages lie back to back, each a 4-byte size followed by its data without padding. A
        // 12-byte message takes 16 bytes, so 4096 of them fill the 65536.
        std::vector<uint8_t> bytes = std::vector<uint8_t> (kCapacity);
        size_t used = 0;

        LV2_Worker_Status push (uint32_t size, const void* data)
        {
            // Checked before anything is written, so a refused message leaves the queue as it was.
            // One that fills the queue exactly is still accepted.
            if (used + sizeof (uint32_t) + size > bytes.size())
                return LV2_WORKER_ERR_NO_SPACE;
            std::memcpy (bytes.data() + used, &size, sizeof (uint32_t));
            std::memcpy (bytes.data() + used + sizeof (uint32_t), data, size);
            used += sizeof (uint32_t) + size;
            return LV2_WORKER_SUCCESS;
        }

        /** Hands each queued message to `use` and empties the queue; messages pushed meanwhile are
            kept for the next drain. */
        template <typename Use>
        void drain (std::vector<uint8_t>& spare, Use use)
        {
            // The spare holds kCapacity bytes from the start, so this copy never allocates.
            spare.assign (bytes.begin(), bytes.begin() + std::ptrdiff_t (used));
            // Reset before the callbacks run: a push from inside one then starts at the front of
            // bytes, while the loop reads on from the copy in spare.
            used = 0;
            for (size_t at = 0; at + sizeof (uint32_t) <= spare.size();)
            {
                uint32_t size = 0;
                // Copied instead of read through a pointer, since a payload of odd length leaves
                // the next size unaligned.
                std::memcpy (&size, spare.data() + at, sizeof (uint32_t));
                use (size, spare.data() + at + sizeof (uint32_t));
                at += sizeof (uint32_t) + size;
            }
        }
    };

    // Scheduling only queues a copy of the request; the work itself happens in runAfter.
    LV2_Worker_Schedule schedule { this, [] (LV2_Worker_Schedule_Handle h, uint32_t size, const void* data) {
                                      return static_cast<Worker*> (h)->requests.push (size, data);
                                  } };
    Queue requests, responses;
    std::vector<uint8_t> spareRequests = reserved(), spareResponses = reserved();
    const LV2_Worker_Interface* interface = nullptr;

    // Returns an empty vector that already has its capacity, which drain relies on to copy without
    // allocating.
    static std::vector<uint8_t> reserved()
    {
        std::vector<uint8_t> bytes;
        bytes.reserve (kCapacity);
        return bytes;
    }

    // Called after each run. It carries out the queued requests, then delivers the responses they
    // produced, then signals the end of the run, so a job's result arrives before process returns.
    // A request made from within work_response waits for the next call.
    void runAfter (LV2_Handle handle)
    {
        if (interface == nullptr)
            return;
        // Captures nothing, so it converts to the C function pointer LV2 expects; the response
        // queue comes in through the handle.
        const auto respond = [] (LV2_Worker_Respond_Handle h, uint32_t size, const void* data) {
            return static_cast<Queue*> (h)->push (size, data);
        };
        requests.drain (spareRequests, [&] (uint32_t size, const void* data) {
            if (interface->work != nullptr)
                interface->work (handle, respond, &responses, size, data);
        });
        responses.drain (spareResponses, [&] (uint32_t size, const void* data) {
            if (interface->work_response != nullptr)
                interface->work_response (handle, size, data);
        });
        if (interface->end_run != nullptr)
            interface->end_run (handle);
    }
};

// Leaves instance null if the plug-in can't be instantiated. The parameters are read before that,
// from the plug-in's description alone.
Instance::Instance (World& w, const void* pluginPointer, double sampleRate, uint32_t maxBlock)
    : world (w), forge (std::make_unique<Forge>()), worker (std::make_unique<Worker>())
{
    auto& impl = *world.impl;
    const auto* plugin = static_cast<const LilvPlugin*> (pluginPointer);

    auto& f = *forge;
    f.maxBlock = int32_t (maxBlock);
    f.nominalBlock = int32_t (maxBlock);
    f.sampleRate = float (sampleRate);
    const LV2_URID intType = world.map (LV2_ATOM__Int), floatType = world.map (LV2_ATOM__Float);
    // The entry with key 0 ends the list, as the options extension requires. The minimum block
    // length stays 0, so the plug-in may not count on any lower bound.
    f.options = {
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &f.maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), intType, &f.minBlock },
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__nominalBlockLength), sizeof (int32_t), intType, &f.nominalBlock },
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_PARAMETERS__sampleRate), sizeof (float), floatType, &f.sampleRate },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    const LV2_Feature mapFeature { LV2_URID__map, &impl.mapFeature };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &impl.unmapFeature };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, f.options.data() };
    // Carries no data; its presence is the promise that no block exceeds the stated maximum.
    // process does not check n, so the caller must keep to maxBlock.
    const LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature scheduleFeature { LV2_WORKER__schedule, &worker->schedule };
    const LV2_Feature* features[] { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, &scheduleFeature, nullptr };

    lv2_atom_forge_init (&f.forge, &impl.mapFeature);
    f.patchSet = world.map (LV2_PATCH__Set);
    f.patchProperty = world.map (LV2_PATCH__property);
    f.patchValue = world.map (LV2_PATCH__value);
    f.atomChunk = world.map (LV2_ATOM__Chunk);

    // The parameters that the plug-in lets a host write; asking for the ports loads the plug-in's
    // own description, where they are listed.
    lilv_plugin_get_num_ports (plugin);
    Node writable = impl.uri (LV2_PATCH__writable), label = impl.uri (LILV_NS_RDFS "label"),
         minimum = impl.uri (LV2_CORE__minimum), maximum = impl.uri (LV2_CORE__maximum),
         defaultValue = impl.uri (LV2_CORE__default);
    LilvNodes* writables = lilv_world_find_nodes (impl.world, lilv_plugin_get_uri (plugin), writable, nullptr);
    LILV_FOREACH (nodes, i, writables)
    {
        // Borrowed from the collection, unlike the nodes from lilv_world_get, which have to be
        // freed.
        const LilvNode* parameter = lilv_nodes_get (writables, i);
        LilvNode* name = lilv_world_get (impl.world, parameter, label, nullptr);
        // Without a stated range a parameter gets 0 to 1 and a default of 0.
        parameterList.push_back ({ nodeText (parameter), nodeText (name),
                                   nodeFloat (lilv_world_get (impl.world, parameter, minimum, nullptr), 0.0f),
                                   nodeFloat (lilv_world_get (impl.world, parameter, maximum, nullptr), 1.0f),
                                   nodeFloat (lilv_world_get (impl.world, parameter, defaultValue, nullptr), 0.0f) });
        lilv_node_free (name);
        // Grows in step with parameterList, so one index serves both; setParameter depends on
        // that.
        parameterUrids.push_back (world.map (parameterList.back().uri));
    }
    lilv_nodes_free (writables);

    auto* lilvInstance = lilv_plugin_instantiate (plugin, sampleRate, features);
    if (lilvInstance == nullptr)
        return;
    instance = lilvInstance;
    // Null when the plug-in has no worker, in which case runAfter does nothing.
    worker->interface = static_cast<const LV2_Worker_Interface*> (lilv_instance_get_extension_data (lilvInstance, LV2_WORKER__interface));

    Node audioClass = impl.uri (LV2_CORE__AudioPort), controlClass = impl.uri (LV2_CORE__ControlPort),
         atomClass = impl.uri (LV2_ATOM__AtomPort), inputClass = impl.uri (LV2_CORE__InputPort);
    const uint32_t numPorts = lilv_plugin_get_num_ports (plugin);
    std::vector<float> defaults (numPorts, 0.0f);
    lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());
    // Sized once, before any port is connected: the plug-in keeps pointers to these elements, so
    // the vector must not be resized later.
    controlValues.assign (numPorts, 0.0f);
    // Held as 8192 elements of 8 bytes because LV2 atoms need 64-bit alignment.
    atomInputBuffer.assign (kAtomBufferBytes / sizeof (uint64_t), 0);
    atomOutputBuffer.assign (kAtomBufferBytes / sizeof (uint64_t), 0);
    // Audio ports are only listed here, in port order, which becomes the channel order; process
    // connects them. With several atom ports in one direction, the last index is kept.
    for (uint32_t p = 0; p < numPorts; ++p)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index (plugin, p);
        const bool isInput = lilv_port_is_a (plugin, port, inputClass);
        if (lilv_port_is_a (plugin, port, audioClass))
            (isInput ? audioInputs : audioOutputs).push_back (p);
        else if (lilv_port_is_a (plugin, port, atomClass))
        {
            (isInput ? atomInput : atomOutput) = p;
            lilv_instance_connect_port (lilvInstance, p, isInput ? atomInputBuffer.data() : atomOutputBuffer.data());
        }
        else if (lilv_port_is_a (plugin, port, controlClass))
        {
            // lilv reports NaN for a port without a default, and such a port starts at 0.
            controlValues[p] = std::isnan (defaults[p]) ? 0.0f : defaults[p];
            lilv_instance_connect_port (lilvInstance, p, &controlValues[p]);
        }
    }

    lv2_atom_forge_set_buffer (&f.forge, reinterpret_cast<uint8_t*> (atomInputBuffer.data()), kAtomBufferBytes);
    // Opens an empty sequence, so parameters can be set before the first block and a block without
    // changes still gets a valid input.
    lv2_atom_forge_sequence_head (&f.forge, &f.sequence, 0);
    lilv_instance_activate (lilvInstance);
    activated = true;
}

Instance::~Instance()
{
    // Nothing was instantiated, so there is nothing to shut down.
    if (instance == nullptr)
        return;
    auto* lilvInstance = static_cast<LilvInstance*> (instance);
    if (activated)
        lilv_instance_deactivate (lilvInstance);
    // The plug-in is freed in the destructor's body, before the members go, so the options, worker
    // and port buffers it points to still exist during its cleanup.
    lilv_instance_free (lilvInstance);
}

// Queues a patch:Set message for the next process call. The value is passed in the parameter's own
// units and is not clamped; an index out of range is ignored. Several changes before one block
// arrive in call order.
void Instance::setParameter (int index, float value)
{
    if (index < 0 || index >= int (parameterUrids.size()))
        return;
    auto& f = *forge;
    LV2_Atom_Forge_Frame object;
    // Each change is stamped with frame 0, so it applies from the start of the next block.
    lv2_atom_forge_frame_time (&f.forge, 0);
    lv2_atom_forge_object (&f.forge, &object, 0, f.patchSet);
    lv2_atom_forge_key (&f.forge, f.patchProperty);
    lv2_atom_forge_urid (&f.forge, parameterUrids[size_t (index)]);
    lv2_atom_forge_key (&f.forge, f.patchValue);
    lv2_atom_forge_float (&f.forge, value);
    // Closes the message but leaves the sequence open, so another change can follow it.
    lv2_atom_forge_pop (&f.forge, &object);
}

void Instance::process (const float* const* inputs, float* const* outputs, uint32_t n)
{
    auto* lilvInstance = static_cast<LilvInstance*> (instance);
    // Connected anew for each block, as the caller may pass other buffers every time. The arrays
    // need at least as many channels as the plug-in has audio ports in that direction.
    for (size_t c = 0; c < audioInputs.size(); ++c)
        lilv_instance_connect_port (lilvInstance, audioInputs[c], const_cast<float*> (inputs[c]));
    for (size_t c = 0; c < audioOutputs.size(); ++c)
        lilv_instance_connect_port (lilvInstance, audioOutputs[c], outputs[c]);

    // An output sequence tells the plug-in its capacity.
    auto* out = reinterpret_cast<LV2_Atom*> (atomOutputBuffer.data());
    // The size leaves out the 8-byte atom header, giving 65528. It is set before each run because
    // the plug-in replaces it with the size of what it wrote.
    out->size = uint32_t (kAtomBufferBytes - sizeof (LV2_Atom));
    out->type = forge->atomChunk;

    lilv_instance_run (lilvInstance, n);
    worker->runAfter (lilv_instance_get_handle (lilvInstance));

    auto& f = *forge;
    // Rewinds to an empty sequence, so changes already delivered are not sent again with the next
    // block.
    lv2_atom_forge_set_buffer (&f.forge, reinterpret_cast<uint8_t*> (atomInputBuffer.data()), kAtomBufferBytes);
    lv2_atom_forge_sequence_head (&f.forge, &f.sequence, 0);
}

namespace
{
// Passed as the handle to the state callbacks, which can't capture anything. It holds references
// and is valid only during the save or restore call.
struct StateAccess
{
    World& world;
    SavedState& state;
};

const LV2_State_Interface* stateInterface (void* instance)
{
    return static_cast<const LV2_State_Interface*> (
        lilv_instance_get_extension_data (static_cast<LilvInstance*> (instance), LV2_STATE__interface));
}
} // namespace

SavedState Instance::saveState()
{
    SavedState state;
    const auto* interface = stateInterface (instance);
    // A plug-in without state support gives an empty state, which looks the same as one that
    // stored nothing.
    if (interface == nullptr || interface->save == nullptr)
        return state;
    StateAccess access { world, state };
    const auto store = [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t) {
        auto& a = *static_cast<StateAccess*> (handle);
        const auto* bytes = static_cast<const uint8_t*> (value);
        // Key and type are stored as URIs, because their numbers may differ in another World. The
        // bytes are copied, as the plug-in's pointer is only good during this call; storing a key
        // twice keeps the later value.
        a.state[a.world.unmap (key)] = { a.world.unmap (type), std::vector<uint8_t> (bytes, bytes + size) };
        return LV2_STATE_SUCCESS;
    };
    interface->save (lilv_instance_get_handle (static_cast<LilvInstance*> (instance)), store, &access,
                     LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
    return state;
}

bool Instance::restoreState (const SavedState& state)
{
    const auto* interface = stateInterface (instance);
    if (interface == nullptr || interface->restore == nullptr)
        return false;
    // StateAccess needs a mutable state, so the callback works on a copy. The pointers it returns
    // stay valid until restore has finished.
    SavedState copy (state);
    StateAccess access { world, copy };
    const auto retrieve = [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void* {
        auto& a = *static_cast<StateAccess*> (handle);
        const auto found = a.state.find (a.world.unmap (key));
        // A key that was not saved gives null, and the plug-in decides how to treat it.
        if (found == a.state.end())
            return nullptr;
        *size = found->second.bytes.size();
        *type = a.world.map (found->second.type);
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return found->second.bytes.data();
    };
    // Any status other than success, such as a missing property the plug-in insists on, comes back
    // as false.
    return interface->restore (lilv_instance_get_handle (static_cast<LilvInstance*> (instance)), retrieve, &access,
                               LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr)
        == LV2_STATE_SUCCESS;
}
} // namespace lv2host
