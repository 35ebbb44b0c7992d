// The page host's browser window inside the editor wrapper's native window, checked with X11
// queries on the private X server: embedded on the first open, parked on close, embedded again on
// reopen by the same page host, and the window's focus followed to the editor.

#include "StandaloneTestSupport.h"

#include "CefWebview.h"
#include "QMAudioEditor.h"
#include "PageWindowEmbedding.h"
#include "QMAudioEditorWrapper.h"
#include "QMAudioProcessor.h"
#include "X11Windows.h"

#include "EditorTestSupport.h"
#include "WebviewTestSupport.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <vector>

using namespace standalonetest;
using editortest::RecordingWebview;

namespace
{
/** A processor whose one persistent editor runs the real page host, its page windowed. */
struct PageRig
{
    PageRig() : processor (static_cast<QMAudioProcessor*> (createPluginFilter()))
    {
        const std::string page = installation.pagePath();
        const std::string folder = installation.installFolder;
        processor->setEditorMaker ([this, page, folder] (QMAudioProcessor& owner) {
            QMAudioEditor::Options options;
            options.pagePath = page;
            options.createWebview = [this, folder] {
                view = new RecordingWebview (new CefWebview (folder));
                return view;
            };
            return std::make_unique<QMAudioEditor> (owner, options);
        });
    }

    webviewtest::TestInstallation installation { ZUNT_PAGEHOST_PATH };
    std::unique_ptr<QMAudioProcessor> processor;
    RecordingWebview* view = nullptr; // owned by the editor
};

/** A top-level window showing what the processor hands a host (the wrapper, with its embedding),
    as a host opens a plug-in's window. */
struct HostWindow
{
    explicit HostWindow (QMAudioProcessor& processor)
        : window (std::make_unique<juce::DocumentWindow> ("host", juce::Colours::black, 0, true))
    {
        wrapper = dynamic_cast<QMAudioEditorWrapper*> (processor.createEditorIfNeeded());
        window->setContentOwned (wrapper, true);
        window->setVisible (true);
    }

    ~HostWindow()
    {
        window.reset();
    }

    X11Windows::WindowId native() const
    {
        return reinterpret_cast<X11Windows::WindowId> (window->getPeer()->getNativeHandle());
    }

    std::unique_ptr<juce::DocumentWindow> window;
    QMAudioEditorWrapper* wrapper = nullptr; // owned by the window
};

/** This process's live children whose name is the given one. */
int countChildrenNamed (const std::string& name)
{
    int count = 0;
    const std::string self = std::to_string (::getpid());
    if (DIR* proc = ::opendir ("/proc"))
    {
        while (const dirent* entry = ::readdir (proc))
        {
            std::ifstream stat (std::string ("/proc/") + entry->d_name + "/stat");
            std::string pid, comm, state, parent;
            if (stat >> pid >> comm >> state >> parent && parent == self && comm == "(" + name + ")" && state != "Z")
                ++count;
        }
        ::closedir (proc);
    }
    return count;
}

int countScripts (const RecordingWebview& view, const std::string& part)
{
    const auto scripts = view.takeScripts();
    return int (std::count_if (scripts.begin(), scripts.end(), [&] (const std::string& s) { return s.find (part) != std::string::npos; }));
}

/** A plain X11 window of the test's own connection, and moving the keyboard focus. */
class TestWindows
{
public:
    TestWindows() : display (XOpenDisplay (nullptr)) {}
    ~TestWindows()
    {
        if (display != nullptr)
        {
            for (const Window window : made)
                XDestroyWindow (display, window);
            XCloseDisplay (display);
        }
    }

    Window make (Window parent = 0)
    {
        const Window window = XCreateSimpleWindow (display, parent != 0 ? parent : DefaultRootWindow (display), 0, 0, 50, 50, 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
        if (parent == 0)
            made.push_back (window);
        return window;
    }

    void focus (X11Windows::WindowId window)
    {
        XSetInputFocus (display, Window (window), RevertToParent, CurrentTime);
        XSync (display, False);
    }

    Display* const display;

private:
    std::vector<Window> made;
};
} // namespace

// The browser window goes into the wrapper's window on the first open, waits unmapped under the
// root while no window shows the editor, and the next wrapper takes the same window from the same
// page host. The window's focus reaches the editor while a wrapper shows it.
TEST (EditorEmbedding, PageWindowMovesIntoEachWrapperWithOnePageHost)
{
    ASSERT_FALSE (displayName().empty()) << "no X server could start";
    PageRig rig;
    auto first = std::make_unique<HostWindow> (*rig.processor);
    ASSERT_NE (first->wrapper, nullptr);
    QMAudioEditor& editor = first->wrapper->getEditor();
    X11Windows::WindowId browser = 0;
    const bool embedded = runMessageLoopUntil (
        [&] { return (browser = X11Windows::findDescendant (first->native(), PageWindowEmbedding::kBrowserWindowClass)) != 0; },
        60s);
    ASSERT_TRUE (embedded) << rig.installation.pageHostLog();
    EXPECT_EQ (X11Windows::parentOf (browser), first->native());
    EXPECT_EQ (first->wrapper->getEmbedding().getNativeWindow(), first->native());
    EXPECT_EQ (countChildrenNamed ("Pagehost"), 1);
    IWebview* const webview = editor.getWebview();

    first.reset();
    EXPECT_EQ (editor.getBrowserWindow(), browser) << "the browser window is parked in the editor";
    EXPECT_EQ (X11Windows::parentOf (browser), X11Windows::rootWindow());
    EXPECT_FALSE (X11Windows::isMapped (browser));
    EXPECT_EQ (PageWindowEmbedding::countFollowedEmbeddings(), 0);
    EXPECT_FALSE (editor.isAttached());

    HostWindow second (*rig.processor);
    EXPECT_EQ (&second.wrapper->getEditor(), &editor) << "the processor's one editor";
    EXPECT_TRUE (runMessageLoopUntil ([&] { return X11Windows::parentOf (browser) == second.native(); }, 20s));
    EXPECT_TRUE (X11Windows::isMapped (browser));
    EXPECT_EQ (editor.getBrowserWindow(), 0u);
    EXPECT_EQ (editor.getWebview(), webview);
    EXPECT_EQ (countChildrenNamed ("Pagehost"), 1) << "no second page host";
    EXPECT_EQ (PageWindowEmbedding::countFollowedEmbeddings(), 1);
    EXPECT_TRUE (editor.isAttached());

    // Losing the window's focus closes the page's preset menu; gaining it sends nothing of the kind.
    TestWindows windows;
    const Window elsewhere = windows.make();
    const int before = countScripts (*rig.view, "closePresetMenu");
    EXPECT_TRUE (runMessageLoopUntil (
        [&] {
            windows.focus (second.native());
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            windows.focus (elsewhere);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            return countScripts (*rig.view, "closePresetMenu") > before;
        },
        20s));
}

// The focus watch reports a watched window's focus coming and going, and nothing when the focus
// only moves between the window and its own child.
TEST (EditorEmbedding, FocusWatchReportsAWindowsFocusButNotMovesToItsChildren)
{
    ASSERT_FALSE (displayName().empty()) << "no X server could start";
    TestWindows windows;
    const Window watched = windows.make();
    const Window child = windows.make (watched);
    const Window other = windows.make();
    std::vector<std::pair<X11Windows::WindowId, bool>> events;
    X11Windows::FocusWatch watch ([&] (X11Windows::WindowId window, bool gained) { events.emplace_back (window, gained); });
    ASSERT_TRUE (watch.isConnected());
    watch.watch (watched);

    const auto settle = [&] (std::size_t count) {
        return runMessageLoopUntil ([&] { return events.size() >= count; }, 5s);
    };
    windows.focus (watched);
    ASSERT_TRUE (settle (1));
    EXPECT_EQ (events.back(), std::make_pair (X11Windows::WindowId (watched), true));

    windows.focus (child);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_EQ (events.size(), 1u) << "into its own child the window keeps the focus";

    windows.focus (other);
    ASSERT_TRUE (settle (2));
    EXPECT_EQ (events.back(), std::make_pair (X11Windows::WindowId (watched), false));

    watch.unwatch (watched);
    windows.focus (watched);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_EQ (events.size(), 2u) << "an unwatched window reports nothing";
}
