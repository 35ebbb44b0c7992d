#pragma once

#include <memory>
#include <string>

/** What the page's commands ask of the desktop: opening a document or link with the system,
    alert windows, the clipboard and the file dialogs. The program uses the desktop's own (JUCE's);
    tests put a fake in, so no test needs a user or a display.

    Threads: the alert and the dialogs on the message thread only (the dispatcher hands those
    commands there); the rest on any thread. */
class IDesktopServices
{
public:
    virtual ~IDesktopServices() = default;

    /** Opens a web address or a folder with the system's handler. */
    virtual void open (const std::string& target) = 0;
    /** Shows a modal information alert with one "ok" button and returns when it is closed. */
    virtual void showAlert (const std::string& message) = 0;
    virtual void copyToClipboard (const std::string& text) = 0;
    virtual std::string textFromClipboard() = 0;
    /** A native file dialog starting at initial (a file or folder) with the patterns of filter;
        true and the chosen file's full path in chosen, false when the user cancels. */
    virtual bool chooseFileToOpen (const std::string& initial, const std::string& filter, std::string& chosen) = 0;
    /** The same for saving, asking before an existing file is overwritten. */
    virtual bool chooseFileToSave (const std::string& initial, const std::string& filter, std::string& chosen) = 0;
};

/** The desktop's own services through JUCE. */
std::shared_ptr<IDesktopServices> makeJuceDesktopServices();
