/*
 * Holds one value of a fixed kind in the field for that kind, and turns such values into text. The
 * constructors choose the kind, and the makeVariant overloads wrap the result in a shared pointer
 * to const, so a value never changes once it is passed around. The as... helpers read through such
 * a pointer and accept an empty one. Numbers pass through toFiniteFloat on the way in and through
 * the ...ToString functions on the way out.
 */
#include "QMVariant.h"

#include "QMModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

QMVariant::QMVariant (float value) : floatValue (toFiniteFloat (value)), type (kFloat) {}
QMVariant::QMVariant (std::string value) : stringValue (std::move (value)), type (kString) {}
// A null pointer is stored as empty text, because building a std::string from null is undefined.
QMVariant::QMVariant (const char* value) : stringValue (value != nullptr ? value : ""), type (kString) {}
QMVariant::QMVariant (bool value) : boolValue (value), type (kBool) {}
QMVariant::QMVariant (int32_t value) : intValue (value), type (kInt) {}
QMVariant::QMVariant (uint32_t value) : uintValue (value), type (kUInt) {}
QMVariant::QMVariant (QMModel* model) : modelValue (model), type (kModel) {}

QMVariant::~QMVariant()
{
    // The pointer stays null for the other kinds, and deleting null does nothing.
    delete modelValue;
}

std::string QMVariant::toString() const
{
    switch (type)
    {
        case kFloat:  return doubleToString (floatValue);
        case kString: return stringValue;
        case kBool:   return boolValue ? "1" : "0";
        case kInt:    return intToString (intValue);
        case kUInt:   return uintToString (uintValue);
        case kModel:  return modelValue != nullptr ? modelValue->toString() : std::string();
        default:      return {};
    }
}

QMVariantPtr makeVariant (float value) { return std::make_shared<const QMVariant> (value); }
QMVariantPtr makeVariant (std::string value) { return std::make_shared<const QMVariant> (std::move (value)); }
QMVariantPtr makeVariant (const char* value) { return std::make_shared<const QMVariant> (value); }
QMVariantPtr makeVariant (bool value) { return std::make_shared<const QMVariant> (value); }
QMVariantPtr makeVariant (int32_t value) { return std::make_shared<const QMVariant> (value); }
QMVariantPtr makeVariant (uint32_t value) { return std::make_shared<const QMVariant> (value); }

QMVariantPtr makeVariant (QMModel* model)
{
    // Built before the shared pointer so that the model is deleted even if allocating it fails.
    std::unique_ptr<QMVariant> variant (new QMVariant (model));
    // The unique pointer gives up the variant only once the shared pointer's own bookkeeping
    // exists.
    return QMVariantPtr (std::move (variant));
}

float asFloat (const QMVariantPtr& value) { return value != nullptr ? value->getFloat() : 0.0f; }
std::string asString (const QMVariantPtr& value) { return value != nullptr ? value->getString() : std::string(); }
bool asBool (const QMVariantPtr& value) { return value != nullptr && value->getBool(); }
int32_t asInt (const QMVariantPtr& value) { return value != nullptr ? value->getInt() : 0; }
uint32_t asUInt (const QMVariantPtr& value) { return value != nullptr ? value->getUInt() : 0u; }
QMModel* asModel (const QMVariantPtr& value) { return value != nullptr ? value->getModel() : nullptr; }

float toFiniteFloat (double value)
{
    // NaN must be caught first: its comparisons are all false, so std::clamp would hand it back
    // unchanged.
    if (std::isnan (value))
        return 0.0f;

    // Narrowing a double beyond the float range is undefined, so it is held first.
    constexpr double largest = std::numeric_limits<float>::max();
    // For example 1e300 and positive infinity both become about 3.4e38, and -1e300 becomes the
    // negative of that.
    return static_cast<float> (std::clamp (value, -largest, largest));
}

std::string uintToString (uint32_t value) { return std::to_string (value); }
std::string intToString (int32_t value) { return std::to_string (value); }

std::string doubleToString (double value)
{
    // std::to_chars never consults the locale, so a comma-decimal locale cannot
    // turn 0.5 into "0,5". The largest double needs 309 digits before the point.
    char buffer[400];
    // The longest text is a sign, 309 digits, the point and six decimals, 317 characters in all,
    // so the buffer cannot run out. No terminating zero is written, which is why the string is
    // built from the end pointer.
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, 6);
    return std::string (buffer, result.ptr);
}
