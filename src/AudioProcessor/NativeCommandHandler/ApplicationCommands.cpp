/*
 * Binds command names from the page to small functions that read or change the processor, the
 * editor and its desktop services. A command takes its input from context.argument and leaves its
 * answer in context.result; several that only act, or that refuse, leave the result untouched. The
 * constructor registers the table in three groups that differ in where their commands may run. The
 * static helpers at the end hold the decisions that need no context: what may be opened, whether
 * the page set fits the build, and which servers to name.
 */
#include "ApplicationCommands.h"

#include "AppModel.h"
#include "BuildInfo.h"
#include "DesktopServices.h"
#include "Log.h"
#include "PageScript.h"
#include "PathConfinement.h"
#include "ProgramHooks.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"
#include "WrapperTypes.h"
#include "ZuntAmpHelper.h"

#include "framework/DspBuildInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The build texts arrive as wide strings, while the JSON reply takes UTF-8, so the conversion goes
// through juce::String.
std::string narrow (const wchar_t* wide) { return juce::String (wide).toStdString(); }

void getInfo (NativeContext& context)
{
    DSPLib::DspBuildInfo info;
    DSPLib::getDspBuildInfo (info);
    // The configuration mode is asked for only in a standalone run; a plug-in reports "plugin"
    // whatever that mode says.
    const bool standalone = context.processor->wrapperType == juce::AudioProcessor::wrapperType_Standalone;
    Json::Value reply (Json::objectValue);
    reply["date"] = narrow (info.date);
    reply["time"] = narrow (info.time);
    reply["revision"] = narrow (info.revision);
    reply["run_mode"] = ! standalone ? "plugin" : ProgramHooks::isConfigurationMode() ? "standalone-config" : "standalone";
    context.result = reply;
}

void open (NativeContext& context)
{
    // Anything but a JSON string becomes an empty target, which mayOpen refuses because it is
    // neither a web address nor an absolute path.
    const std::string target = context.argument.isString() ? context.argument.asString() : std::string();
    if (! ApplicationCommands::mayOpen (target))
    {
        // The page gets no reply on a refusal; the log line is the only trace of it.
        log (__FILE__, __LINE__, "[ERROR] Native.Open refused: \"%s\"", target.c_str());
        return;
    }
    context.editor->getDesktop().open (target);
}

void hostVersion (NativeContext& context)
{
    // Answers the last component of the host's path: "/Applications/Host.app" gives "Host.app". A
    // path without a slash is answered whole.
    const std::string path = juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFullPathName().toStdString();
    const auto slash = path.rfind ('/');
    context.result = slash == std::string::npos ? path : path.substr (slash + 1);
}

void setSystemParam (NativeContext& context)
{
    // The chain runs in fixed blocks whatever the page's buffer size, so only rate and channels count.
    context.processor->prepareForPage (context.argument["sampleRate"].asInt(), context.argument["channels"].asInt());
}

void deserializeAppModel (NativeContext& context)
{
    // The model is filled first, so the bottom bar is told to refresh only once the new values are
    // in place.
    context.processor->getAppModel().deserializeJson (context.argument);
    context.editor->notifyUpdateBottomBar();
}

void checkResourceVersion (NativeContext& context)
{
    // Compares the text of "res.id" in the page set folder with the id built into the program. A
    // file that is absent or can't be read fails the check just as a mismatch does, and only the
    // log tells the two apart. The reply is an object, {"rc": true} or {"rc": false}, not a bare
    // boolean.
    const std::string path = ZuntAmpHelper::joinPath (ZuntAmpHelper::getPageSetFolder(), "res.id");
    bool rc = true;
    std::string installed;
    if (! ZuntAmpHelper::exists (path) || ! ZuntAmpHelper::readTextFile (path, installed))
    {
        log (__FILE__, __LINE__, "check resource version failed, Resources version file missing!");
        rc = false;
    }
    else if (! ApplicationCommands::resourceVersionMatches (installed, BuildInfo::getResourceId()))
    {
        log (__FILE__, __LINE__, "[ERROR] the resources version mismatch!");
        rc = false;
    }
    Json::Value reply (Json::objectValue);
    reply["rc"] = rc;
    context.result = reply;
}

/** A key press of the page, passed on to the window that holds the editor. */
void forwardKeycode (NativeContext& context)
{
    // The key goes to the native window of the editor's parent. Both lookups can come back null,
    // for instance while the editor is not attached to a window, so each is tested before use and
    // answers false.
    juce::Component* parent = context.editor->getParentComponent();
    if (parent == nullptr)
    {
        log (__FILE__, __LINE__, "[ERROR] parentComponent is nullptr");
        context.result = false;
        return;
    }
    juce::ComponentPeer* window = parent->getPeer();
    if (window == nullptr)
    {
        log (__FILE__, __LINE__, "[ERROR] hParentWnd is nullptr");
        context.result = false;
        return;
    }
    // A KeyPress made from the code alone carries no modifier keys. Whether the window used the
    // key is not reported, and the result stays as it was.
    window->handleKeyPress (juce::KeyPress (context.argument["keycode"].asInt()));
}

// Makes a command with a fixed answer. The value is captured by copy because the command is called
// long after this function has returned.
template <typename Value>
NativeCommandHandler::Command answer (Value value)
{
    return [value] (NativeContext& context) { context.result = value; };
}
} // namespace

ApplicationCommands::ApplicationCommands()
{
    // This group uses the default way of running, which suits commands that reach the processor,
    // its manager or the application model. A command that shows or reaches a window belongs in
    // the last group instead.
    registerCommands ({
        { "DSP.getInfo", getInfo },
        { "Native.Is64bitCpuArch", answer (true) },
        { "AudioProcessorManager.AppVersion", [] (NativeContext& context) { context.result = BuildInfo::getModuleVersion(); } },
        { "AudioProcessorManager.AppFormat",
          [] (NativeContext& context) {
              // Goes in two steps, from JUCE's wrapper type to the program's own code and from
              // that to the name.
              context.result = WrapperTypes::formatName (WrapperTypes::codeOf (context.processor->wrapperType));
          } },
        { "AudioProcessorManager.OSVersion",
          [] (NativeContext& context) { context.result = juce::SystemStats::getOperatingSystemName().toStdString(); } },
        { "AudioProcessorManager.HostVersion", hostVersion },
        { "AudioProcessorManager.IsActive", [] (NativeContext& context) { context.result = context.processor->getManager().isActive(); } },
        { "AudioProcessorManager.Activate", [] (NativeContext& context) { context.processor->getManager().activate(); } },
        { "AudioProcessorManager.Deactivate", [] (NativeContext& context) { context.processor->getManager().deactivate(); } },
        { "AudioProcessorManager.SetSystemParam", setSystemParam },
        { "AudioProcessorManager.isDebug", answer (false) },
        { "AudioProcessorManager.IsStandaloneMode",
          [] (NativeContext& context) {
              context.result = context.processor->wrapperType == juce::AudioProcessor::wrapperType_Standalone;
          } },
        { "AppModel.serializeToJson", [] (NativeContext& context) { context.result = context.processor->getAppModel().serializeToJson(); } },
        { "AppModel.deserializeJson", deserializeAppModel },
        { "Application.docPath", [] (NativeContext& context) { context.result = ZuntAmpHelper::getUserFolder(); } },
        { "Update.CheckResourceVersion", checkResourceVersion },
        { "Payment.setStagingMode", [] (NativeContext& context) { context.editor->setStagingServers (context.argument.asBool()); } },
        { "Payment.getServerUrls",
          [] (NativeContext& context) { context.result = ApplicationCommands::serverUrls (context.editor->usesStagingServers()); } },
    });
    // Neither of these touches the processor or its models: one works on the target text and the
    // desktop services, the other only writes to the log.
    registerCommands (
        {
            { "Native.Open", open },
            // The bare text, without the prefix and suffix log() adds.
            { "Console.Log",
              [] (NativeContext& context) {
                  juce::Logger::writeToLog (juce::String::fromUTF8 (context.argument["message"].asString().c_str()));
              } },
        },
        Runs::freely);
    // Alerts, window peers and the clipboard are reached through JUCE and the system's user
    // interface, which expect the message thread.
    registerCommands (
        {
            { "Native.Alert",
              [] (NativeContext& context) { context.editor->getDesktop().showAlert (context.argument["message"].asString()); } },
            { "Event.forwardJSKeycode", forwardKeycode },
            { "Event.copyToClipboard",
              [] (NativeContext& context) { context.editor->getDesktop().copyToClipboard (context.argument["text"].asString()); } },
            { "Event.textFromClipboard",
              [] (NativeContext& context) { context.result = context.editor->getDesktop().textFromClipboard(); } },
        },
        Runs::onMessageThread);
}

bool ApplicationCommands::mayOpen (const std::string& target)
{
    // Two kinds of target pass, each with its own test. Text that starts with a web scheme, in
    // upper or lower case, is judged as an address alone and never falls through to the folder
    // test.
    const juce::String text = juce::String::fromUTF8 (target.c_str());
    if (text.startsWithIgnoreCase ("http://") || text.startsWithIgnoreCase ("https://"))
    {
        // One well-formed address with a host, nothing the shell or a handler could split.
        const juce::URL url (text);
        return url.isWellFormed() && url.getDomain().isNotEmpty() && ! text.containsAnyOf (" \t\r\n\"'`");
    }
    // Only an absolute path is turned into a File, since JUCE expects one there; a relative path
    // leaves the empty File, which the last line refuses. A document inside the home folder fails
    // at isDirectory, and a folder elsewhere on the disk fails at isInside.
    const juce::File folder (juce::File::isAbsolutePath (text) ? juce::File (text) : juce::File());
    const std::string home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName().toStdString();
    return folder != juce::File() && folder.isDirectory() && PathConfinement::isInside (target, home);
}

bool ApplicationCommands::resourceVersionMatches (const std::string& installedId, const std::string& builtInId)
{
    // The empty check has to come first: any text compares equal to or after an empty one, so a
    // build without an id would otherwise accept every page set. The comparison goes character by
    // character, so an installed "120" followed by a line break still matches a built-in "120",
    // while "119" does not.
    return ! builtInId.empty() && installedId.compare (builtInId) >= 0;
}

Json::Value ApplicationCommands::serverUrls (bool staging)
{
    Json::Value urls (Json::objectValue);
    // The prefix ends inside the host name, so staging turns the host label "api" into
    // "staging-api" and leaves the rest of the address alone.
    const std::string prefix = staging ? "https://staging-" : "https://";
    urls["api"] = prefix + "api.zuntamp.com/api/";
    urls["store"] = prefix + "store.zuntamp.com/";
    urls["riffhaven"] = prefix + "riffhaven.zuntamp.com/";
    return urls;
}
