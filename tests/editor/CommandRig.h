#pragma once

// A processor and its editor in a temporary HOME of their own, whose amp library the processor
// installs from the build's page set; the editor's page is a recording web view without a page
// host, its desktop a fake.

#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"

#include "AmpModel.h"
#include "AppModel.h"
#include "ProjectModel.h"
#include "SigPathModel.h"

#include "EditorTestSupport.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace editortest
{
struct CommandRig
{
    CommandRig() : CommandRig (true) {}
    /** ownHome false: the HOME already set (another rig's, for two processors on one library). */
    explicit CommandRig (bool ownHome)
    {
        if (ownHome)
        {
            home.emplace();
            homeVariable.emplace ("HOME", home->path().string());
        }
        processor.reset (static_cast<QMAudioProcessor*> (createPluginFilter()));
        QMAudioEditor::Options options;
        options.createWebview = [this] { return view = new RecordingWebview(); };
        options.pagePath = "/nonexistent/index.html";
        options.desktop = desktop;
        editor = std::make_unique<QMAudioEditor> (*processor, options);
        editor->startWebViewTimer();
        for (int i = 0; i < 400 && editor->getWebview() == nullptr; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    ~CommandRig()
    {
        editor.reset();
        processor.reset();
    }

    /** The reply text, as the page receives it. */
    std::string call (const std::string& name, const std::string& argument = "{}")
    {
        return editor->onNativeCall (name, argument);
    }
    /** The reply of a call made from a thread of its own, as the page host's pipe thread makes
        it, while this (the message) thread runs the loop. */
    std::string callFromPipeThread (const std::string& name, const std::string& argument)
    {
        std::string reply;
        std::atomic<bool> done { false };
        std::thread pipe ([&] {
            reply = call (name, argument);
            done = true;
        });
        while (! done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        pipe.join();
        return reply;
    }
    /** The reply parsed. */
    Json::Value value (const std::string& name, const std::string& argument = "{}")
    {
        Json::Value parsed;
        Json::Reader().parse (call (name, argument), parsed);
        return parsed;
    }

    AmpModel& amp() { return *processor->getAppModel().project()->amp(); }
    /** The scripts sent since the last call. */
    std::vector<std::string> scripts()
    {
        const std::vector<std::string> all = view != nullptr ? view->takeScripts() : std::vector<std::string>();
        std::vector<std::string> fresh (all.begin() + std::ptrdiff_t (std::min (seenScripts, all.size())), all.end());
        seenScripts = all.size();
        return fresh;
    }
    bool sent (const std::string& script)
    {
        for (const auto& s : scripts())
            if (s == script)
                return true;
        return false;
    }

    std::optional<testsupport::TemporaryFolder> home;
    std::optional<testsupport::ScopedEnvironmentVariable> homeVariable;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<QMAudioProcessor> processor;
    std::unique_ptr<QMAudioEditor> editor;
    RecordingWebview* view = nullptr; // owned by the editor
    std::size_t seenScripts = 0;
};

/** A JSON text of one object member. */
inline std::string argumentOf (const std::string& key, const Json::Value& value)
{
    Json::Value object (Json::objectValue);
    object[key] = value;
    return Json::FastWriter().write (object);
}
} // namespace editortest
