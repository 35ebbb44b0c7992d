/*
 * Answers the page's commands on the current amp by working on its models, the preset store and
 * the install folder's configuration files. A handler looks up its targets afresh from the call's
 * context and puts its answer in context.result; an early return leaves that as it came in unless
 * a failure value was set first. The block exchange puts a new block into the signal path, while
 * the wave commands fill the impulse loader block, whose file facts displayWavInfo reads back. The
 * constructor at the end binds the command names to the handlers.
 */
#include "CurrentAmpCommands.h"

#include "AmpModel.h"
#include "AppModel.h"
#include "BlockModel.h"
#include "BottomBarModel.h"
#include "CommandTargets.h"
#include "ControlModel.h"
#include "EditorUnitSide.h"
#include "Log.h"
#include "PanelModel.h"
#include "PresetManager.h"
#include "PresetManagerNames.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"
#include "QMCollection.h"
#include "QMVariant.h"
#include "SigPathModel.h"
#include "StyledJson.h"
#include "ZuntAmpHelper.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

using namespace CommandTargets;

namespace
{
// Type id of the block whose first parameter chooses the picture in cabImage.
constexpr const char* kCabinetId = "zunt.cab";
// Written as the loader's name when the page loads a wave file; displayWavInfo takes it as the
// sign to show the file name instead of a preset name.
constexpr const char* kUntitled = "Untitled";

PresetManager& store (const NativeContext& context) { return *context.processor->getPresetManager(); }

/** A value the page sends "as text": texts, numbers and booleans; nothing for arrays, objects. */
std::optional<std::string> asText (const Json::Value& value)
{
    if (value.isString())
        return value.asString();
    // Null passes as well and becomes the empty text, so a missing value empties the attribute
    // instead of being refused.
    if (value.isNumeric() || value.isBool() || value.isNull())
        return value.asString();
    return std::nullopt;
}

/** An attribute name the page may set on a panel or its controls: a plain key, never a path
    into a child model. */
bool isAttributeName (const std::string& name) { return ! name.empty() && name.find ('/') == std::string::npos; }

/** Every control of the current amp's panel, in order. */
std::vector<QMModel*> panelControls (const NativeContext& context)
{
    // Elements that give no model are left out, so a position in this vector counts models and can
    // differ from the position in the collection.
    std::vector<QMModel*> controls;
    if (QMCollection* elements = currentAmp (context).controlPanel()->elements())
        for (int i = 0; i < elements->size(); ++i)
            if (QMModel* control = elements->modelAt (i))
                controls.push_back (control);
    return controls;
}

void panelOfAmp (NativeContext& context)
{
    // The id is checked before the store is asked for data. A refused id, or amp data without a
    // "template" member, leaves the result as it was.
    const std::string ampId = textMember (context.argument, "id");
    if (! PresetNames::accept (ampId, "amp id"))
        return;
    const Json::Value data = store (context).getAmpData (ampId);
    if (data.isObject() && data.isMember ("template"))
        context.result = data["template"];
}

void setPanel (NativeContext& context)
{
    const std::string name = textMember (context.argument, "id");
    const auto value = asText (context.argument.isObject() ? context.argument["value"] : Json::Value());
    if (! isAttributeName (name) || ! value)
        return;
    // The name "elements" is never set on the panel itself: its value goes to the panel's controls
    // as "res". With id "elements" and value "x", each control gets "res" = "x".
    if (name != "elements")
    {
        currentAmp (context).controlPanel()->set (name, makeVariant (*value), nullptr);
        return;
    }
    for (QMModel* control : panelControls (context))
        control->set ("res", makeVariant (*value), nullptr);
}

/** "index" absent: null, or an empty array or object. */
bool namesNoControl (const Json::Value& index) { return index.isNull() || ((index.isArray() || index.isObject()) && index.empty()); }

void setKnobs (NativeContext& context)
{
    // Comes before the lookups by name below, which throw on an array or a number.
    if (! context.argument.isObject())
        return;
    const std::string name = textMember (context.argument, "id");
    const Json::Value& value = context.argument["value"];
    const Json::Value& index = context.argument["index"];
    if (! isAttributeName (name))
        return;
    const std::vector<QMModel*> controls = panelControls (context);
    if (namesNoControl (index))
    {
        // A number keeps its fraction here and a boolean becomes text, whereas the indexed way
        // below cuts 3.7 to "3" and ignores booleans.
        if (const auto text = asText (value))
            for (QMModel* control : controls)
                control->set (name, makeVariant (*text), nullptr);
        return;
    }
    // intMember answers 0 for anything that is no number, which would address the first control;
    // the isNumeric test beside the range check rules that out. An index of 1.9 addresses control
    // 1, and 3e9 comes back as -1 and is refused.
    const int position = intMember (context.argument, "index");
    if (! index.isNumeric() || position < 0 || position >= int (controls.size()))
        return;
    // A number is stored as its integer part: a knob position is a whole step.
    if (value.isNumeric())
        controls[std::size_t (position)]->set (name, makeVariant (std::to_string (int (std::trunc (value.asDouble())))), nullptr);
    else if (value.isString())
        controls[std::size_t (position)]->set (name, makeVariant (value.asString()), nullptr);
}

void localPresets (NativeContext& context)
{
    Json::Value reply (Json::objectValue);
    reply["content"] = store (context).getLocalPresets (textMember (context.argument, "id"));
    context.result = reply;
}

void setBottomBar (NativeContext& context)
{
    // Anything but an object is ignored and the bar keeps its state.
    if (context.argument.isObject())
        context.processor->getAppModel().bottomBar()->deserializeJson (context.argument);
}

// Puts a new block of type toId in the place of the first block of type fromId and answers its
// position. The new block is built and filled completely before the path is touched, so each
// refusal leaves the path as it was.
void changeBlock (NativeContext& context)
{
    log (__FILE__, __LINE__, "* * * * * exchange block %s", StyledJson::write (context.argument).c_str());
    // Set first, so that every early return below answers -1.
    context.result = -1;
    const std::string fromId = textMember (context.argument, "fromId");
    const std::string toId = textMember (context.argument, "toId");
    // Both ids are checked before anything changes or is told of the exchange.
    if (! PresetNames::accept (fromId, "block type") || ! PresetNames::accept (toId, "block type"))
        return;
    SigPathModel& path = currentSigPath (context);
    // The loop condition ends the search at the first match: in a path of A, B, B, a fromId of B
    // gives 1.
    int position = -1;
    for (int i = 0; i < path.blockCount() && position < 0; ++i)
        if (path.blockAt (i)->getString ("id") == fromId)
            position = i;
    if (position < 0)
        return;
    // Owned here until the path takes it: a refused exchange frees it.
    std::unique_ptr<BlockModel> replacement (BlockModel::create (toId));
    // The old block is still in the path here, so a type that cannot be created costs nothing.
    if (replacement == nullptr)
        return;
    // What the amp has stored for this type is restored first and the on/off state is set after
    // it, so that stored data cannot override the state taken over from the old block.
    AmpModel& amp = currentAmp (context);
    if (amp.hasStoredBlock (toId))
        replacement->deserializeJson (amp.storedBlockData (toId));
    // The new block keeps the on/off state of the block it replaces.
    replacement->set ("isActive", makeVariant (path.blockAt (position)->isActive()), nullptr);
    // The old block must not be read after this point. Removing before inserting keeps the
    // position right: A, B, C with position 1 becomes A, C and then A, N, C. After release() the
    // unique_ptr is empty, so replacement cannot be used further down.
    QMCollection& blocks = *path.blocks();
    blocks.removeAt (position);
    blocks.insert (makeVariant (static_cast<QMModel*> (replacement.release())), position);
    // The answer is settled before the unit is looked for; a call without an editor or a connected
    // unit still reports success.
    context.result = position;
    // The unit exchanges its block too, on a thread of its own: the page's call does not wait.
    if (const auto side = context.editor != nullptr ? context.editor->getUnitSide() : nullptr)
        if (auto unit = side->connectedContext())
            EditorUnitSide::uploadBlockExchange ({ fromId, toId, std::move (unit) });
}

void displayWavInfo (NativeContext& context)
{
    BlockModel* loader = currentSigPath (context).findBlock (BlockModel::kImpulseLoaderId);
    if (loader == nullptr)
    {
        log (__FILE__, __LINE__, "Fail to get cab block model");
        return;
    }
    Json::Value info (Json::objectValue);
    // A loader that carries a preset name shows that name. Only "Untitled" lets the file name
    // through: name "Untitled" with file "room.wav" shows "room.wav".
    const std::string presetName = loader->getString ("name");
    info["wavFileName"] = presetName != kUntitled ? presetName : loader->getString ("wavFileName");
    info["wavSampleRate"] = double (loader->getFloat ("wavSampleRate"));
    info["wavBitDepth"] = loader->getUInt ("wavBitDepth");
    context.result = info;
}

/** The file's name with its extension; a stored path may use either separator. */
std::string lastPathElement (const std::string& path)
{
    // Searches for whichever separator comes last: "a\b/room.wav" gives "room.wav". A path that
    // ends in a separator gives the empty text.
    const auto separator = path.find_last_of ("/\\");
    return separator == std::string::npos ? path : path.substr (separator + 1);
}

/** The impulse response into the loader block with its file facts; true when the block took it. */
bool writeImpulse (BlockModel& loader, const std::vector<float>& samples, const std::string& fileName, float rate,
                   int bitDepth)
{
    loader.set ("wavFileName", makeVariant (fileName), nullptr);
    loader.set ("wavSampleRate", makeVariant (rate), nullptr);
    // Clamped because a negative depth would wrap around in the unsigned type: -1 would be stored
    // as 4294967295.
    loader.set ("wavBitDepth", makeVariant (uint32_t (std::max (bitDepth, 0))), nullptr);
    // The length is passed in bytes, not samples: 1000 floats count as 4000.
    const unsigned bytes = unsigned (samples.size() * sizeof (float));
    if (! loader.writeChannelData (0, samples.data(), bytes, 0))
        return false;
    log (__FILE__, __LINE__, "success to set impulse value to DSP, binaryDataSzie= %d", int (bytes));
    return true;
}

void loadWavForLoader (NativeContext& context)
{
    const std::string path = textMember (context.argument, "filePath");
    // loadWavFile receives a bare pointer without a length, so the buffer has to have its full
    // size here. The zeros leave silence wherever the file supplies no sample.
    std::vector<float> samples (std::size_t (ZuntAmpHelper::kImpulseLength), 0.0f);
    float rate = 0.0f;
    int bitDepth = 0;
    bool done = ! path.empty() && ZuntAmpHelper::loadWavFile (path, rate, bitDepth, samples.data());
    // The loader is touched only after the file has been read, so an unreadable file leaves its
    // name and its impulse alone.
    if (done)
    {
        BlockModel* loader = currentSigPath (context).findBlock (BlockModel::kImpulseLoaderId);
        if (loader == nullptr)
            log (__FILE__, __LINE__, "fail to set impulse value to DSP!");
        else
            loader->set ("name", makeVariant (kUntitled), nullptr);
        // The page hears of a missing loader or a refused write: it keeps showing the old file.
        done = loader != nullptr
               && writeImpulse (*loader, samples, lastPathElement (path), rate, bitDepth);
    }
    // Success and failure both answer an object, with the outcome as the boolean "rc".
    Json::Value reply (Json::objectValue);
    reply["rc"] = done;
    context.result = reply;
}

// Fills the loader with the default impulse unless it already holds one; without a loader in the
// path there is nothing to do.
void loadCurrentWav (NativeContext& context)
{
    BlockModel* loader = currentSigPath (context).findBlock (BlockModel::kImpulseLoaderId);
    if (loader == nullptr)
        return;
    // The loader counts as filled only when file name, bit depth and sample rate are all set. If
    // one is still empty or zero, the default is loaded.
    if (! loader->getString ("wavFileName").empty() && loader->getUInt ("wavBitDepth") != 0
        && loader->getFloat ("wavSampleRate") != 0.0f)
    {
        log (__FILE__, __LINE__, "the current wav already load in the memory.");
        return;
    }
    std::vector<float> samples (std::size_t (ZuntAmpHelper::kImpulseLength), 0.0f);
    float rate = 0.0f;
    int bitDepth = 0;
    const std::string path = ZuntAmpHelper::getInstallFolder() + "/HTML/Config/Wav/Default.wav";
    if (! ZuntAmpHelper::loadWavFile (path, rate, bitDepth, samples.data()))
    {
        log (__FILE__, __LINE__, "fail to set impulse value to DSP!");
        return;
    }
    // Stored under "Untitled" rather than the default file's own name. As a non-empty text it also
    // meets the file name part of the check above at the next call.
    writeImpulse (*loader, samples, kUntitled, rate, bitDepth);
}

bool readConfig (const char* fileName, Json::Value& config)
{
    const std::string text = ZuntAmpHelper::readFile (ZuntAmpHelper::getInstallFolder() + "/HTML/Config/" + fileName);
    // An empty text counts as a failure and never reaches the parser.
    return ! text.empty() && ZuntAmpHelper::parseJson (text, config);
}

// An impulse loader in the path takes precedence and has one fixed picture; otherwise the cabinet
// block's parameter chooses from the list in cab.json. If IRLoader.json cannot be read, the search
// goes on with the cabinet.
void cabImage (NativeContext& context)
{
    SigPathModel& path = currentSigPath (context);
    Json::Value config;
    if (path.findBlock (BlockModel::kImpulseLoaderId) != nullptr && readConfig ("IRLoader.json", config))
    {
        log (__FILE__, __LINE__, "get current cab type: IRLoader");
        context.result = config["data"]["cabImage"].asString();
        return;
    }
    // The parameter holds the choice in thousandths, so 0.005 means choice 5. As a float that is
    // slightly less than 0.005, and cutting instead of rounding would give 4. Without a cabinet
    // block the first choice stands.
    int type = 0;
    if (BlockModel* cabinet = path.findBlock (kCabinetId))
        type = int (std::lround (double (cabinet->getParam (0)) * 1000.0));
    else
        log (__FILE__, __LINE__, "Fail to get cab block model");
    if (! readConfig ("cab.json", config))
    {
        context.result = "";
        return;
    }
    const Json::Value& choices = config["data"]["controls"][0]["choices"];
    // An index outside the list falls back to the first choice: with 4 choices, 4 becomes 0. An
    // empty list ends at 0 too, where jsoncpp's const lookups yield null and the answer is the
    // empty text.
    if (type < 0 || type > int (choices.size()) - 1)
        type = 0;
    log (__FILE__, __LINE__, "get current cab type = %d", type);
    context.result = choices[Json::ArrayIndex (type)]["url"].asString();
}
} // namespace

CurrentAmpCommands::CurrentAmpCommands()
{
    registerCommands ({
        { "AudioProcessorManager.PanelOfAmp", panelOfAmp },
        { "AudioProcessorManager.PanelOfCurrentAmp",
          [] (NativeContext& context) { context.result = currentAmp (context).controlPanel()->serializeToJson(); } },
        { "AudioProcessorManager.SetPanelOfCurrentAmp", setPanel },
        { "AudioProcessorManager.SetKnobsOfCurrentAmp", setKnobs },
        { "AudioProcessorManager.DisplayNameOfCurrentAmp",
          [] (NativeContext& context) { context.result = currentAmp (context).getString ("ampName"); } },
        { "AudioProcessorManager.CategoryOfCurrentAmp",
          [] (NativeContext& context) { context.result = currentAmp (context).getString ("ampCategory"); } },
        { "AudioProcessorManager.SetNameOfCurrentAmp",
          [] (NativeContext& context) {
              // A missing name, or an argument that is no object, counts as null and so sets an
              // empty name; an array or object as the name changes nothing.
              if (const auto name = asText (context.argument.isObject() ? context.argument["name"] : Json::Value()))
                  currentAmp (context).set ("ampName", makeVariant (*name), nullptr);
          } },
        { "AudioProcessorManager.GetLocalPresets", localPresets },
        { "AudioProcessorManager.LoadLocalPreset",
          [] (NativeContext& context) {
              // A member that is missing or no text reaches the store as the empty text, here and
              // in the preset commands below.
              store (context).loadLocalPreset (textMember (context.argument, "id"), textMember (context.argument, "name"));
          } },
        { "AudioProcessorManager.SaveLocalPreset",
          [] (NativeContext& context) {
              store (context).saveLocalPreset (textMember (context.argument, "id"), textMember (context.argument, "name"));
          } },
        { "AudioProcessorManager.DeleteLocalPreset",
          [] (NativeContext& context) {
              store (context).deleteLocalPreset (textMember (context.argument, "id"), textMember (context.argument, "name"));
          } },
        { "AudioProcessorManager.RenameLocalPreset",
          [] (NativeContext& context) {
              // Unlike loading, saving and deleting, renaming hands the store's answer back to the
              // page.
              context.result = store (context).renameLocalPreset (textMember (context.argument, "id"),
                                                                  textMember (context.argument, "name"),
                                                                  textMember (context.argument, "newname"));
          } },
        { "AudioProcessorManager.GetBottomBar",
          [] (NativeContext& context) { context.result = context.processor->getAppModel().bottomBar()->serializeToJson(); } },
        { "AudioProcessorManager.SetBottomBar", setBottomBar },
        { "AudioProcessorManager.ChangeBlockFxWithId", changeBlock },
        { "AudioProcessorManager.DisplayInfoOfCurrentWavFile", displayWavInfo },
        { "AudioProcessorManager.LoadWavFileForIR", loadWavForLoader },
        { "AudioProcessorManager.LoadCurrentWavForIR", loadCurrentWav },
        { "AudioProcessorManager.CurrentCabImage", cabImage },
    });
}
