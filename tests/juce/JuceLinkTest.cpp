#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

// The shared JUCE library links and works from a test program.
TEST (JuceLibrary, CoreIsUsable)
{
    juce::String text ("ZUNT");
    EXPECT_EQ ((text + " AMP").toStdString(), "ZUNT AMP");
    EXPECT_EQ (juce::String (0.5, 1), "0.5");
    juce::Uuid a, b;
    EXPECT_NE (a, b);
    EXPECT_TRUE (juce::File::getSpecialLocation (juce::File::tempDirectory).isDirectory());
}
