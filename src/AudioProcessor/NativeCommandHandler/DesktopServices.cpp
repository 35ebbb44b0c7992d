/*
 * Carries out the page's desktop requests through JUCE, except for opening targets, which goes to
 * the program's own launcher. Texts are converted between UTF-8 and juce::String at this boundary,
 * and callers see only the interface that the factory at the end returns.
 */
#include "DesktopServices.h"

#include "DetachedLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class JuceDesktopServices : public IDesktopServices
{
public:
    void open (const std::string& target) override
    {
        // Not JUCE's opener: it builds a shell command around the text, where a "$(...)" in an
        // address or a folder name would run.
        DetachedLauncher::start (DetachedLauncher::kDesktopOpener, target);
    }

    void showAlert (const std::string& message) override
    {
        // fromUTF8 is needed because juce::String's plain char constructor expects ASCII, and
        // accented letters would be garbled.
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, {}, juce::String::fromUTF8 (message.c_str()), "ok");
    }

    void copyToClipboard (const std::string& text) override
    {
        juce::SystemClipboard::copyTextToClipboard (juce::String::fromUTF8 (text.c_str()));
    }

    std::string textFromClipboard() override { return juce::SystemClipboard::getTextFromClipboard().toStdString(); }

    bool chooseFileToOpen (const std::string& initial, const std::string& filter, std::string& chosen) override
    {
        juce::FileChooser chooser ("Choose file to open", startAt (initial), juce::String::fromUTF8 (filter.c_str()), true);
        // On cancel chosen keeps the caller's value, so only the return value tells whether it was
        // set.
        if (! chooser.browseForFileToOpen())
            return false;
        chosen = chooser.getResult().getFullPathName().toStdString();
        return true;
    }

    bool chooseFileToSave (const std::string& initial, const std::string& filter, std::string& chosen) override
    {
        juce::FileChooser chooser ("Choose file to save", startAt (initial), juce::String::fromUTF8 (filter.c_str()), true);
        if (! chooser.browseForFileToSave (true))
            return false;
        chosen = chooser.getResult().getFullPathName().toStdString();
        return true;
    }

private:
    static juce::File startAt (const std::string& initial)
    {
        // juce::File expects an absolute path, so an empty start is replaced by the documents
        // folder instead of being passed on.
        return initial.empty() ? juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                               : juce::File (juce::String::fromUTF8 (initial.c_str()));
    }
};
} // namespace

std::shared_ptr<IDesktopServices> makeJuceDesktopServices() { return std::make_shared<JuceDesktopServices>(); }
