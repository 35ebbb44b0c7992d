// Any bytes as a model document: parsed, read into a document model, written, and the written
// text read into a fresh model and written again. Whatever the first reading met (bad kinds,
// numbers out of range, conversions that throw halfway), what the model writes must be strict
// JSON that reads back without an error and writes the very same text.

#include "FuzzCheck.h"

#include "QMCollection.h"
#include "QMModel.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
/** An element of the document's list, and its single child: one attribute of every plain kind. */
class ItemModel : public QMModel
{
public:
    AttributeMap defaults() const override
    {
        return { { "name", makeVariant ("item") },
                 { "level", makeVariant (0.5f) },
                 { "on", makeVariant (true) },
                 { "index", makeVariant (int32_t (-1)) },
                 { "mask", makeVariant (uint32_t (7)) } };
    }

    std::string toString() const override { return "ItemModel"; }
    Json::Value serializeToJson() override { return serializeJsonKeys (keysOf (defaults())); }
};

/** Makes an item for every element that is an object; skips the rest. */
class ItemFactory : public QMCollection::ItemFactory
{
public:
    QMModel* create (const Json::Value& element) override
    {
        if (! element.isObject())
            return nullptr;
        auto item = std::make_unique<ItemModel>();
        item->reset();
        return item.release();
    }
};

/** Every kind the model layer reads from JSON: the plain kinds, a child model and a collection. */
class DocumentModel : public QMModel
{
public:
    AttributeMap defaults() const override
    {
        return { { "title", makeVariant ("document") },
                 { "gain", makeVariant (-3.0f) },
                 { "enabled", makeVariant (false) },
                 { "offset", makeVariant (int32_t (12)) },
                 { "flags", makeVariant (uint32_t (0)) },
                 { "child", makeModelVariant<ItemModel>() },
                 { "items", makeModelVariant<QMCollection>() } };
    }

    std::string toString() const override { return "DocumentModel"; }

    void deserializeJson (const Json::Value& json) override
    {
        // The factory is used by this reading only; it lives as long as the document.
        if (auto* items = dynamic_cast<QMCollection*> (asModel (get ("items"))))
            items->setFactory (&factory);
        QMModel::deserializeJson (json);
    }

    Json::Value serializeToJson() override { return serializeJsonKeys (keysOf (defaults())); }

private:
    ItemFactory factory;
};

std::string writeText (const Json::Value& json)
{
    Json::StyledWriter writer;
    return writer.write (json);
}

bool parse (const std::string& text, Json::Value& json, bool strict)
{
    Json::CharReaderBuilder builder;
    if (strict)
        Json::CharReaderBuilder::strictMode (&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader (builder.newCharReader());
    std::string errors;
    return reader->parse (text.data(), text.data() + text.size(), &json, &errors);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    Json::Value input;
    if (! parse (std::string (reinterpret_cast<const char*> (data), size), input, false))
        return 0;

    DocumentModel first;
    first.reset();
    try
    {
        first.deserializeJson (input);
    }
    catch (const Json::Exception&)
    {
        // A conversion error reaches the reader's caller; what was read before it stays and
        // must be as writable as the rest.
    }

    const std::string written = writeText (first.serializeToJson());
    Json::Value reread;
    fuzzCheck (parse (written, reread, true), "the written document is strict JSON");

    DocumentModel second;
    second.reset();
    try
    {
        second.deserializeJson (reread);
    }
    catch (const Json::Exception&)
    {
        fuzzFail ("the written document reads back without a conversion error");
    }

    fuzzCheck (writeText (second.serializeToJson()) == written, "the document read back writes the same text");
    return 0;
}
