#pragma once

#include "FacebookNativeCommandHandler.h"
#include "IWebview.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The sign-in dialog: an 800 x 600 white window, modal and always on top, centred over the
    editor, showing the provider's page in a page host of its own. Escape closes nothing; the close
    box rejects. Destruction stops the login page host (and joins its pipe thread) before anything
    it calls goes.

    Threads: the message thread, except onPageLoaded (the login page's pipe thread). */
class FBLoginDialogWindow : public juce::DialogWindow, private IWebviewDelegate, private juce::Timer, public ILoginDialog
{
public:
    /** Makes the login page's web view, owned by the dialog. */
    using WebviewMaker = std::function<IWebview*()>;

    /** The web view comes from makeWebview when given (tests), else from IWebview::create. */
    FBLoginDialogWindow (LoginDialogCore& core, const std::string& url, juce::Component* editor, const WebviewMaker& makeWebview = {});
    ~FBLoginDialogWindow() override;

    void bringToFront() override;
    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress&) override { return false; }

private:
    void onPageLoaded (IWebview*, const std::string& url) override;
    void timerCallback() override;

    LoginDialogCore& core;
    std::unique_ptr<IWebview> loginView;
};
