#pragma once

#include "LoginFlow.h"
#include "NativeCommandHandler.h"

#include <functional>
#include <memory>
#include <string>

namespace juce
{
class Component;
}

/** What a sign-in needs of the page that asked for it. */
struct LoginPage
{
    /** Any thread: one script to the page (dropped once the page is gone). */
    std::function<void (const std::string& script)> send;
    /** Message thread: whether the editor is still shown by a wrapper. */
    std::function<bool()> isAttached;
    /** The editor the dialog is centred over; may be null. */
    juce::Component* editor = nullptr;
};

/** The behaviour of one open sign-in dialog, apart from its window: what a loaded address, the
    close box and a detached editor do. Settling asks for the dialog to be closed.

    Threads: pageLoaded on the login page's pipe thread; the rest on the message thread. */
class LoginDialogCore
{
public:
    LoginDialogCore (std::string providerUrl, std::shared_ptr<LoginPromise> promise, std::function<bool()> isAttached,
                     std::function<void()> requestClose);

    void pageLoaded (const std::string& url);
    void closePressed();
    /** The once-a-second check: a detached editor counts as the close box. */
    void tick();

    LoginPromise& getPromise() { return *promise; }

private:
    const std::string providerUrl;
    const std::shared_ptr<LoginPromise> promise;
    const std::function<bool()> isAttached;
    const std::function<void()> requestClose;
};

/** A window that shows the provider's dialog page and reports to its core. */
class ILoginDialog
{
public:
    virtual ~ILoginDialog() = default;
    /** Message thread. */
    virtual void bringToFront() = 0;
};

/** "Facebook.Login" {"deferredId", "scope", "clientId"}: signs the user in through the provider's
    authorisation dialog in a dialog window of its own (a second page host) and settles the page's
    promise: resolved with the code, rejected on the provider's error answer, the close box or a
    detached editor. At most one dialog per handler; a second login takes the open dialog over
    (the first promise is rejected). The handler belongs to its editor's command chain, so the
    dialog goes with the editor.

    Threads: the command, the dialog and its closing on the message thread. */
class FacebookNativeCommandHandler : public NativeCommandHandler
{
public:
    using DialogFactory = std::function<std::unique_ptr<ILoginDialog> (LoginDialogCore& core, const std::string& url, juce::Component* editor)>;

    /** The dialog windows are FBLoginDialogWindow unless a factory is given (tests). */
    explicit FacebookNativeCommandHandler (DialogFactory factory = {});
    ~FacebookNativeCommandHandler() override;

    /** Message thread: the command's work for a page. */
    void login (const LoginPage& page, int32_t promiseId, const std::string& clientId, const std::string& scope);
    bool hasOpenDialog() const { return dialog != nullptr; }

private:
    void closeDialog (int generation);

    DialogFactory factory;
    std::unique_ptr<LoginDialogCore> core;
    std::unique_ptr<ILoginDialog> dialog;
    int generation = 0;
    /** Lets a close queued on the message thread find out whether the handler still exists. */
    std::shared_ptr<FacebookNativeCommandHandler*> alive;
};
