#include "FacebookNativeCommandHandler.h"

#include "FBLoginDialogWindow.h"
#include "NetworkSettings.h"
#include "PageScript.h"
#include "QMAudioEditor.h"
#include "Log.h"

LoginDialogCore::LoginDialogCore (std::string provider, std::shared_ptr<LoginPromise> pagePromise, std::function<bool()> attached,
                                  std::function<void()> close)
    : providerUrl (std::move (provider)), promise (std::move (pagePromise)), isAttached (std::move (attached)), requestClose (std::move (close))
{
}

void LoginDialogCore::pageLoaded (const std::string& url)
{
    const LoginFlow::Outcome outcome = LoginFlow::outcomeOf (providerUrl, url);
    if (outcome.kind == LoginFlow::Outcome::Kind::none)
        return;
    promise->settle (outcome.kind == LoginFlow::Outcome::Kind::resolve ? "resolve" : "reject", outcome.value);
    requestClose();
}

void LoginDialogCore::closePressed()
{
    Json::Value value (Json::objectValue);
    value["errorType"] = "pressCloseButton";
    promise->settle ("reject", value);
    requestClose();
}

void LoginDialogCore::tick()
{
    if (isAttached && ! isAttached())
        closePressed();
}

FacebookNativeCommandHandler::FacebookNativeCommandHandler (DialogFactory chosen)
    : factory (std::move (chosen)), alive (std::make_shared<FacebookNativeCommandHandler*> (this))
{
    if (! factory)
        factory = [] (LoginDialogCore& core, const std::string& url, juce::Component* editor) -> std::unique_ptr<ILoginDialog> {
            return std::make_unique<FBLoginDialogWindow> (core, url, editor);
        };
    registerCommands ({ { "Facebook.Login",
                          [this] (NativeContext& context) {
                              const ScopeLogger scope (__FILE__, __LINE__, "FacebookNativeCommandHandler::login");
                              QMAudioEditor* editor = context.editor;
                              LoginPage page;
                              page.send = [editor] (const std::string& script) {
                                  if (editor != nullptr)
                                      editor->sendScript (script);
                              };
                              page.isAttached = [editor] { return editor != nullptr && editor->isAttached(); };
                              page.editor = editor;
                              login (page, context.argument["deferredId"].asInt(), context.argument["clientId"].asString(),
                                     context.argument["scope"].asString());
                          } } },
                      Runs::onMessageThread);
}

FacebookNativeCommandHandler::~FacebookNativeCommandHandler()
{
    // The editor is going: the page is gone too, so the rejection is dropped, but no promise is
    // left open for a page that survives it.
    if (core != nullptr)
        core->getPromise().settle ("reject", [] {
            Json::Value value (Json::objectValue);
            value["errorType"] = "pressCloseButton";
            return value;
        }());
    dialog.reset();
    core.reset();
}

void FacebookNativeCommandHandler::login (const LoginPage& page, int32_t promiseId, const std::string& clientId, const std::string& scope)
{
    page.send (PageScript::keepPromise (promiseId));
    if (dialog != nullptr && ! core->getPromise().isSettled())
    {
        core->getPromise().takeOver (promiseId);
        dialog->bringToFront();
        return;
    }
    // A settled dialog still waiting for its close goes now.
    closeDialog (generation);
    const std::string provider = NetworkSettings::current().loginProviderUrl;
    const int opened = ++generation;
    std::weak_ptr<FacebookNativeCommandHandler*> handler = alive;
    core = std::make_unique<LoginDialogCore> (provider, std::make_shared<LoginPromise> (page.send, promiseId), page.isAttached,
                                              [handler, opened] {
                                                  juce::MessageManager::callAsync ([handler, opened] {
                                                      if (const auto owner = handler.lock())
                                                          (*owner)->closeDialog (opened);
                                                  });
                                              });
    dialog = factory (*core, LoginFlow::dialogUrl (provider, clientId, scope), page.editor);
}

void FacebookNativeCommandHandler::closeDialog (int closing)
{
    if (closing != generation || dialog == nullptr)
        return;
    dialog.reset();
    core.reset();
}
