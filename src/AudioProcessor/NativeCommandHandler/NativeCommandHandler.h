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

/** The base of the page's command tables: a namespace handler ("SigPath", "Window" ...), keyed by
    the text after the point, or a family of the built-in chain and of the file and device table,
    keyed by whole names. Filled by the subclass's constructor and only read afterwards, so
    handle() needs no lock from any thread.

    Each command says how the dispatcher runs it (Runs): the model is not thread-safe and the host
    and the processor's timer touch it too, so by default a command runs under the processor's
    model lock; an amp load runs freely and takes the device lock, then the model lock, itself,
    once its upload to a hardware unit is done; a command that shows a window runs on
    the message thread and never holds the model lock while the pipe thread waits for it. */
class NativeCommandHandler
{
public:
    using Command = std::function<void (NativeContext&)>;

    enum class Runs
    {
        /** On the calling thread under the processor's model lock. */
        withModel,
        /** On the calling thread, no lock: it touches nothing shared (files, fixed texts). */
        freely,
        /** Handed to the message thread (windows, dialogs); no lock. */
        onMessageThread
    };

    NativeCommandHandler() = default;
    virtual ~NativeCommandHandler() = default;

    /** Any thread: runs the context's command synchronously; an unknown command does nothing, so
        the result stays null. Whatever the command throws reaches the caller. */
    void handle (NativeContext& context) const;

    /** Any thread: whether the table holds that command. */
    bool hasCommand (const std::string& name) const { return commands.count (name) != 0; }
    /** Any thread: how the command runs (withModel for a name the table lacks). */
    Runs runsOf (const std::string& name) const;
    std::size_t commandCount() const { return commands.size(); }

    /** Any thread: tells the page that promise id stays open. */
    static void keepPromise (IWebview* webview, int32_t id);
    /** Any thread: settles promise id with the action ("resolve", "reject") and the value. */
    static void performPromiseAction (IWebview* webview, const std::string& action, int32_t id, const Json::Value& value);

    NativeCommandHandler (const NativeCommandHandler&) = delete;
    NativeCommandHandler& operator= (const NativeCommandHandler&) = delete;

protected:
    /** Construction only: enters the commands, each run as runs says; a name already in the table
        keeps its first one. */
    void registerCommands (std::vector<std::pair<std::string, Command>> list, Runs runs = Runs::withModel);

private:
    struct Entry
    {
        Command command;
        Runs runs;
    };
    std::map<std::string, Entry> commands;
};
