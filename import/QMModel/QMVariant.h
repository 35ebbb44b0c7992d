#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QMModel;

/** One attribute or event-argument value of one of six kinds.

    Immutable: changing an attribute stores a different value, so any number of
    threads may share and read one. A model value owns its model: the model
    lives exactly as long as the last QMVariantPtr to the value that wraps it.
    Every field starts zeroed, so reading a field of another kind gives that
    kind's zero value (nothing should rely on it).

    A float value is always finite (see toFiniteFloat): JSON has no infinity or
    NaN, so one such value would make a written document unreadable. */
class QMVariant
{
public:
    enum Type : int32_t
    {
        kFloat = 0,
        kString = 1,
        kBool = 2,
        kInt = 3,
        kUInt = 4,
        kModel = 5
    };

    /** Holds toFiniteFloat (value). */
    explicit QMVariant (float value);
    explicit QMVariant (std::string value);
    explicit QMVariant (const char* value);
    explicit QMVariant (bool value);
    explicit QMVariant (int32_t value);
    explicit QMVariant (uint32_t value);
    /** Takes ownership of the model (which may be null). */
    explicit QMVariant (QMModel* model);
    ~QMVariant();

    QMVariant (const QMVariant&) = delete;
    QMVariant& operator= (const QMVariant&) = delete;

    int32_t getType() const { return type; }
    float getFloat() const { return floatValue; }
    std::string getString() const { return stringValue; }
    bool getBool() const { return boolValue; }
    int32_t getInt() const { return intValue; }
    uint32_t getUInt() const { return uintValue; }
    /** Borrowed: the variant keeps owning it. */
    QMModel* getModel() const { return modelValue; }

    /** The value as text: "%f" for floats, 0 or 1 for bools, the model's name for models. */
    std::string toString() const;

private:
    float floatValue = 0.0f;
    std::string stringValue;
    bool boolValue = false;
    int32_t intValue = 0;
    uint32_t uintValue = 0;
    QMModel* modelValue = nullptr;
    int32_t type;
};

/** How values are passed around; empty means "no value". */
using QMVariantPtr = std::shared_ptr<const QMVariant>;

QMVariantPtr makeVariant (float value);
QMVariantPtr makeVariant (std::string value);
QMVariantPtr makeVariant (const char* value);
QMVariantPtr makeVariant (bool value);
QMVariantPtr makeVariant (int32_t value);
QMVariantPtr makeVariant (uint32_t value);
/** Wraps a model; the value takes ownership. */
QMVariantPtr makeVariant (QMModel* model);

/** The standard creator of a child model: a new model, reset, wrapped in its value. */
template <class Model>
QMVariantPtr makeModelVariant()
{
    auto model = std::make_unique<Model>();
    model->reset();
    return makeVariant (static_cast<QMModel*> (model.release()));
}

// Reading helpers. An empty pointer reads as the kind's zero value (0, false,
// empty text, null model), so an absent attribute never crashes a reader.
float asFloat (const QMVariantPtr& value);
std::string asString (const QMVariantPtr& value);
bool asBool (const QMVariantPtr& value);
int32_t asInt (const QMVariantPtr& value);
uint32_t asUInt (const QMVariantPtr& value);
QMModel* asModel (const QMVariantPtr& value);

/** The float the model holds for a number: the nearest float within the float
    range (so a value beyond it, or an infinity, is held at the largest float of
    its sign), and 0 for NaN, as JSON null reads. Finite floats pass unchanged. */
float toFiniteFloat (double value);

// Number texts for string attributes; independent of the process locale.
std::string uintToString (uint32_t value);
std::string intToString (int32_t value);
/** Fixed notation, six decimals, never an exponent: 0.5 gives "0.500000". */
std::string doubleToString (double value);
