#pragma once

// Small models and an event recorder for the model tests.

#include "QMCollection.h"
#include "QMModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace modeltest
{
/** Counts live instances, to see exactly when a value deletes its model. */
class CountedModel : public QMModel
{
public:
    static inline std::atomic<int> alive { 0 };

    CountedModel() { ++alive; }
    ~CountedModel() override { --alive; }

    AttributeMap defaults() const override { return { { "x", makeVariant (int32_t (1)) }, { "name", makeVariant ("child") } }; }
    std::string toString() const override { return "CountedModel"; }
    Json::Value serializeToJson() override { return serializeJsonKeys ({ "name", "x" }); }
};

/** One attribute of every kind. */
class KindsModel : public QMModel
{
public:
    AttributeMap defaults() const override
    {
        return { { "f", makeVariant (0.5f) },
                 { "s", makeVariant ("text") },
                 { "b", makeVariant (true) },
                 { "i", makeVariant (int32_t (-7)) },
                 { "u", makeVariant (uint32_t (4294967295u)) },
                 { "child", makeModelVariant<CountedModel>() } };
    }

    std::string toString() const override { return "KindsModel"; }
    Json::Value serializeToJson() override { return serializeJsonKeys ({ "b", "child", "f", "i", "s", "u" }); }
};

/** The value of a JSON text; a failure of the test when the text does not parse. */
inline Json::Value jsonOf (const std::string& text)
{
    Json::Value value;
    Json::Reader reader;
    EXPECT_TRUE (reader.parse (text, value)) << text;
    return value;
}

/** Text of a value for comparisons: "-" for an empty pointer. */
inline std::string text (const QMVariantPtr& value)
{
    return value != nullptr ? value->toString() : "-";
}

/** Records every delivery as one line:
    "<who> <event> [<arg>=<value> ...] sender=<S|null>". */
class EventRecorder
{
public:
    std::vector<std::string> lines;

    QMModel::Listener listener (const std::string& who)
    {
        return [this, who] (std::string event, void*, const QMModel::AttributeMap& args, void* sender)
        {
            std::string line = who + " " + event;

            for (const auto& arg : args)
                line += " " + arg.first + "=" + text (arg.second);

            line += sender != nullptr ? " sender=S" : " sender=null";
            lines.push_back (line);
        };
    }

    /** Named listeners for the given events (as "named") and an any-change listener ("any"). */
    void listenTo (QMModel& model, const std::vector<std::string>& events)
    {
        for (const auto& event : events)
            model.on (event, this, listener ("named"));

        model.onAnyChange (this, listener ("any"));
    }
};

/** Makes a CountedModel for every element that has "name"; null for the rest. */
class CountedFactory : public QMCollection::ItemFactory
{
public:
    QMModel* create (const Json::Value& element) override
    {
        if (! element.isMember ("name"))
            return nullptr;

        auto* model = new CountedModel();
        model->reset();
        return model;
    }
};

template <class Model>
Model& modelOf (const QMVariantPtr& value)
{
    return *dynamic_cast<Model*> (asModel (value));
}
} // namespace modeltest
