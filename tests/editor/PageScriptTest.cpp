/*
 * Compares the script text meant for the page character by character, so a change of spacing,
 * number format or escaping fails. Promise scripts go through a recording view and are compared in
 * the order they were sent. The quoting and notification builders are called directly.
 */
#include "NativeCommandHandler.h"
#include "PageScript.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST (PageScript, PromiseScriptsHaveTheExactTextThePageParses)
{
    editortest::RecordingWebview view;
    Json::Value code (Json::objectValue);
    code["code"] = "abc";
    NativeCommandHandler::performPromiseAction (&view, "resolve", 3, code);
    NativeCommandHandler::performPromiseAction (&view, "reject", -7, Json::Value());
    NativeCommandHandler::keepPromise (&view, 0);
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
    NativeCommandHandler::keepPromise (&view, -2147483647 - 1);

    const std::vector<std::string> expected {
        "Native.promiseAction(3,'resolve',{\n   \"code\" : \"abc\"\n}\n)",
        "Native.promiseAction(-7,'reject',null\n)",
        "Native.keepPromise(0)",
        "Native.keepPromise(-2147483648)",
    };
    EXPECT_EQ (view.takeScripts(), expected);
}

TEST (PageScript, EveryTextIsEscapedSoItCannotLeaveItsString)
{
    struct Case
    {
        std::string text, quoted;
    };
    // The length 4 counts n, u, l and the control byte after them. The two bytes of the UTF-8
    // letter pass through unchanged.
    const Case cases[] {
        { "plain.name", "'plain.name'" },
        { "it's", "'it\\u0027s'" },
        { "a\"b\\c", "'a\\\"b\\\\c'" },
        { "line\nbreak\r\t", "'line\\nbreak\\r\\t'" },
        { std::string ("nul\x01", 4), "'nul\\u0001'" },
        { "</script>", "'<\\/script>'" },
        { "\xc3\xa4", "'\xc3\xa4'" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.quoted);
        EXPECT_EQ (PageScript::quote (c.text), c.quoted);
    }
    EXPECT_EQ (PageScript::notify ("sigpath.didUpdateState"), "Native.onNativeNotify('sigpath.didUpdateState')");
    EXPECT_EQ (PageScript::mainPanelParamChanged (3, 0.5f),
               "Native.onNativeNotify('audioProcessor.mainPanelParamChanged',{id:3, value:0.500000})");
}
} // namespace
