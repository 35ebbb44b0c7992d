#pragma once

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class IWebview;
class QMAudioEditor;
class QMAudioProcessor;

/** One namespaced page call as the dispatcher hands it to a handler. Refers to, owns nothing. */
struct NativeContext
{
    QMAudioProcessor* processor = nullptr;
    QMAudioEditor* editor = nullptr;
    /** The page that made the call, where promise scripts go; may be null. */
    IWebview* webview = nullptr;
    /** The text after the first point of the call's name. */
    std::string command;
    const Json::Value& argument;
    /** Null on entry; what the command leaves here is the page's reply. */
    Json::Value& result;
};

/** The base of the page's namespace handlers ("SigPath", "Window" ...): a table of commands, filled
    by the subclass's constructor and only read afterwards, so handle() needs no lock from any
    thread. */
class NativeCommandHandler
{
public:
    using Command = std::function<void (NativeContext&)>;

    NativeCommandHandler() = default;
    virtual ~NativeCommandHandler() = default;

    /** Any thread: runs the context's command synchronously; an unknown command does nothing, so
        the result stays null. Whatever the command throws reaches the caller. */
    void handle (NativeContext& context) const;

    /** Any thread: whether the table holds that command. */
    bool hasCommand (const std::string& name) const { return commands.count (name) != 0; }
    std::size_t commandCount() const { return commands.size(); }

    /** Any thread: tells the page that promise id stays open. */
    static void keepPromise (IWebview* webview, int32_t id);
    /** Any thread: settles promise id with the action ("resolve", "reject") and the value. */
    static void performPromiseAction (IWebview* webview, const std::string& action, int32_t id, const Json::Value& value);

    NativeCommandHandler (const NativeCommandHandler&) = delete;
    NativeCommandHandler& operator= (const NativeCommandHandler&) = delete;

protected:
    /** Construction only: enters the commands; a name already in the table keeps its first one. */
    void registerCommands (std::vector<std::pair<std::string, Command>> list);

private:
    std::map<std::string, Command> commands;
};
