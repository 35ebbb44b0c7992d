/*
 * Serves the page's "Fx." commands on one effect block of the current amp. Most commands find
 * their block through namedBlock and leave the result untouched when there is none; "Fx.Id" looks
 * a block up by position instead. Plain reads go through the readOfBlock wrapper, while changes
 * and bulk data have functions of their own. Bulk data is read as floats, from the block or from
 * its held core, and values JSON can't carry are replaced on the way out where silence or gaps are
 * expected.
 */
#include "BlockCommands.h"

#include "AmpModel.h"
#include "BlockModel.h"
#include "ChangeOrigin.h"
#include "CommandTargets.h"
#include "Log.h"
#include "QMAudioProcessor.h"
#include "QMVariant.h"
#include "SigPathModel.h"

#include "framework/FloatBuffer.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace CommandTargets;

namespace
{
// The negated maximum, about -3.4e38, because numeric_limits<float>::min() is the smallest
// positive normal value and not the lowest one.
constexpr float kLowestFloat = -std::numeric_limits<float>::max();

/** JSON has no minus infinity: the page gets the lowest float in its place. */
Json::Value floorArray (const float* values, std::size_t count)
{
    // A level of minus infinity, as a logarithmic scale gives for silence, becomes the lowest
    // float; finite values pass unchanged. An empty input gives an empty array, not null.
    Json::Value array (Json::arrayValue);
    for (std::size_t i = 0; i < count; ++i)
        array.append (double (values[i] < kLowestFloat ? kLowestFloat : values[i]));
    return array;
}

Json::Value floorArray (const DSPLib::FloatBuffer& buffer)
{
    // A negative size counts as zero; cast directly to size_t it would turn into a huge count.
    return floorArray (buffer.getData(), std::size_t (std::max (buffer.getSize(), 0)));
}

std::vector<float> toVector (const DSPLib::FloatBuffer& buffer)
{
    // Copies the values, so the result stays valid after the buffer is gone.
    if (buffer.getSize() <= 0)
        return {};
    return std::vector<float> (buffer.getData(), buffer.getData() + buffer.getSize());
}

/** The block's data of that id as floats: typed reads for the block's own ids, raw floats of the
    effect's size for any other. Empty when there is nothing to read. */
std::vector<float> readFloats (qm::zunt::IBlock& core, unsigned id)
{
    DSPLib::FloatBuffer typed;
    if (id == qm::zunt::kSpectrumDataId)
    {
        core.readSpectrum (typed);
        return toVector (typed);
    }
    if (id == qm::zunt::kStoredSourceCaptureId || id == qm::zunt::kStoredTargetCaptureId)
    {
        core.readStoredCapture (id, typed);
        return toVector (typed);
    }
    // The size is counted in floats here, while readData takes bytes, hence the multiplication
    // below. A size over the limit gives an empty vector, not a shortened one, and is tested
    // before anything is allocated.
    const unsigned count = core.readDataSize (id);
    if (count == 0 || count > BlockCommands::kMaxReadFloats)
        return {};
    std::vector<float> values (count, 0.0f);
    core.readData (id, values.data(), unsigned (sizeof (float)) * count);
    return values;
}

/** The data id a page sends: a negative number reaches no id. */
bool dataId (const Json::Value& argument, unsigned& id)
{
    const int index = intMember (argument, "index");
    if (index < 0)
        return false;
    id = unsigned (index);
    return true;
}

void blockIdAt (NativeContext& context)
{
    // An index with no block behind it leaves the result unset.
    SigPathModel& path = currentSigPath (context);
    const int index = intMember (context.argument, "index");
    if (BlockModel* block = path.blockAt (index))
        context.result = block->getString ("id");
}

void setActive (NativeContext& context, bool active)
{
    if (BlockModel* block = namedBlock (context))
        block->set ("isActive", makeVariant (active), context.editor);
}

void select (NativeContext& context, bool selected)
{
    BlockModel* block = namedBlock (context);
    if (block == nullptr)
        return;
    // Selection is kept in two places, the block's own state and the path's "selBlock", so both
    // are written here. Selecting stores the block's id in the path and unselecting stores an
    // empty text.
    if (selected)
        block->select();
    else
        block->unselect();
    currentSigPath (context).set ("selBlock", selected ? block->get ("id") : makeVariant (std::string()), nullptr);
}

void getParameters (NativeContext& context)
{
    BlockModel* block = namedBlock (context);
    if (block == nullptr)
        return;
    // Values are appended in index order, so position i of the array is parameter i, the index
    // that "Fx.SetParameter" takes.
    Json::Value values (Json::arrayValue);
    const int count = block->getNumParameters();
    for (int index = 0; index < count; ++index)
        values.append (double (block->getParam (index)));
    context.result = values;
}

void setParameter (NativeContext& context)
{
    const int index = intMember (context.argument, "index");
    // An argument that is not an object, or one without a "value", sets 0.
    const float value = float (context.argument.isObject() ? context.argument["value"].asDouble() : 0.0);
    BlockModel* block = namedBlock (context);
    if (block == nullptr)
    {
        context.result = false;
        return;
    }
    // The page made it: the unit hears of it, the page is not told back.
    block->setParam (index, value, ChangeOrigin::fromPage());
    // A knob that is also on the amp's face is a host parameter: the host hears of the change.
    const int control = currentAmp (context).findPanelControl (block->getString ("id"), index);
    // A negative control number means the knob is not on the amp's face, so the host has no
    // parameter to be told about. The block already holds the new value when the host is notified.
    if (control >= 0)
        context.processor->notifyHostOfPanelChange (control, value);
    context.result = true;
}

void realtimeFloat (NativeContext& context)
{
    BlockModel* block = namedBlock (context);
    unsigned index = 0;
    if (block == nullptr || ! dataId (context.argument, index))
        return;
    // Room for two channels, and the channel count is clamped to 1..2 to match: a mono output asks
    // for one float, a stereo one for two, and a six-channel one still for two. Without the upper
    // clamp the read could run past the array. Only the first channel is answered.
    float values[2] = { 0.0f, 0.0f };
    const int channels = std::min (std::max (context.processor->getTotalNumOutputChannels(), 1), 2);
    block->readData (index, values, unsigned (sizeof (float)) * unsigned (channels));
    context.result = double (values[0]);
}

void fftData (NativeContext& context)
{
    BlockModel* block = namedBlock (context);
    // The core is kept in a local for the whole read and tested once; a block without a core gives
    // no answer.
    const auto core = block != nullptr ? block->holdCore() : nullptr;
    if (core == nullptr)
        return;
    DSPLib::FloatBuffer spectrum;
    core->readSpectrum (spectrum);
    context.result = floorArray (spectrum);
}

void realtimeData (NativeContext& context)
{
    BlockModel* block = namedBlock (context);
    const auto core = block != nullptr ? block->holdCore() : nullptr;
    unsigned index = 0;
    if (core == nullptr || ! dataId (context.argument, index))
        return;
    const std::vector<float> live = readFloats (*core, index);
    // Index 0 pairs with the stored source capture, and every other index with the stored target
    // capture.
    const unsigned stored = index != 0 ? qm::zunt::kStoredTargetCaptureId : qm::zunt::kStoredSourceCaptureId;
    const bool hasStored = core->readDataSize (stored) > 0;
    // Counts minus-infinity values over the whole array, not in a row, so finite values in between
    // don't reset it. With a limit of N, N such values still answer the live data and the next one
    // switches to the stored capture.
    int silent = 0;
    for (const float value : live)
    {
        // The order of the tests matters: the count rises only for a silent value, and only if a
        // stored capture exists. Without one the live data is answered however silent it is.
        if (hasStored && std::isinf (value) && value < 0.0f && ++silent > BlockCommands::kMaxSilentValues)
        {
            // Mostly silence: the stored capture of the same kind says more.
            const std::vector<float> capture = readFloats (*core, stored);
            context.result = floorArray (capture.data(), capture.size());
            return;
        }
    }
    context.result = floorArray (live.data(), live.size());
}

void binaryData (NativeContext& context)
{
    BlockModel* block = namedBlock (context);
    unsigned index = 0;
    if (block == nullptr || ! dataId (context.argument, index))
        return;
    // The size comes in bytes for channel 0 and is divided down to floats: 4096 bytes are 1024
    // values.
    const unsigned count = block->readChannelDataSize (index, 0) / unsigned (sizeof (float));
    log (__FILE__, __LINE__, "Fx.GetBinaryData, float Array Size= %d", int (count));
    Json::Value values (Json::arrayValue);
    // Data that is empty or over the limit answers an empty array, unlike a block that isn't
    // found, which leaves the result unset.
    if (count > 0 && count <= BlockCommands::kMaxReadFloats)
    {
        std::vector<float> data (count, 0.0f);
        block->readChannelData (index, data.data(), unsigned (sizeof (float)) * count, 0);
        // JSON has no NaN, so such a value goes out as 0 and the later ones keep their positions.
        for (const float value : data)
            values.append (std::isnan (value) ? 0.0 : double (value));
    }
    context.result = values;
}

/** A command that answers one read of the named block; nothing when no block matches. */
template <class Read>
NativeCommandHandler::Command readOfBlock (Read read)
{
    // The read is captured by copy, as the command outlives this call. It gets the block by
    // reference and the page's argument, and what it returns must convert to a JSON value.
    return [read] (NativeContext& context) {
        if (BlockModel* block = namedBlock (context))
            context.result = read (*block, context.argument);
    };
}
} // namespace

BlockCommands::BlockCommands()
{
    // Pairs such as activate and deactivate share one function and differ only in the flag. The
    // reads given to readOfBlock need no null test of their own, because the wrapper calls them
    // only with a block that was found.
    registerCommands ({
        { "Fx.Id", blockIdAt },
        { "Fx.IsActive", readOfBlock ([] (BlockModel& block, const Json::Value&) { return block.isActive(); }) },
        { "Fx.Activate", [] (NativeContext& context) { setActive (context, true); } },
        { "Fx.Deactivate", [] (NativeContext& context) { setActive (context, false); } },
        { "Fx.IsSelected", readOfBlock ([] (BlockModel& block, const Json::Value&) { return block.isSelected(); }) },
        { "Fx.Select", [] (NativeContext& context) { select (context, true); } },
        { "Fx.Unselect", [] (NativeContext& context) { select (context, false); } },
        { "Fx.Name", readOfBlock ([] (BlockModel& block, const Json::Value&) { return block.getString ("name"); }) },
        { "Fx.GetNumParameters",
          readOfBlock ([] (BlockModel& block, const Json::Value&) { return block.getNumParameters(); }) },
        { "Fx.GetParameter", readOfBlock ([] (BlockModel& block, const Json::Value& argument) {
              return double (block.getParam (intMember (argument, "index")));
          }) },
        { "Fx.GetParameters", getParameters },
        { "Fx.SetParameter", setParameter },
        { "Fx.GetParameterText", readOfBlock ([] (BlockModel& block, const Json::Value& argument) {
              return block.getParameterText (intMember (argument, "index"));
          }) },
        { "Fx.GetRealtimeFloatDataOfIndex", realtimeFloat },
        { "Fx.GetFFTData", fftData },
        { "Fx.GetRealtimeData", realtimeData },
        { "Fx.GetBinaryData", binaryData },
    });
}
