#include "FBLoginDialogWindow.h"

#include "Log.h"

FBLoginDialogWindow::FBLoginDialogWindow (LoginDialogCore& dialogCore, const std::string& url, juce::Component* editor,
                                          const WebviewMaker& makeWebview)
    : juce::DialogWindow ("", juce::Colour (255, 255, 255), false, true), core (dialogCore)
{
    const ScopeLogger scope (__FILE__, __LINE__, "FBLoginDialogWindow::init");
    // Both remake the native window here, so both come before the page host is given it: a
    // browser placed in the window they replace would be lost with it.
    setUsingNativeTitleBar (true);
    setAlwaysOnTop (true);
    centreAroundComponent (editor, 800, 600);
    log (__FILE__, __LINE__, "fb login url:%s", url.c_str());
    loginView.reset (makeWebview ? makeWebview() : IWebview::create());
    loginView->setDelegate (this);
    loginView->start (this, url, false);
    startTimer (1000);
    enterModalState (true, nullptr, false);
}

FBLoginDialogWindow::~FBLoginDialogWindow()
{
    stopTimer();
    // The pipe thread ends here, so no load notice reaches the core after this.
    loginView->Stop();
    loginView.reset();
}

void FBLoginDialogWindow::bringToFront()
{
    toFront (true);
    grabKeyboardFocus();
}

void FBLoginDialogWindow::closeButtonPressed() { core.closePressed(); }

void FBLoginDialogWindow::onPageLoaded (IWebview*, const std::string& url)
{
    const ScopeLogger scope (__FILE__, __LINE__, "FBLoginDialogWindow::onPageLoaded");
    log (__FILE__, __LINE__, "on page load. URL:%s", url.c_str());
    core.pageLoaded (url);
}

void FBLoginDialogWindow::timerCallback() { core.tick(); }
