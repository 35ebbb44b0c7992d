/*
 * Looks page commands up by name in a map that pairs each function with its way of running, and
 * sends promise scripts back to the page. A dispatcher can ask runsOf() first to choose thread and
 * lock, then call handle(), which itself takes no lock and switches no thread.
 */
#include "NativeCommandHandler.h"

#include "IWebview.h"
#include "Log.h"
#include "PageScript.h"

void NativeCommandHandler::handle (NativeContext& context) const
{
    const auto found = commands.find (context.command);
    if (found != commands.end())
        found->second.command (context);
}

NativeCommandHandler::Runs NativeCommandHandler::runsOf (const std::string& name) const
{
    const auto found = commands.find (name);
    return found != commands.end() ? found->second.runs : Runs::withModel;
}

void NativeCommandHandler::keepPromise (IWebview* webview, int32_t id)
{
    if (webview != nullptr)
        webview->executeScript (PageScript::keepPromise (id));
}

void NativeCommandHandler::performPromiseAction (IWebview* webview, const std::string& action, int32_t id,
                                                 const Json::Value& value)
{
    const ScopeLogger scope (__FILE__, __LINE__, "NativeCommandHandler::performPromiseAction");
    // Built before the null check, so the log shows the script even when there is no page to run
    // it.
    const std::string script = PageScript::promiseAction (id, action, value);
    log (__FILE__, __LINE__, "execute script: %s", script.c_str());
    if (webview != nullptr)
        webview->executeScript (script);
}

void NativeCommandHandler::registerCommands (std::vector<std::pair<std::string, Command>> list, Runs runs)
{
    // The list is taken by value, so names and functions can be moved into the table.
    for (auto& entry : list)
        commands.emplace (std::move (entry.first), Entry { std::move (entry.second), runs });
}
