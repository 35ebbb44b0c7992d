/*
 * Writes and reads the type-dependent part of a block's JSON entry. A small table pairs a type id
 * with a writer and a reader, and types not listed there use the plain pair, which handles nothing
 * but numbered parameters. Each "params" element is an object with "id" and "value", where the
 * value is a number or, for loaded data, an array of floats. Writers pull values out of the block;
 * readers push them back through setParam or straight into the core, and the tone-matching reader
 * depends on a strict order. No state is kept here between calls.
 */
#include "BlockEntryJson.h"
#include "QMVariant.h"

#include "AmpMatchingRoutingSwitch.h"
#include "BlockModel.h"
#include "HardwareUnitConnection.h"

#include "Log.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{
/** The effect's own data id of the curve, the response and the FIR that the entries carry. */
constexpr unsigned kLoadedDataId = 0;
/** The instance that carries the loaded data of a stereo effect. */
constexpr int kFirstInstance = 0;
/** Where the tone-matching entry keeps its command, parameter 0, which is applied last. */
constexpr int kCommandElementId = 100;
/** Captures that are mostly minus infinity (nothing was captured) give way to the stored ones. */
constexpr int kMostlyEmptyCapture = 1000;


// JSON has no notation for NaN or infinity, so each float is made finite first. Widening to double
// then loses nothing.
Json::Value realOf (float value)
{
    return Json::Value (static_cast<double> (toFiniteFloat (value)));
}

Json::Value arrayOf (const std::vector<float>& values)
{
    Json::Value array (Json::arrayValue);
    for (const float value : values)
        array.append (realOf (value));
    return array;
}

// asDouble throws on an element that cannot be converted, such as an object, and that error passes
// through the readers to whoever is loading the entry.
std::vector<float> floatsOf (const Json::Value& array)
{
    std::vector<float> values;
    values.reserve (array.size());
    for (const auto& element : array)
        values.push_back (static_cast<float> (element.asDouble()));
    return values;
}

// The block's data calls count in bytes, not elements: 512 floats are 2048 bytes.
unsigned bytesOf (const std::vector<float>& values)
{
    return static_cast<unsigned> (values.size() * sizeof (float));
}

Json::Value element (int id, Json::Value value)
{
    Json::Value json (Json::objectValue);
    json["id"] = Json::Int (id);
    json["value"] = std::move (value);
    return json;
}

/** An element of "params" that has both "id" and "value"; others are skipped. */
struct ParamElement
{
    int id;
    const Json::Value& value;
};

// The result refers to the value inside json instead of copying it, so json must outlive it. An
// "id" that is present but not convertible to an integer throws; only a missing member is skipped
// quietly.
std::optional<ParamElement> paramElementOf (const Json::Value& json)
{
    if (! json.isObject() || ! json.isMember ("id") || ! json.isMember ("value"))
        return std::nullopt;
    return ParamElement { json["id"].asInt(), json["value"] };
}

// Gives a null value when the entry is no object or lacks "params". Iterating null visits nothing,
// so callers need no check of their own before a loop. The object test comes first because JsonCpp
// refuses a member lookup on other kinds of value.
const Json::Value& paramsOf (const Json::Value& entry)
{
    static const Json::Value none;
    return entry.isObject() ? entry["params"] : none;
}

/** Instance 0's loaded data, zeroed first so that a read that fails (nothing loaded yet) gives
    zeros rather than whatever the memory held. */
std::vector<float> loadedFloats (BlockModel& block)
{
    std::vector<float> values (block.readChannelDataSize (kLoadedDataId, kFirstInstance) / sizeof (float), 0.0f);
    block.readChannelData (kLoadedDataId, values.data(), bytesOf (values), kFirstInstance);
    return values;
}

// Counterpart of loadedFloats: same data id, same instance, so what one writes into the entry the
// other can put back.
void loadFloats (BlockModel& block, const Json::Value& array)
{
    const auto values = floatsOf (array);
    block.writeChannelData (kLoadedDataId, values.data(), bytesOf (values), kFirstInstance);
}

// Element i carries id i, so position and id agree here; the impulse loader relies on this when it
// appends its response behind the last parameter.
Json::Value plainParams (BlockModel& block)
{
    Json::Value params (Json::arrayValue);
    const int count = block.getNumParameters();
    for (int i = 0; i < count; ++i)
        params.append (element (i, realOf (block.getParam (i))));
    return params;
}

// Goes by each element's "id", not its position, so reordered or partial lists work and parameters
// that are not listed keep their values.
void readPlainParams (BlockModel& block, const Json::Value& params)
{
    for (const auto& json : params)
        if (const auto param = paramElementOf (json))
            block.setParam (param->id, static_cast<float> (param->value.asDouble()), nullptr);
}

// Tone matching --------------------------------------------------------------------------------

/** The capture of one spectrum (effect data id 0 or 1), or the block's stored capture of it when
    the effect holds next to nothing (mostly minus infinity) and a stored one exists. */
std::vector<float> captureFor (BlockModel& block, unsigned spectrumId, unsigned storedId)
{
    std::vector<float> values (block.readDataSize (spectrumId) / sizeof (float), 0.0f);
    block.readData (spectrumId, values.data(), bytesOf (values));

    // Without a stored capture there is nothing to fall back on, so the live one is returned even
    // if it is empty.
    if (block.readDataSize (storedId) == 0)
        return values;
    int emptyBins = 0;
    for (const float value : values)
        if (value == -std::numeric_limits<float>::infinity())
            ++emptyBins;
    // The limit itself still counts as usable: 1000 empty bins keep the live capture, 1001 switch
    // to the stored one. The test needs the raw values, because realOf later replaces minus
    // infinity with a finite number.
    if (emptyBins <= kMostlyEmptyCapture)
        return values;

    // The core is held while it fills the buffer, so another thread that rebinds the block cannot
    // delete it in the middle of the copy.
    DSPLib::FloatBuffer stored;
    if (const auto core = block.holdCore())
        core->readStoredCapture (storedId, stored);
    return std::vector<float> (stored.getData(), stored.getData() + stored.getSize());
}

void writeToneMatching (BlockModel& block, Json::Value& entry)
{
    IAmpMatchingRoutingSwitch* routing = getAmpMatchingRoutingSwitch();
    // The member is left out entirely when there is no routing switch.
    if (routing != nullptr)
        entry["IsAudioRouting"] = routing->isAmpMatchingRouting();

    Json::Value params (Json::arrayValue);
    // The curve must stay the first element, because readToneMatching looks for it by position. It
    // takes id 0, which is why parameter 0 has to move to another id.
    params.append (element (0, arrayOf (loadedFloats (block))));
    const int count = block.getNumParameters();
    // With 4 parameters the ids run 0 (curve), 100 (parameter 0), 1, 2, 3, followed by the
    // captures, if there are any.
    for (int i = 0; i < count; ++i)
        params.append (element (i == 0 ? kCommandElementId : i, realOf (block.getParam (i))));

    if (routing != nullptr)
    {
        // Parameters 1 and 2 say whether the source and the target capture were taken.
        struct Capture
        {
            int flagParameter;
            unsigned spectrumId;
            unsigned storedId;
        };
        for (const Capture& capture : { Capture { 1, 0, qm::zunt::kStoredSourceCaptureId },
                                        Capture { 2, 1, qm::zunt::kStoredTargetCaptureId } })
            if (block.getParam (capture.flagParameter) > 0.0f)
                params.append (element (int (capture.storedId), arrayOf (captureFor (block, capture.spectrumId, capture.storedId))));
    }
    entry["params"] = std::move (params);
}

bool isStoredCaptureId (int id)
{
    return id == int (qm::zunt::kStoredSourceCaptureId) || id == int (qm::zunt::kStoredTargetCaptureId);
}

void readToneMatching (BlockModel& block, const Json::Value& entry)
{
    IAmpMatchingRoutingSwitch* routing = getAmpMatchingRoutingSwitch();
    // While a hardware unit is connected, loading an entry leaves the current routing as it is.
    if (routing != nullptr && ! isHardwareUnitConnected())
        routing->setAmpMatchingRouting (entry["IsAudioRouting"].asBool());

    const Json::Value& params = paramsOf (entry);
    // An entry without parameters leaves the block alone; in particular, parameter 0 is then not
    // set at all.
    if (! params.isArray() || params.empty())
        return;

    // Taken by position and never revisited: the loop below starts at 1, so the curve's id 0
    // cannot be mistaken for parameter 0.
    const Json::Value& curve = params[0];
    if (curve.isObject() && curve["value"].isArray())
        loadFloats (block, curve["value"]);

    // Stays 0 when the list has no element for the command, and that 0 is still applied at the
    // end.
    float command = 0.0f;
    for (Json::ArrayIndex i = 1; i < params.size(); ++i)
    {
        const auto param = paramElementOf (params[i]);
        if (! param)
            continue;
        if (param->id == kCommandElementId)
        {
            // Only remembered here. If the id occurs twice, the last one counts.
            command = static_cast<float> (param->value.asDouble());
        }
        else if (isStoredCaptureId (param->id))
        {
            const auto core = block.holdCore();
            // Without a routing switch, stored captures in the entry are skipped. They must not
            // fall through to setParam, where an array would fail the conversion to a number.
            if (routing != nullptr && param->value.isArray() && core != nullptr)
            {
                const auto values = floatsOf (param->value);
                // The length here is a count of floats, unlike the byte counts that the channel
                // data calls take.
                core->writeBlob (unsigned (param->id), values.data(), int (values.size()));
            }
        }
        else
        {
            block.setParam (param->id, static_cast<float> (param->value.asDouble()), nullptr);
        }
    }
    // The command starts whatever the stage asks for, so every other value must be in place first.
    block.setParam (0, command, nullptr);
}

// Impulse-response loader -----------------------------------------------------------------------

void writeImpulseLoader (BlockModel& block, Json::Value& entry)
{
    entry["wavFileName"] = block.getString ("wavFileName");
    entry["wavBitDepth"] = Json::UInt (block.getUInt ("wavBitDepth"));
    entry["wavSampleRate"] = realOf (block.getFloat ("wavSampleRate"));

    Json::Value params = plainParams (block);
    // The response gets the parameter count as its id: with 3 parameters they hold ids 0 to 2 and
    // the response has id 3 at position 3.
    params.append (element (block.getNumParameters(), arrayOf (loadedFloats (block))));
    entry["params"] = std::move (params);
}

void readImpulseLoader (BlockModel& block, const Json::Value& entry)
{
    // These are model attributes, set before "params" is looked at, so they are restored even when
    // the entry has no parameter list.
    block.set ("wavFileName", makeVariant (entry["wavFileName"].asString()), nullptr);
    block.set ("wavSampleRate", makeVariant (static_cast<float> (entry["wavSampleRate"].asDouble())), nullptr);
    block.set ("wavBitDepth", makeVariant (static_cast<uint32_t> (entry["wavBitDepth"].asUInt())), nullptr);

    const Json::Value& params = paramsOf (entry);
    if (! params.isArray())
        return;

    // The response follows the parameters, at the position of the parameter count.
    const int responseIndex = block.getNumParameters();
    const Json::Value& response = params[Json::ArrayIndex (responseIndex)]; // null past the end
    if (response.isObject() && response["value"].isArray())
    {
        const auto values = floatsOf (response["value"]);
        if (block.writeChannelData (kLoadedDataId, values.data(), bytesOf (values), kFirstInstance))
            log (__FILE__, __LINE__, "success to set impulse value to DSP");
    }
    // The response's element is left out because its array value cannot be converted to a number
    // and would end the load with an exception.
    for (const auto& json : params)
        if (const auto param = paramElementOf (json); param && param->id != responseIndex)
            block.setParam (param->id, static_cast<float> (param->value.asDouble()), nullptr);
}

// Cabinet combiner ------------------------------------------------------------------------------

void readCabinetCombiner (BlockModel& block, const Json::Value& entry)
{
    // One hold covers the whole loop, so every FIR in the entry goes to the same core.
    const auto core = block.holdCore();
    for (const auto& json : paramsOf (entry))
    {
        const auto param = paramElementOf (json);
        if (! param)
            continue;
        // The kind of value decides, not the id: an array is a FIR, anything else a parameter.
        if (param->value.isArray())
        {
            // One instance per channel: every channel convolves with the same FIR.
            const auto values = floatsOf (param->value);
            // Unlike loadFloats, which addresses the first instance alone, this call names no
            // instance.
            if (core != nullptr)
                core->loadData (kLoadedDataId, values.data(), bytesOf (values));
        }
        else
        {
            block.setParam (param->id, static_cast<float> (param->value.asDouble()), nullptr);
        }
    }
}

// The table -------------------------------------------------------------------------------------

void writePlain (BlockModel& block, Json::Value& entry)
{
    entry["params"] = plainParams (block);
}

void readPlain (BlockModel& block, const Json::Value& entry)
{
    readPlainParams (block, paramsOf (entry));
}

// Ties a type id to its two functions, which should be changed together: what write produces, read
// must understand.
struct EntryKind
{
    const char* typeId;
    void (*write) (BlockModel&, Json::Value&);
    void (*read) (BlockModel&, const Json::Value&);
};

constexpr EntryKind kPlainEntry { "", writePlain, readPlain };

// The combiner is written like a plain block, so its entry lists parameters but no FIR; only its
// reader differs. A new special type needs a row here and nothing else in the lookup.
constexpr EntryKind kSpecialEntries[] {
    { BlockModel::kToneMatchingId, writeToneMatching, readToneMatching },
    { BlockModel::kImpulseLoaderId, writeImpulseLoader, readImpulseLoader },
    { BlockModel::kCabinetCombinerId, writePlain, readCabinetCombiner },
};

// Compares the full id text, so a longer or shorter id falls to the plain entry, as does an empty
// one.
const EntryKind& entryKindOf (const std::string& typeId)
{
    for (const auto& kind : kSpecialEntries)
        if (typeId == kind.typeId)
            return kind;
    return kPlainEntry;
}

// An entry that is no object, or whose "id" is missing or not text, gives an empty type and is
// therefore read as a plain block.
std::string entryTypeOf (const Json::Value& entry)
{
    if (! entry.isObject() || ! entry["id"].isString())
        return {};
    return entry["id"].asString();
}
} // namespace

// Writing goes by the model's own id, which is the full type id and not the engine's shortened
// one.
void writeBlockEntryParts (BlockModel& block, Json::Value& entry)
{
    entryKindOf (block.getString ("id")).write (block, entry);
}

// Goes by the entry's id, because the model may still carry another one:
// BlockModel::deserializeJson reads these parts before it stores "id".
void readBlockEntryParts (BlockModel& block, const Json::Value& entry)
{
    entryKindOf (entryTypeOf (entry)).read (block, entry);
}
