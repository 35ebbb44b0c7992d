/*
 * Turns the application model into a host's state chunk and back. Reading goes in stages: parse
 * the text, try it on a scratch model, load it into the live model, then validate what was loaded.
 * A chunk that fails to parse leaves the live model untouched; a failure at a later stage ends
 * with the default model and an alert text for the user.
 */
#include "ProcessorState.h"

#include "AppModel.h"
#include "StyledJson.h"
#include "ZuntAmpHelper.h"

#include "Log.h"

#include <cstdio>
#include <exception>

namespace ProcessorState
{
namespace
{
    /** Whether the document reads into a model tree that no engine is bound to without an error. */
    bool readsCleanly (const Json::Value& root)
    {
        try
        {
            // The scratch model takes the exception a bad member raises, so the live model is not
            // left half filled by it.
            AppModel scratch;
            scratch.reset();
            scratch.deserializeJson (root);
            return true;
        }
        catch (const std::exception& error)
        {
            log (__FILE__, __LINE__, "[ERROR] state not read: %s", error.what());
            return false;
        }
    }

    /** The alert text, cut to kMaxAlertBytes as a fixed buffer would cut it. */
    template <typename... Texts>
    std::string alertText (const char* pattern, const Texts&... texts)
    {
        // One byte more than the limit for the closing zero: snprintf cuts a 600-byte text to its
        // first 511 bytes and still ends it.
        char text[kMaxAlertBytes + 1];
        std::snprintf (text, sizeof (text), pattern, texts.c_str()...);
        return text;
    }

    std::string missingAmpAlert (const AppModel::ValidateResult& found)
    {
        return alertText ("Can not found the AMP: \"%s\" at path: %s \nThe %s will switch to load Default configuration.", found.ampName,
                          found.path, std::string (kAlertTitle));
    }

    std::string unusableAlert()
    {
        const std::string product = kAlertTitle;
        return alertText ("Failed to load the configuration of %s! \nThe %s will switch to load Default configuration.", product, product);
    }
} // namespace

std::string write (AppModel& model)
{
    std::string chunk = StyledJson::write (model.serializeToJson());
    chunk.push_back ('\0');
    return chunk;
}

Result read (AppModel& model, const void* data, size_t size)
{
    Result result;
    // The outcome is still notRead here, its default, and the alert is empty.
    if (data == nullptr || size == 0)
        return result;

    // Bytes after the first whole value, such as the terminating zero, are ignored.
    Json::Value root;
    if (! ZuntAmpHelper::parseJson (std::string (static_cast<const char*> (data), size), root))
        return result;

    bool read = readsCleanly (root);
    if (read)
    {
        // The live model is guarded as well: if it throws where the scratch model did not, the
        // state counts as unusable.
        try
        {
            model.deserializeJson (root);
        }
        catch (const std::exception& error)
        {
            log (__FILE__, __LINE__, "[ERROR] state not read into the model: %s", error.what());
            read = false;
        }
    }

    AppModel::ValidateResult found;
    // A failed read stands as 1 and skips validate, so it takes the unusable branch below. From
    // validate, 0 means loaded, 2 a missing amp, and other values unusable.
    const int validation = read ? model.validate (found) : 1;
    if (validation == 0)
    {
        log (__FILE__, __LINE__, "The state info is valid.");
        result.outcome = Outcome::loaded;
        return result;
    }
    result.outcome = validation == 2 ? Outcome::missingAmp : Outcome::unusable;
    result.alert = validation == 2 ? missingAmpAlert (found) : unusableAlert();
    model.loadFromFile ("");
    return result;
}
} // namespace ProcessorState
