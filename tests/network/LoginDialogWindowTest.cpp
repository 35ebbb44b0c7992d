// The sign-in dialog's real window: a private X server, the real page host on Chromium inside the
// dialog, and a loopback server standing in for the provider. The handler's own fake-dialog tests
// (LoginTest.cpp) cover what each loaded address means; these cover the window and its processes.

#include "CefWebview.h"
#include "FBLoginDialogWindow.h"
#include "FacebookNativeCommandHandler.h"
#include "LoopbackServer.h"
#include "MessageLoopWait.h"
#include "NetworkTestSupport.h"
#include "PageScript.h"
#include "VirtualDisplay.h"
#include "WebviewTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// After JUCE: Xlib's macros (KeyPress, None...) would rename its declarations.
#include "X11Lookup.h"

#include <X11/Xatom.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using testsupport::runMessageLoopUntil;
using testsupport::x11::findDescendantOfClass;
using webviewtest::TestInstallation;

/** Xlib's default handler ends the process; here windows go while the test looks at them. */
int ignoreXError (Display*, XErrorEvent*) { return 0; }

/** The X server of this file's tests, with DISPLAY aimed at it for JUCE and the page host, and
    one connection held for the whole suite (Xvfb ends with its last client) through which the
    tests look at the windows as the server sees them. */
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        if (server.getName().empty())
            return;
        variable = std::make_unique<testsupport::ScopedEnvironmentVariable> ("DISPLAY", server.getName());
        connection = XOpenDisplay (server.getName().c_str());
        if (connection == nullptr)
            return;
        previousHandler = XSetErrorHandler (ignoreXError);
        // A window manager would have made these. JUCE uses them only when they exist: without
        // them its windows take no close box message and cannot ask to stay on top.
        for (const char* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_STATE", "_NET_WM_STATE",
                                  "_NET_WM_STATE_ABOVE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL" })
            XInternAtom (connection, atom, False);
        XSync (connection, False);
    }

    ~PrivateDisplay()
    {
        if (connection == nullptr)
            return;
        XSetErrorHandler (previousHandler);
        XCloseDisplay (connection);
    }

    Display* get() const { return connection; }

private:
    testsupport::VirtualDisplay server { "1600x1200x24" };
    std::unique_ptr<testsupport::ScopedEnvironmentVariable> variable;
    Display* connection = nullptr;
    XErrorHandler previousHandler = nullptr;
};

Window windowOf (const juce::Component& component)
{
    return Window (reinterpret_cast<std::uintptr_t> (component.getWindowHandle()));
}

bool windowExists (Display* x, Window window)
{
    XSync (x, False);
    XWindowAttributes attributes {};
    return XGetWindowAttributes (x, window, &attributes) != 0;
}

/** The window's place on the screen and its size, as the X server has them. */
juce::Rectangle<int> screenBoundsOf (Display* x, Window window)
{
    XSync (x, False);
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (x, window, &attributes) == 0)
        return {};
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates (x, window, DefaultRootWindow (x), 0, 0, &left, &top, &child);
    return { left, top, attributes.width, attributes.height };
}

bool isViewable (Display* x, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (x, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

/** Whether the window asks the window manager to keep it above the others. */
bool asksToStayOnTop (Display* x, Window window)
{
    const Atom state = XInternAtom (x, "_NET_WM_STATE", False), above = XInternAtom (x, "_NET_WM_STATE_ABOVE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty (x, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &remaining, &data) == Success
        && data != nullptr && format == 32)
        for (unsigned long i = 0; i < count && ! found; ++i)
            found = reinterpret_cast<const Atom*> (data)[i] == above;
    if (data != nullptr)
        XFree (data);
    return found;
}

/** What a window manager sends when the user presses a window's close box. */
void pressCloseBox (Display* x, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long (XInternAtom (x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (x, window, False, NoEventMask, &event);
    XSync (x, False);
}

/** A /proc file of a process, empty when the process is gone: a read of one that ended meanwhile
    fails with ESRCH, which the stream reports by throwing. */
std::string procText (const std::filesystem::path& path)
{
    try
    {
        std::ifstream file (path, std::ios::binary);
        return std::string (std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>());
    }
    catch (const std::ios_base::failure&)
    {
        return {};
    }
}

/** Every process but this one whose command line or environment names the folder: what a test
    started, at any depth and whoever its parent is now. The page host runs from there and its
    children inherit HOME and TMPDIR in it; the browser's helpers that clear their environment
    still name their profile or crash folder, which are in it too. */
std::vector<pid_t> processesNaming (const std::string& folder)
{
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator ("/proc", error))
    {
        const std::string id = process.path().filename().string();
        if (id.find_first_not_of ("0123456789") != std::string::npos || pid_t (std::stoi (id)) == ::getpid())
            continue;
        for (const char* part : { "cmdline", "environ" })
        {
            if (procText (process.path() / part).find (folder) != std::string::npos)
            {
                found.push_back (pid_t (std::stoi (id)));
                break;
            }
        }
    }
    return found;
}

std::string programNameOf (pid_t pid)
{
    const std::string text = procText ("/proc/" + std::to_string (pid) + "/comm");
    return text.substr (0, text.find ('\n'));
}

/** The provider's side of a sign-in on a loopback server. Its dialog page asks whether the user
    has answered and holds that question open; once approved, it sends the browser to the
    redirect address it was given, with a code, as a provider does. */
class FakeProvider
{
public:
    static constexpr const char* kCode = "AQ1x-9_z";

    ~FakeProvider() { userAnswered.open(); }

    std::string baseUrl() const { return server.baseUrl(); }
    /** The user approves in the provider's page. */
    void approve() { userAnswered.open(); }
    /** The paths of every request whose path begins with start. */
    std::vector<std::string> pathsAsked (const std::string& start)
    {
        std::vector<std::string> paths;
        for (const auto& request : server.requests())
            if (request.path.compare (0, start.size(), start) == 0)
                paths.push_back (request.path);
        return paths;
    }

private:
    nettest::Reply answer (const nettest::Request& request)
    {
        if (request.path.rfind ("/dialog/oauth?", 0) == 0)
            return { 200, kDialogPage, "text/html" };
        if (request.path == "/dialog/answer")
        {
            nettest::Reply reply { 200, kCode, "text/plain" };
            reply.hold = [this] { userAnswered.waitOpen(); };
            return reply;
        }
        if (request.path.rfind ("/connect/login_success.html", 0) == 0)
            return { 200, "<!doctype html><title>Success</title><p>Success</p>", "text/html" };
        return { 404, "", "text/plain" };
    }

    static constexpr const char* kDialogPage = R"(<!doctype html><title>Sign in</title><p>Sign in to continue</p>
<script>
const redirect = new URLSearchParams (location.search).get ('redirect_uri');
fetch ('/dialog/answer', { cache: 'no-store' })
    .then (reply => reply.text())
    .then (code => location.replace (redirect + '?code=' + code + '&state=s1#_=_'));
</script>)";

    nettest::Gate userAnswered;
    // Last, so it stops (and joins its connections) before the gate goes.
    nettest::LoopbackServer server { [this] (const nettest::Request& request) { return answer (request); } };
};

/** One sign-in as the page starts it: the handler with the real dialog window and its own page
    host, an editor-sized component on the desktop for the dialog to centre over, the provider,
    and the scripts that reach the page. */
struct SignInRig
{
    SignInRig()
    {
        settings.loginProviderUrl = provider.baseUrl();
        scope = std::make_unique<nettest::ScopedNetworkSettings> (settings);
        editor.setBounds (kEditorBounds);
        editor.addToDesktop (0);
        editor.setVisible (true);
        page.send = [this] (const std::string& script) {
            const std::lock_guard<std::mutex> guard (lock);
            scripts.push_back (script);
        };
        page.isAttached = [this] { return attached; };
        page.editor = &editor;
        handler = std::make_unique<FacebookNativeCommandHandler> (
            [this] (LoginDialogCore& core, const std::string& url, juce::Component* parent) -> std::unique_ptr<ILoginDialog> {
                const std::string folder = installation.installFolder;
                auto window = std::make_unique<FBLoginDialogWindow> (core, url, parent, [folder] {
                    return new CefWebview (folder);
                });
                dialog = window.get();
                dialogWindow = windowOf (*window);
                return window;
            });
    }

    ~SignInRig() { handler.reset(); }

    /** Both sides' logs, for a failure message. */
    std::string logs() const { return "program:\n" + log.all() + "\npage host:\n" + installation.pageHostLog(); }

    /** The processes started for this sign-in that still run. */
    std::vector<pid_t> runningProcesses() const { return processesNaming (installation.root.path().string()); }

    void login (int promiseId) { handler->login (page, promiseId, kClientId, kScope); }

    std::vector<std::string> sentScripts()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return scripts;
    }

    /** Waits until the provider's page shows inside the dialog: the browser window is placed in
        the dialog's window and the page's script has asked the provider for the answer. */
    Window waitForProviderPage (Display* x)
    {
        Window browser = 0;
        const bool shown = runMessageLoopUntil (
            [&] {
                browser = findDescendantOfClass (x, dialogWindow, kBrowserWindowClass);
                return browser != 0 && ! provider.pathsAsked ("/dialog/answer").empty();
            },
            30s);
        return shown ? browser : 0;
    }

    static constexpr const char* kClientId = "1234567890";
    static constexpr const char* kScope = "email,public_profile";
    /** The class of the page host's browser window. */
    static constexpr const char* kBrowserWindowClass = "CefBrowserWindow";
    static inline const juce::Rectangle<int> kEditorBounds { 230, 170, 640, 420 };

    /** The program's side of the log, kept for failure messages; first, so it outlives all that logs. */
    webviewtest::RecordedLog log;
    TestInstallation installation { ZUNT_PAGEHOST_PATH };
    FakeProvider provider;
    /** The browser calls home on its own (time, updates); through this proxy, answering each
        with 502, those calls stay on this machine. The provider is on the loopback, which the
        browser never sends through a proxy. */
    nettest::LoopbackServer nowhere { [] (const nettest::Request&) { return nettest::Reply { 502, "", "text/plain" }; } };
    testsupport::ScopedEnvironmentVariable httpProxy { "http_proxy", nowhere.baseUrl() };
    testsupport::ScopedEnvironmentVariable httpsProxy { "https_proxy", nowhere.baseUrl() };
    testsupport::ScopedEnvironmentVariable allProxy { "all_proxy", nowhere.baseUrl() };
    NetworkSettings settings = nettest::quickSettings();
    std::unique_ptr<nettest::ScopedNetworkSettings> scope;
    juce::ScopedJuceInitialiser_GUI juce;
    juce::Component editor;
    std::mutex lock;
    std::vector<std::string> scripts;
    bool attached = true;
    LoginPage page;
    FBLoginDialogWindow* dialog = nullptr; // valid while the handler has an open dialog
    Window dialogWindow = 0;
    std::unique_ptr<FacebookNativeCommandHandler> handler;
};

/** The page's scripts of one sign-in: the promise kept, then settled once. */
std::vector<std::string> keptThenSettled (int32_t id, const std::string& action, const Json::Value& value)
{
    return { PageScript::keepPromise (id), PageScript::promiseAction (id, action, value) };
}

Json::Value pressCloseButton()
{
    Json::Value value (Json::objectValue);
    value["errorType"] = "pressCloseButton";
    return value;
}

class LoginDialogWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { display = new PrivateDisplay(); }
    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }

    void SetUp() override
    {
        if (x() == nullptr)
            GTEST_SKIP() << "no X server (Xvfb) to test windows with";
    }

    static Display* x() { return display->get(); }

    /** Once the dialog has gone: no window of it or of its browser, no page host, and nothing
        the sign-in started still running. */
    static void expectNothingLeft (SignInRig& rig)
    {
        EXPECT_FALSE (rig.handler != nullptr && rig.handler->hasOpenDialog());
        EXPECT_FALSE (windowExists (x(), rig.dialogWindow));
        EXPECT_EQ (findDescendantOfClass (x(), DefaultRootWindow (x()), SignInRig::kBrowserWindowClass), 0u);
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 1) << "only the editor is left on the desktop";
        EXPECT_TRUE (webviewtest::childProcessesNamed ("Pagehost").empty());
        // The page host has ended and reclaimed its browser; the browser's own helpers follow
        // it within moments.
        std::vector<pid_t> left;
        for (int i = 0; i < 100 && ! (left = rig.runningProcesses()).empty(); ++i)
            std::this_thread::sleep_for (50ms);
        EXPECT_TRUE (left.empty()) << left.size() << " processes of the sign-in still run, the first " << left.front();
    }

    static inline PrivateDisplay* display = nullptr;
};

TEST_F (LoginDialogWindow, ShowsTheProviderInItsOwnPageHostAndACodeResolvesAndClosesIt)
{
    SignInRig rig;
    rig.login (7);
    ASSERT_TRUE (rig.handler->hasOpenDialog());
    const Window browser = rig.waitForProviderPage (x());
    ASSERT_NE (browser, 0u) << rig.logs();

    // The dialog's own page host shows the provider's dialog address.
    const std::string port = rig.provider.baseUrl().substr (rig.provider.baseUrl().rfind (':') + 1);
    const std::string redirect = "http%3A%2F%2F127.0.0.1%3A" + port + "%2Fconnect%2Flogin_success.html";
    EXPECT_EQ (rig.provider.pathsAsked ("/dialog/oauth"),
               (std::vector<std::string> { "/dialog/oauth?scope=email%2Cpublic_profile&client_id=1234567890&redirect_uri=" + redirect }));
    EXPECT_EQ (webviewtest::childProcessesNamed ("Pagehost").size(), 1u);
    // What the end must take down: the page host, its browser and the browser's helpers.
    std::set<std::string> running;
    for (const pid_t pid : rig.runningProcesses())
        running.insert (programNameOf (pid));
    EXPECT_EQ (running.count ("Pagehost"), 1u);
    EXPECT_EQ (running.count ("chromium"), 1u);
    EXPECT_EQ (windowOf (*rig.dialog), rig.dialogWindow)
        << "the dialog still has the window its page host was given";
    EXPECT_TRUE (isViewable (x(), browser));

    // 800 x 600, centred over the editor, modal and on top.
    const juce::Rectangle<int> editorBounds = screenBoundsOf (x(), windowOf (rig.editor));
    ASSERT_EQ (editorBounds.toString().toStdString(), SignInRig::kEditorBounds.toString().toStdString());
    const juce::Rectangle<int> dialogBounds = screenBoundsOf (x(), rig.dialogWindow);
    EXPECT_EQ (dialogBounds.getWidth(), 800);
    EXPECT_EQ (dialogBounds.getHeight(), 600);
    EXPECT_NEAR (dialogBounds.getCentreX(), editorBounds.getCentreX(), 1);
    EXPECT_NEAR (dialogBounds.getCentreY(), editorBounds.getCentreY(), 1);
    EXPECT_TRUE (isViewable (x(), rig.dialogWindow));
    EXPECT_TRUE (asksToStayOnTop (x(), rig.dialogWindow));
    EXPECT_TRUE (rig.dialog->isCurrentlyModal());
    EXPECT_TRUE (rig.editor.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_EQ (rig.sentScripts(), (std::vector<std::string> { PageScript::keepPromise (7) }));

    // The provider sends the browser to its success address with the code and more behind it.
    rig.provider.approve();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! rig.handler->hasOpenDialog(); }, 30s)) << rig.logs();
    Json::Value resolved (Json::objectValue);
    resolved["code"] = FakeProvider::kCode;
    // The browser reports the address without its fragment.
    resolved["url"] = rig.provider.baseUrl() + "/connect/login_success.html?code=" + FakeProvider::kCode + "&state=s1";
    EXPECT_EQ (rig.sentScripts(), keptThenSettled (7, "resolve", resolved));
    expectNothingLeft (rig);
}

TEST_F (LoginDialogWindow, TheCloseBoxAndADetachedEditorReject)
{
    for (const bool detach : { false, true })
    {
        SCOPED_TRACE (detach ? "detached editor" : "close box");
        SignInRig rig;
        rig.login (3);
        ASSERT_NE (rig.waitForProviderPage (x()), 0u) << rig.logs();
        if (detach)
            rig.attached = false;
        else
            pressCloseBox (x(), rig.dialogWindow);
        ASSERT_TRUE (runMessageLoopUntil ([&] { return ! rig.handler->hasOpenDialog(); }, 20s)) << rig.logs();
        EXPECT_EQ (rig.sentScripts(), keptThenSettled (3, "reject", pressCloseButton()));
        EXPECT_TRUE (rig.provider.pathsAsked ("/connect/").empty());
        expectNothingLeft (rig);
    }
}

TEST_F (LoginDialogWindow, TheDialogAndItsPageHostGoWithTheHandler)
{
    for (const bool pageShown : { false, true })
    {
        SCOPED_TRACE (pageShown ? "once the provider's page shows" : "while its page host starts");
        SignInRig rig;
        rig.login (9);
        if (pageShown)
        {
            ASSERT_NE (rig.waitForProviderPage (x()), 0u) << rig.logs();
        }
        const auto started = std::chrono::steady_clock::now();
        rig.handler.reset();
        // A guard against a hang, far above the web view's own waits for its page host.
        EXPECT_LT (std::chrono::steady_clock::now() - started, 10s);
        EXPECT_EQ (rig.sentScripts(), keptThenSettled (9, "reject", pressCloseButton()));
        expectNothingLeft (rig);
    }
}
} // namespace
