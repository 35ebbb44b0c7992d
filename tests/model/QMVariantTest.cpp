/*
 * Checks the variant that carries model values: the type tag and text of its kinds, what the
 * reading helpers return with and without a value, and when a held model is destroyed. The
 * number-to-text functions are checked by value, then again while a global locale with a decimal
 * comma is in force. CountedModel::alive is one count shared by the whole process, so a test has
 * to release its models before it ends.
 */
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>

using namespace modeltest;

TEST (QMVariant, TextOfEveryKind)
{
    auto model = makeModelVariant<CountedModel>();

    struct Case
    {
        const char* label;
        QMVariantPtr value;
        int type;
        std::string expected;
    };

    // The casts give a null pointer its kind, because a bare nullptr says neither text nor model.
    // The kind survives the null, and the text is then empty.
    const Case cases[] = {
        { "bool true", makeVariant (true), QMVariant::kBool, "1" },
        { "bool false", makeVariant (false), QMVariant::kBool, "0" },
        { "float 0.5", makeVariant (0.5f), QMVariant::kFloat, "0.500000" },
        { "unsigned max", makeVariant (uint32_t (4294967295u)), QMVariant::kUInt, "4294967295" },
        { "int -7", makeVariant (int32_t (-7)), QMVariant::kInt, "-7" },
        { "std::string", makeVariant (std::string ("abc")), QMVariant::kString, "abc" },
        { "char text", makeVariant ("xyz"), QMVariant::kString, "xyz" },
        { "null char text", makeVariant (static_cast<const char*> (nullptr)), QMVariant::kString, "" },
        { "model", model, QMVariant::kModel, "CountedModel" },
        { "null model", makeVariant (static_cast<QMModel*> (nullptr)), QMVariant::kModel, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        EXPECT_EQ (c.value->getType(), c.type);
        EXPECT_EQ (c.value->toString(), c.expected);
    }
}

TEST (QMVariant, ReadingHelpersGiveZeroForAnEmptyPointer)
{
    const QMVariantPtr empty;
    EXPECT_EQ (asFloat (empty), 0.0f);
    EXPECT_EQ (asString (empty), "");
    EXPECT_FALSE (asBool (empty));
    EXPECT_EQ (asInt (empty), 0);
    EXPECT_EQ (asUInt (empty), 0u);
    EXPECT_EQ (asModel (empty), nullptr);

    EXPECT_EQ (asFloat (makeVariant (2.25f)), 2.25f);
    EXPECT_EQ (asString (makeVariant ("t")), "t");
    EXPECT_TRUE (asBool (makeVariant (true)));
    EXPECT_EQ (asInt (makeVariant (int32_t (-3))), -3);
    EXPECT_EQ (asUInt (makeVariant (uint32_t (9))), 9u);
}

TEST (QMVariant, ModelLivesUntilTheLastPointerGoes)
{
    // The counts below are absolute, so they mean something only when no model is left over from
    // earlier.
    ASSERT_EQ (CountedModel::alive, 0);
    {
        auto first = makeModelVariant<CountedModel>();
        EXPECT_EQ (CountedModel::alive, 1);
        EXPECT_EQ (asModel (first)->getInt ("x"), 1) << "the creator resets the model";

        // Copying the pointer shares the one model instead of cloning it, so alive stays at 1
        // until both copies are reset.
        auto second = first;
        first.reset();
        EXPECT_EQ (CountedModel::alive, 1) << "released one copy of two";

        second.reset();
        EXPECT_EQ (CountedModel::alive, 0);
    }

    // A model value without a model is destroyed without any call.
    makeVariant (static_cast<QMModel*> (nullptr)).reset();
    EXPECT_EQ (CountedModel::alive, 0);
}

TEST (QMVariant, NumberTexts)
{
    struct Case
    {
        double value;
        const char* expected;
    };

    // Six decimals are kept: 1.0000005 rounds up to 1.000001, while 1e-7 is too small to reach the
    // sixth place.
    const Case cases[] = {
        { 0.25, "0.250000" },
        { -3.0, "-3.000000" },
        { 0.5, "0.500000" },
        { 2.0, "2.000000" },
        { 1e20, "100000000000000000000.000000" },
        { -5e9, "-5000000000.000000" },
        { 1.0000005, "1.000001" },
        { 1e-7, "0.000000" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (doubleToString (c.value), c.expected) << c.value;

    // The largest double has 309 digits before the point; the point and six decimals add 7, which
    // makes 316 characters.
    EXPECT_EQ (doubleToString (1.7976931348623157e308).size(), 309u + 7u) << "written out in full";
    EXPECT_EQ (uintToString (0), "0");
    EXPECT_EQ (uintToString (4294967295u), "4294967295");
    // The literal 2147483648 does not fit an int, so the lowest value is reached by subtraction.
    EXPECT_EQ (intToString (-2147483647 - 1), "-2147483648");
}

namespace
{
struct CommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    // The character's numeric value is the group size, so 1234567 prints as 1.234.567 under this
    // facet.
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

// A German locale when the machine has one, else the same punctuation by hand.
std::locale commaLocale()
{
    for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "de_DE" })
    {
        // The constructor throws when the machine lacks the named locale, and the loop then tries
        // the next spelling.
        try
        {
            return std::locale (name);
        }
        catch (const std::runtime_error&)
        {
        }
    }

    // The new locale owns the facet and deletes it, so there is no delete here.
    return std::locale (std::locale::classic(), new CommaDecimal);
}

struct GlobalLocale
{
    // Setting the global locale returns the one it replaces, which the destructor puts back so
    // that later tests are not affected.
    explicit GlobalLocale (const std::locale& locale) : previous (std::locale::global (locale)) {}
    ~GlobalLocale() { std::locale::global (previous); }
    std::locale previous;
};
} // namespace

TEST (QMVariant, NumberTextsIgnoreTheLocale)
{
    const GlobalLocale comma (commaLocale());

    // A stream takes the global locale when it is constructed, so the probe has to come after the
    // switch.
    std::ostringstream probe;
    probe << 0.5;
    ASSERT_EQ (probe.str(), "0,5") << "the locale in force does use a decimal comma";

    EXPECT_EQ (doubleToString (0.5), "0.500000");
    EXPECT_EQ (doubleToString (12345.25), "12345.250000");
    EXPECT_EQ (makeVariant (0.5f)->toString(), "0.500000");
    EXPECT_EQ (uintToString (1234567u), "1234567");
}
