#pragma once

#include "FacebookNativeCommandHandler.h"
#include "IWebview.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The sign-in dialog: an 800 x 600 white window, modal and always on top, centred over the
    editor, showing the provider's page in a page host of its own. Escape closes nothing; the close
    box rejects. Destruction stops the login page host (and joins its pipe thread) before anything
    it calls goes.

    Threads: the message thread, except onPageLoaded (the login page's pipe thread). */
class FBLoginDialogWindow : public juce::DialogWindow, private IWebviewDelegate, private juce::Timer, public ILoginDialog
{
public:
    FBLoginDialogWindow (LoginDialogCore& core, const std::string& url, juce::Component* editor);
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
