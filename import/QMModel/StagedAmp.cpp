/*
 * Reads an amp from a folder or from a JSON object into a separate StagedAmp, so that a failure
 * leaves the current amp alone. Both readers take the same steps: check the version, read the
 * identity and icon, clear the block selection, build the signal path on a model of its own and
 * try the panel on a throwaway one. An unreadable identity, data or path ends in refuse, which
 * logs and throws, whereas an unreadable panel is just left out.
 */
#include "StagedAmp.h"

#include "AmpModel.h"
#include "PanelModel.h"
#include "SigPathJsonError.h"
#include "ZuntAmpHelper.h"

#include "Log.h"

#include <cctype>
#include <charconv>

namespace
{
// It never returns, so callers need no code after it for the failed case.
[[noreturn]] void refuse (const char* why)
{
    log (__FILE__, __LINE__, "[ERROR] amp not loaded: %s", why);
    log (__FILE__, __LINE__, "throw AmpModelExceptionTypeInvalidFileFormat");
    throw AmpModelExceptionTypeInvalidFileFormat;
}

void checkVersion (const std::string& versionText)
{
    const float ampVersion = StagedAmp::versionNumber (versionText);
    const float appVersion = StagedAmp::versionNumber (AmpModel::kFormatVersion);
    log (__FILE__, __LINE__, "ampVersion= %f, appVersion= %f", double (ampVersion), double (appVersion));
    // Only a newer amp is refused; an equal or older one passes. Both texts go through the same
    // conversion to float, so equal texts compare as equal. A text without a number counts as
    // version 0.
    if (ampVersion > appVersion)
    {
        log (__FILE__, __LINE__, "ampVersion(%f) is larger than appVersion(%f)", double (ampVersion), double (appVersion));
        throw AmpModelExceptionTypeUnsupportedVersion;
    }
}

/** The member of an object, null for anything else. */
const Json::Value& memberOf (const Json::Value& json, const char* name)
{
    // Looking up a member of a JSON value that is neither object nor null throws. Returning the
    // null value instead lets calls be nested, as for "sigPath" and then "blocks".
    return json.isObject() ? json[name] : Json::Value::nullSingleton();
}

/** The amp data with every block's "selected" := "false": a loaded amp starts with no block
    selected, whatever was saved. */
Json::Value unselected (const Json::Value& data)
{
    Json::Value copy = data;
    if (! memberOf (memberOf (copy, "sigPath"), "blocks").isObject())
        return copy;
    // On a value that can be changed, the lookup adds missing members, so it runs only once
    // "blocks" is known to be an object. Missing items become a null member, which the array test
    // skips.
    Json::Value& items = copy["sigPath"]["blocks"]["items"];
    if (items.isArray())
        for (auto& block : items)
            if (block.isObject())
                block["selected"] = "false";
    return copy;
}

std::unique_ptr<SigPathModel> buildPath (const Json::Value& data)
{
    auto path = std::make_unique<SigPathModel>();
    // The reset attaches the collection's listeners. No engine path is bound, so their calls go to
    // NullSigPath.
    path->reset();
    try
    {
        // A path that cannot be read and a failed JSON conversion both end in refuse, so callers
        // see one kind of error. The half-built path is freed as the exception leaves.
        path->readStaged (memberOf (data, "sigPath"));
    }
    catch (const SigPathJsonError& error)
    {
        log (__FILE__, __LINE__, "[ERROR] signal path: %s", error.what());
        refuse ("its signal path cannot be read");
    }
    catch (const Json::Exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] signal path: %s", error.what());
        refuse ("its signal path cannot be read");
    }
    return path;
}

/** Whether a panel reads the template without a conversion error of the JSON library. */
bool panelReads (const Json::Value& panel)
{
    // The probe is discarded; only the answer whether reading threw is kept.
    PanelModel probe;
    probe.reset();
    try
    {
        probe.deserializeJson (panel);
        return true;
    }
    catch (const Json::Exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] amp template not read: %s", error.what());
        return false;
    }
}

void logIdentity (const StagedAmp& amp)
{
    log (__FILE__, __LINE__, "ampId= %s, ampName= %s, icon stream size= %d", amp.id.c_str(), amp.name.c_str(), int (amp.icon.size()));
}
} // namespace

float StagedAmp::versionNumber (const std::string& text)
{
    size_t at = 0;
    // std::from_chars accepts neither leading white space nor a plus sign, so both are stepped
    // over by hand.
    while (at < text.size() && std::isspace (static_cast<unsigned char> (text[at])))
        ++at;
    if (at < text.size() && text[at] == '+')
        ++at;
    double value = 0.0;
    // Parsing stops at the first character that does not fit: "1.2.3" gives 1.2 and " +2beta"
    // gives 2.
    const auto [end, status] = std::from_chars (text.data() + at, text.data() + text.size(), value);
    // NaN is the one value that differs from itself, so the text "nan" gives 0, as does a number
    // out of range.
    return status == std::errc() && value == value ? float (value) : 0.0f;
}

StagedAmp StagedAmp::fromFolder (const std::string& folder)
{
    StagedAmp amp;
    try
    {
        checkVersion (ZuntAmpHelper::readVersion (folder));
        amp.id = ZuntAmpHelper::readAmpId (folder);
        amp.name = ZuntAmpHelper::readDisplayName (folder);
        amp.category = ZuntAmpHelper::readCategory (folder);
    }
    catch (const Json::Exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] meta: %s", error.what());
        refuse ("its meta file holds a member that is no text");
    }
    amp.icon = ZuntAmpHelper::iconDataUrl (folder);
    logIdentity (amp);

    Json::Value data;
    if (! ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (ZuntAmpHelper::pathIn (folder, "data.json")), data))
        refuse ("its data file is missing or does not parse");
    // The selection is cleared before the path is built, so the stored data and the staged blocks
    // agree.
    amp.data = unselected (data);
    amp.path = buildPath (amp.data);

    Json::Value panel;
    // The panel is stored only if the file parses and the probe reads it; otherwise the optional
    // stays empty and the amp still loads.
    if (ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (ZuntAmpHelper::pathIn (folder, "template.json")), panel) && panelReads (panel))
        amp.panel = std::move (panel);
    return amp;
}

StagedAmp StagedAmp::fromObject (const Json::Value& given)
{
    if (! given.isObject())
        refuse ("the amp is no JSON object");
    StagedAmp amp;
    const Json::Value& meta = given["meta"];
    try
    {
        // A missing member is null and reads as empty text, so an object without "meta" passes as
        // version 0 with an empty identity. Numbers are turned into text; an array or object
        // throws and is refused below.
        checkVersion (memberOf (meta, "version").asString());
        amp.id = memberOf (meta, "id").asString();
        amp.name = memberOf (meta, "displayName").asString();
        amp.category = memberOf (meta, "category").asString();
        amp.icon = given["icon"].asString();
    }
    catch (const Json::Exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] meta: %s", error.what());
        refuse ("its meta or icon holds a member that is no text");
    }
    logIdentity (amp);

    amp.data = unselected (given["data"]);
    amp.path = buildPath (amp.data);
    // A path of three blocks without tone matching was read as four and goes back to three here.
    // The folder reader keeps the appended block.
    amp.path->dropAddedToneMatching();
    // A missing template is a null value and is still put to the probe, so it is kept whenever the
    // probe reads it without an error.
    if (panelReads (given["template"]))
        amp.panel = given["template"];
    return amp;
}
