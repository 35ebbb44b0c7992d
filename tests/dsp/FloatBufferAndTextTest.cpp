/*
 * Checks when a float buffer keeps, zeroes, borrows or drops its storage, and how wide text is
 * formatted and truncated.
 */
#include "framework/FloatBuffer.h"
#include "framework/FormatText.h"

#include <gtest/gtest.h>

using namespace DSPLib;

TEST (FloatBuffer, ResizeKeepsContentsOnlyAtTheSameSize)
{
    FloatBuffer buffer;
    EXPECT_EQ (buffer.getSize(), 0);
    EXPECT_EQ (buffer.getData(), nullptr);
    EXPECT_FALSE (buffer.isOwned());

    float* data = buffer.resize (8);
    data[3] = 2.5f;
    EXPECT_EQ (buffer.resize (8), data);
    EXPECT_EQ (buffer[3], 2.5f);
    EXPECT_TRUE (buffer.isOwned());

    // A different size discards the old 2.5 and yields all zeros.
    buffer.resize (16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (buffer[i], 0.0f);

    float outside[4] = { 1, 2, 3, 4 };
    // The buffer now works directly on the caller's array, so clear() zeroes that array itself.
    buffer.attach (outside, 4);
    EXPECT_FALSE (buffer.isOwned());
    buffer.clear();
    EXPECT_EQ (outside[2], 0.0f);
    buffer.resize (0);
    EXPECT_EQ (buffer.getData(), nullptr);
}

TEST (FormatText, FormatsWideTextTheGlibcWay)
{
    EXPECT_EQ (formatText (L"%1.1f", 5.5f), L"5.5");
    EXPECT_EQ (formatText (L"%d", 7), L"7");
    // A plain %s takes a narrow string even in a wide format; wide arguments need %ls.
    EXPECT_EQ (formatText (L"%s and %ls", "narrow", L"wide"), L"narrow and wide");
    EXPECT_EQ (formatText (L"%.1fdB", -60.0), L"-60.0dB");
    EXPECT_EQ (formatText (L"%1.1f%%", 12.34), L"12.3%");
}

TEST (FormatText, CutsOverlongTextInsteadOfLosingIt)
{
    const std::string longText (5000, 'x');
    const std::wstring text = formatText (L"<%s>", longText.c_str());
    // The full text would be 5002 characters, so the closing bracket is lost and the last one kept
    // is an x.
    ASSERT_EQ (text.size(), 2047u);
    EXPECT_EQ (text[0], L'<');
    EXPECT_EQ (text[2046], L'x');
}
