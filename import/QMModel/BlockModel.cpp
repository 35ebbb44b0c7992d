/*
 * Binds a model's attributes to one engine block, the core, and keeps the two in step. Changes
 * pass through applyChange, which drives the core before the base class handles them; reads of
 * parameters and of the on/off state go to the core. The core sits in a shared holder whose
 * deleter carries an ownership flag, so rebinding and dropping decide who deletes it. The mutex
 * covers only swapping or copying that holder, and methods copy it first and call the core after
 * unlocking.
 */
#include "BlockModel.h"

#include "BlockEntryJson.h"

#include "BlockImpl.h"
#include "Log.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace
{
/** Deletes the core only while its model owns it. The flag may be cleared while the holder lives
    (a stage model that must never delete the engine's block); the last holder reads it. */
struct CoreRelease
{
    bool owned;

    void operator() (qm::zunt::IBlock* block) const
    {
        if (owned)
            delete block;
    }
};

constexpr int kNotAnIndex = -1;

/** The index of a parameter key; kNotAnIndex for "#" followed by anything but a decimal number. */
int parameterIndexOf (const std::string& key)
{
    int index = kNotAnIndex;
    const char* first = key.data() + 1;
    const char* last = key.data() + key.size();
    const auto result = std::from_chars (first, last, index);
    return result.ec == std::errc() && result.ptr == last && first != last ? index : kNotAnIndex;
}

bool isParameterKey (const std::string& key)
{
    return ! key.empty() && key.front() == '#';
}

/** The engine names the variants of its EQs without their last character. */
std::string engineTypeOf (const std::string& typeId)
{
    if (typeId.find ("eq") == std::string::npos || typeId.empty())
        return typeId;
    return typeId.substr (0, typeId.size() - 1);
}
} // namespace

BlockModel* BlockModel::create (const std::string& typeId)
{
    auto model = std::make_unique<BlockModel>();
    // Reset comes first: it restores the defaults and unbinds the core, so it would wipe an id or
    // core set earlier.
    model->reset();
    model->set ("id", makeVariant (typeId), nullptr);

    const std::string engineType = engineTypeOf (typeId);
    // These attributes are not among the defaults, so they are created here with empty values for
    // the types that have them.
    if (engineType == kImpulseLoaderId)
    {
        model->set ("wavFileName", makeVariant (std::string()), nullptr);
        model->set ("wavSampleRate", makeVariant (0.0f), nullptr);
        model->set ("wavBitDepth", makeVariant (uint32_t (0)), nullptr);
    }
    else if (engineType == kToneMatchingId)
    {
        model->set ("IsAudioRouting", makeVariant (false), nullptr);
    }

    const qm::audioprocessor::ProcessSpec spec { 44100, 0, 2 };
    try
    {
        // Bound last, once the attributes are in place. If creation throws, the unique_ptr frees
        // the half-built model.
        model->setCore (qm::zunt::BlockImpl::create (engineType, &spec));
    }
    catch (const std::invalid_argument& error)
    {
        log (__FILE__, __LINE__, "*** invalid argument of block: %s", error.what());
        return nullptr;
    }
    return model.release();
}

std::string BlockModel::paramKey (int index)
{
    return "#" + intToString (index);
}

BlockModel::BlockModel() = default;

BlockModel::~BlockModel() = default;

QMModel::AttributeMap BlockModel::defaults() const
{
    return { { "isActive", makeVariant (false) },
             { "selected", makeVariant ("false") },
             { "id", makeVariant (std::string()) },
             { "name", makeVariant ("Untitled") } };
}

std::string BlockModel::toString() const
{
    // get() may insert a missing key, which the base allows for any reader.
    return const_cast<BlockModel*> (this)->getString ("id");
}

void BlockModel::reset()
{
    QMModel::reset();
    setCore (nullptr);
}

void BlockModel::setCore (qm::zunt::IBlock* newCore)
{
    // ownsCore() is asked at binding time and its answer is stored in the holder; a later change
    // of that answer does not affect a core already bound.
    bindCore (newCore, ownsCore());
}

void BlockModel::bindCore (qm::zunt::IBlock* newCore, bool owned)
{
    // Declared before the lock, so it is destroyed after the mutex is released and the core's
    // destructor never runs under it.
    std::shared_ptr<qm::zunt::IBlock> released;
    {
        std::lock_guard<std::mutex> lock (coreMutex);
        // Wrapping the same pointer in a second holder would give it two independent owners and
        // delete it twice. Only the ownership flag is updated.
        if (newCore != nullptr && newCore == core.get())
        {
            std::get_deleter<CoreRelease> (core)->owned = owned;
            return;
        }
        released = std::exchange (core, newCore != nullptr ? std::shared_ptr<qm::zunt::IBlock> (newCore, CoreRelease { owned })
                                                           : nullptr);
    }
    // 'released' deletes an owned core here, outside the lock, unless a caller still holds it.
}

bool BlockModel::dropCoreWithoutDeleting()
{
    std::shared_ptr<qm::zunt::IBlock> released;
    std::lock_guard<std::mutex> lock (coreMutex);
    if (core == nullptr)
        return false;
    auto* release = std::get_deleter<CoreRelease> (core);
    const bool wasOwned = release->owned;
    // The flag lives in the deleter shared by all holders, so a thread still using the core will
    // not delete it either when it lets go.
    release->owned = false;
    released = std::move (core);
    return wasOwned;
}

qm::zunt::IBlock* BlockModel::getCore() const
{
    std::lock_guard<std::mutex> lock (coreMutex);
    return core.get();
}

std::shared_ptr<qm::zunt::IBlock> BlockModel::holdCore() const
{
    std::lock_guard<std::mutex> lock (coreMutex);
    // The copy made under the lock is what keeps the core alive after the lock is gone.
    return core;
}

// A malformed key arrives as kNotAnIndex, which is negative, and so ends in the same logged, empty
// result as an index too large or a missing core.
std::optional<float> BlockModel::coreParameter (int index)
{
    const auto block = holdCore();
    if (block != nullptr && index >= 0 && index < block->getNumParameters())
        return block->getParameter (index);
    log (__FILE__, __LINE__, "accessing param index #%d out of bound", index);
    return std::nullopt;
}

QMVariantPtr BlockModel::get (const std::string& path)
{
    if (isParameterKey (path))
    {
        // A parameter read never falls back to the stored attribute: without a core the result is
        // empty, even if a value was set earlier.
        const auto value = coreParameter (parameterIndexOf (path));
        return value ? makeVariant (*value) : QMVariantPtr();
    }
    if (path == "isActive")
    {
        // Without a core the stored "isActive" answers instead.
        if (const auto block = holdCore())
            return makeVariant (block->isActive());
    }
    return QMModel::get (path);
}

void BlockModel::applyChange (const std::string& key, QMVariantPtr oldValue, QMVariantPtr newValue, void* sender)
{
    if (const auto block = holdCore())
    {
        if (isParameterKey (key))
        {
            const int index = parameterIndexOf (key);
            if (index != kNotAnIndex)
                block->setParameter (index, asFloat (newValue)); // the core refuses and logs an index out of its range
        }
        else if (key == "isActive")
        {
            const bool on = asBool (newValue);
            // The core is switched only on a real change, so setting the same state again does not
            // activate it twice.
            if (on != block->isActive())
                on ? block->activate() : block->deactivate();
        }
    }
    // Reached in every case, including without a core, so the model still takes the change when
    // there is no engine block to follow it.
    QMModel::applyChange (key, std::move (oldValue), std::move (newValue), sender);
}

bool BlockModel::isActive()
{
    return asBool (get ("isActive"));
}

bool BlockModel::isSelected()
{
    // The attribute is text, not a bool, so it is compared with the exact word that select()
    // stores.
    return getString ("selected") == "true";
}

void BlockModel::select()
{
    set ("selected", makeVariant ("true"), nullptr);
}

void BlockModel::unselect()
{
    set ("selected", makeVariant ("false"), nullptr);
}

int BlockModel::getNumParameters()
{
    const auto block = holdCore();
    return block != nullptr ? block->getNumParameters() : 0;
}

float BlockModel::getParam (int index)
{
    // Straight from the core: the value as the engine holds it, NaN included, without a variant.
    return coreParameter (index).value_or (0.0f);
}

void BlockModel::setParam (int index, float value, void* sender)
{
    set (paramKey (index), makeVariant (value), sender);
}

std::string BlockModel::getParameterText (int index)
{
    const auto block = holdCore();
    return block != nullptr ? block->getParameterText (index) : std::string();
}

// This and the calls below each take their own hold on the core. Code that needs several calls to
// reach the same core should take holdCore() once and use that.
unsigned BlockModel::readDataSize (unsigned id)
{
    const auto block = holdCore();
    return block != nullptr ? block->readDataSize (id) : 0u;
}

bool BlockModel::readData (unsigned id, void* destination, unsigned bytes)
{
    const auto block = holdCore();
    return block != nullptr && block->readData (id, destination, bytes);
}

unsigned BlockModel::readChannelDataSize (unsigned id, int channel)
{
    const auto block = holdCore();
    return block != nullptr ? block->readChannelDataSize (id, channel) : 0u;
}

bool BlockModel::readChannelData (unsigned id, void* destination, unsigned bytes, int channel)
{
    const auto block = holdCore();
    return block != nullptr && block->readChannelData (id, destination, bytes, channel);
}

bool BlockModel::writeChannelData (unsigned id, const void* source, unsigned bytes, int channel)
{
    const auto block = holdCore();
    return block != nullptr && block->writeChannelData (id, source, bytes, channel);
}

namespace
{
// One list serves both directions, so a key added here is written and read alike. Parameters are
// not in it, since they travel in "params".
const QMModel::KeyList kEntryKeys { "isActive", "selected", "id", "name" };
} // namespace

Json::Value BlockModel::serializeToJson()
{
    Json::Value entry = serializeJsonKeys (kEntryKeys);
    writeBlockEntryParts (*this, entry);
    return entry;
}

void BlockModel::deserializeJson (const Json::Value& json)
{
    // Parameters and loaded data reach the core before "isActive" is read, so a block is switched
    // on with its settings already in place.
    readBlockEntryParts (*this, json);
    deserializeJsonKeys (kEntryKeys, json);
}
