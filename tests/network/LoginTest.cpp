// The social login: the dialog's address, which loaded addresses settle the page's promise, and
// the handler's dialogs (a fake window driven as the login page host would).

#include "FacebookNativeCommandHandler.h"
#include "LoginFlow.h"
#include "NetworkTestSupport.h"
#include "PageScript.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

namespace
{
// The .invalid top-level domain is reserved and never resolves. The tests here only build and
// compare addresses under it, and nothing is loaded.
const std::string kProvider = "https://www.provider.invalid";

// Client id and scope come from the page, so neither may add or end a parameter of the provider's
// address.
TEST (LoginFlow, DialogUrlEncodesEveryPart)
{
    struct Case
    {
        const char* clientId;
        const char* scope;
        std::string url;
    };
    // The success address in encoded form, with ":" as %3A and "/" as %2F. It is the last
    // parameter in every expected address.
    const std::string redirect = "&redirect_uri=https%3A%2F%2Fwww.provider.invalid%2Fconnect%2Flogin_success.html";
    // In the second case the client id tries to bring its own redirect_uri; its "&" and "=" become
    // %26 and %3D, so it stays inside client_id. A space becomes %20, not "+". The two UTF-8 bytes
    // of one letter are encoded separately as %C3%A9, while "-._~" pass unchanged.
    const Case cases[] {
        { "1234567890", "email", kProvider + "/dialog/oauth?scope=email&client_id=1234567890" + redirect },
        { "12&redirect_uri=https://evil.invalid", "email,public_profile",
          kProvider + "/dialog/oauth?scope=email%2Cpublic_profile&client_id=12%26redirect_uri%3Dhttps%3A%2F%2Fevil.invalid" + redirect },
        { "a b", "x#y?z", kProvider + "/dialog/oauth?scope=x%23y%3Fz&client_id=a%20b" + redirect },
        { "", "", kProvider + "/dialog/oauth?scope=&client_id=" + redirect },
        { "id-._~", "\xc3\xa9", kProvider + "/dialog/oauth?scope=%C3%A9&client_id=id-._~" + redirect },
    };
    for (const auto& c : cases)
        EXPECT_EQ (LoginFlow::dialogUrl (kProvider, c.clientId, c.scope), c.url) << c.clientId;
}

// An address settles the promise only when it is the provider's success page and also carries a
// code or an error. Anything else leaves the dialog waiting.
TEST (LoginFlow, OnlyTheProvidersSuccessAddressSettles)
{
    using Kind = LoginFlow::Outcome::Kind;
    struct Case
    {
        std::string url;
        Kind kind;
        // Null means that the outcome's value must have no "code" member; it is not looked at for
        // Kind::none.
        const char* code;
    };
    const std::string success = kProvider + "/connect/login_success.html";
    // A code counts in the query or the fragment and wins over an error_code beside it. An empty
    // code does not count, and neither does "mycode", as the whole name has to match. The success
    // address must be the start of the loaded one and end where its path ends: ".evil" after it,
    // another host, or the address inside a "next" parameter all give none.
    const Case cases[] {
        { success + "?code=AQB12x", Kind::resolve, "AQB12x" },
        { success + "?code=AQB12x&state=s1#_=_", Kind::resolve, "AQB12x" },
        { success + "?state=s1&code=zz9", Kind::resolve, "zz9" },
        { success + "#code=frag1", Kind::resolve, "frag1" },
        { success + "?code=c1&error_code=200", Kind::resolve, "c1" },
        { success + "?error=access_denied&error_code=200&error_reason=user_denied", Kind::reject, nullptr },
        { success + "?error_code=4201", Kind::reject, nullptr },
        { success, Kind::none, nullptr },
        { success + "?code=", Kind::none, nullptr },
        { success + "?mycode=1", Kind::none, nullptr },
        { success + ".evil?code=stolen", Kind::none, nullptr },
        { "https://evil.invalid/connect/login_success.html?code=stolen", Kind::none, nullptr },
        { "https://evil.invalid/?next=" + success + "?code=stolen", Kind::none, nullptr },
        { kProvider + "/login.php?skip_api_login=1&error_code=1", Kind::none, nullptr },
        { kProvider + "/dialog/oauth?scope=email&client_id=1", Kind::none, nullptr },
        { "about:blank", Kind::none, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        const LoginFlow::Outcome outcome = LoginFlow::outcomeOf (kProvider, c.url);
        EXPECT_EQ (outcome.kind, c.kind);
        // An address that settles nothing has no value to compare.
        if (c.kind == Kind::none)
            continue;
        // Resolve and reject both hand the page the address exactly as loaded, with its query and
        // any fragment such as "#_=_".
        EXPECT_EQ (outcome.value["url"].asString(), c.url);
        EXPECT_EQ (outcome.value.isMember ("code"), c.code != nullptr);
        if (c.code != nullptr)
        {
            EXPECT_EQ (outcome.value["code"].asString(), c.code);
        }
    }
}

/** Stands for the dialog window: records being brought to the front and being destroyed. */
struct FakeDialogs
{
    // The counts are kept in the owner because the handler owns the dialog and destroys it, after
    // which the dialog itself could no longer be asked.
    struct Dialog : ILoginDialog
    {
        Dialog (FakeDialogs& owner, LoginDialogCore& core) : owner (owner), core (core) {}
        ~Dialog() override { ++owner.destroyed; }
        void bringToFront() override { ++owner.broughtToFront; }
        FakeDialogs& owner;
        LoginDialogCore& core;
    };

    // The returned function and the dialogs it makes refer to this object, so it must outlive the
    // handler. The tests ensure this by declaring the rig before the handler.
    FacebookNativeCommandHandler::DialogFactory factory()
    {
        return [this] (LoginDialogCore& core, const std::string& url, juce::Component*) -> std::unique_ptr<ILoginDialog> {
            urls.push_back (url);
            auto dialog = std::make_unique<Dialog> (*this, core);
            open = &core;
            ++created;
            return dialog;
        };
    }

    std::vector<std::string> urls;
    // The core of the latest dialog, through which a test plays the window's part: pageLoaded,
    // tick and closePressed. It is not cleared when the dialog goes, so use it only before
    // settle() or the end of the handler.
    LoginDialogCore* open = nullptr;
    int created = 0, destroyed = 0, broughtToFront = 0;
};

struct LoginRig
{
    // The comma expression sets the provider's address first and then passes the settings on, so
    // the scope starts with the address in place. This needs settings to be declared before scope.
    LoginRig() : scope ((settings.loginProviderUrl = kProvider, settings))
    {
        page.send = [this] (const std::string& script) { scripts.push_back (script); };
        // Reads the flag at each call, so a test can detach the editor in the middle of a login.
        page.isAttached = [this] { return attached; };
    }
    /** Lets the queued closes run. */
    void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }
    static Json::Value object (const char* name, const std::string& value)
    {
        Json::Value result (Json::objectValue);
        result[name] = value;
        return result;
    }

    // First member, so JUCE's message manager exists before the others are built and goes after
    // them.
    juce::ScopedJuceInitialiser_GUI juce;
    NetworkSettings settings = nettest::quickSettings();
    nettest::ScopedNetworkSettings scope;
    LoginPage page;
    bool attached = true;
    std::vector<std::string> scripts;
    FakeDialogs dialogs;
};

TEST (FacebookLogin, ACodeResolvesThePromiseAndClosesTheDialog)
{
    LoginRig rig;
    FacebookNativeCommandHandler handler (rig.dialogs.factory());
    handler.login (rig.page, 7, "12345", "email");
    EXPECT_EQ (rig.dialogs.urls, (std::vector<std::string> { LoginFlow::dialogUrl (kProvider, "12345", "email") }));
    // Pages passed on the way to the success address must leave the promise alone: the only script
    // so far is the one that keeps it.
    rig.dialogs.open->pageLoaded ("about:blank");
    rig.dialogs.open->pageLoaded (kProvider + "/login.php");
    EXPECT_EQ (rig.scripts, (std::vector<std::string> { PageScript::keepPromise (7) }));
    const std::string url = kProvider + "/connect/login_success.html?code=AQ1&state=x";
    rig.dialogs.open->pageLoaded (url);
    Json::Value resolved = LoginRig::object ("code", "AQ1");
    resolved["url"] = url;
    EXPECT_EQ (rig.scripts.back(), PageScript::promiseAction (7, "resolve", resolved));
    // The close is queued on the message loop, so the dialog's end can be checked only after the
    // loop has run.
    rig.settle();
    EXPECT_FALSE (handler.hasOpenDialog());
    EXPECT_EQ (rig.dialogs.destroyed, 1);
    // One script keeps the promise and one resolves it; destroying the dialog must not add a
    // reject.
    EXPECT_EQ (rig.scripts.size(), 2u);
}

TEST (FacebookLogin, CloseBoxAndDetachedEditorRejectWithPressCloseButton)
{
    for (const bool detach : { false, true })
    {
        SCOPED_TRACE (detach ? "detached editor" : "close box");
        LoginRig rig;
        FacebookNativeCommandHandler handler (rig.dialogs.factory());
        handler.login (rig.page, 3, "1", "email");
        // A tick with the editor still attached changes nothing, which shows that the reject below
        // comes from the detachment and not from ticking.
        rig.dialogs.open->tick();
        EXPECT_EQ (rig.scripts.size(), 1u);
        if (detach)
        {
            rig.attached = false;
            // Clearing the flag sends no notice; the core finds out on its next tick.
            rig.dialogs.open->tick();
        }
        else
            rig.dialogs.open->closePressed();
        EXPECT_EQ (rig.scripts.back(), PageScript::promiseAction (3, "reject", LoginRig::object ("errorType", "pressCloseButton")));
        rig.settle();
        EXPECT_FALSE (handler.hasOpenDialog());
        EXPECT_EQ (rig.scripts.size(), 2u);
    }
}

// The second login gets no dialog of its own: the open one is brought to the front and now answers
// for promise 2, while promise 1 is rejected with "newLogin".
TEST (FacebookLogin, ASecondLoginSettlesTheFirstAndTakesTheDialogOver)
{
    LoginRig rig;
    FacebookNativeCommandHandler handler (rig.dialogs.factory());
    handler.login (rig.page, 1, "1", "email");
    handler.login (rig.page, 2, "1", "email");
    EXPECT_EQ (rig.dialogs.created, 1);
    EXPECT_EQ (rig.dialogs.broughtToFront, 1);
    // The order matters to this check: the new promise is kept before the old one is rejected.
    const std::vector<std::string> expected { PageScript::keepPromise (1), PageScript::keepPromise (2),
                                              PageScript::promiseAction (1, "reject", LoginRig::object ("errorType", "newLogin")) };
    EXPECT_EQ (rig.scripts, expected);
    rig.dialogs.open->pageLoaded (kProvider + "/connect/login_success.html?error=access_denied");
    EXPECT_EQ (rig.scripts.back(),
               PageScript::promiseAction (2, "reject", LoginRig::object ("url", kProvider + "/connect/login_success.html?error=access_denied")));
    // Settled once: a late close box changes nothing.
    rig.dialogs.open->closePressed();
    // Two promises kept and two rejected make four; a second settlement of promise 2 would make
    // five.
    EXPECT_EQ (rig.scripts.size(), 4u);
    rig.settle();
    EXPECT_FALSE (handler.hasOpenDialog());
}

// Covers the handler's end with a login still waiting, and with one already settled whose close
// has not run yet.
TEST (FacebookLogin, TheDialogGoesWithItsHandler)
{
    LoginRig rig;
    {
        FacebookNativeCommandHandler handler (rig.dialogs.factory());
        handler.login (rig.page, 9, "1", "email");
    }
    // There is no settle() before this check: the handler's end destroys the dialog and rejects
    // the promise directly, without the message loop.
    EXPECT_EQ (rig.dialogs.destroyed, 1);
    EXPECT_EQ (rig.scripts.back(), PageScript::promiseAction (9, "reject", LoginRig::object ("errorType", "pressCloseButton")));
    {
        FacebookNativeCommandHandler handler (rig.dialogs.factory());
        handler.login (rig.page, 10, "1", "email");
        // Its close is queued, then the handler goes before the queue runs.
        rig.dialogs.open->closePressed();
    }
    EXPECT_EQ (rig.dialogs.destroyed, 2);
    // Runs whatever the closed dialog left in the queue now that its handler is gone. The count
    // stays at 2, so the late close destroys nothing a second time.
    rig.settle();
    EXPECT_EQ (rig.dialogs.destroyed, 2);
    EXPECT_EQ (rig.scripts.back(), PageScript::promiseAction (10, "reject", LoginRig::object ("errorType", "pressCloseButton")));
}
} // namespace
