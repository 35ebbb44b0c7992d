// The standalone program's entry: JUCE's application runner over the program's own application.

#include "ZuntPluginStandalone.h"

namespace
{
juce::JUCEApplicationBase* createApplication() { return new ZuntPluginStandalone(); }
} // namespace

int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
