#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace modeltest;

// Two threads read and change one model tree at once: reads that insert keys,
// path reads into a child, writes, listener changes, JSON both ways, resets.
// Listeners of the parent read the child and listeners of the child read the
// parent, which would deadlock if a model held its lock while calling out.
// Meant to be run under ThreadSanitizer too.
TEST (ModelThreads, ConcurrentReadsAndWritesOfOneModel)
{
    constexpr int rounds = 2000;

    KindsModel model;
    model.reset();
    QMCollection items;
    items.reset();

    std::atomic<int> stringEvents { 0 };
    std::atomic<int> anyEvents { 0 };
    model.onChange ("s", nullptr, [&] (std::string, void*, const QMModel::AttributeMap& args, void*)
    {
        ++stringEvents;
        (void) model.getInt ("child/x"); // parent listener reads the child
        (void) asString (QMModel::getEventArg (args, "newValue"));
    });
    model.onAnyChange (nullptr, [&] (std::string, void*, const QMModel::AttributeMap&, void*) { ++anyEvents; });

    auto childListener = [&] (std::string, void*, const QMModel::AttributeMap&, void*)
    {
        (void) model.getString ("s"); // child listener reads the parent
        (void) model.has ("child");
    };

    std::thread writer ([&]
    {
        for (int i = 0; i < rounds; ++i)
        {
            model.set ("s", makeVariant ("w" + std::to_string (i)), &model);
            model.set ("k" + std::to_string (i % 16), makeVariant (int32_t (i)), nullptr);

            if (auto* child = asModel (model.get ("child")))
            {
                child->onChange ("x", &model, childListener);
                child->set ("x", makeVariant (int32_t (i)), nullptr);
                child->offAll (&model);
            }

            items.add (makeVariant (int32_t (i)));
            if (items.size() > 8)
                items.removeAt (0);

            if (i % 200 == 0)
                model.resetWith ({ { "k0", makeVariant (int32_t (-1)) } });
        }
    });

    std::thread reader ([&]
    {
        int context = 0;
        Json::Value json;

        for (int i = 0; i < rounds; ++i)
        {
            (void) model.get ("missing" + std::to_string (i % 64)); // inserts
            (void) model.getInt ("child/x");
            (void) model.get ("child/new" + std::to_string (i % 8)); // inserts in the child
            (void) model.has ("k3");

            model.onChange ("f", &context, [] (std::string, void*, const QMModel::AttributeMap&, void*) {});
            json["f"] = i;
            json["child"]["name"] = "r" + std::to_string (i);
            model.deserializeJson (json);
            model.offChange ("f", &context);

            (void) model.serializeToJson();
            (void) items.serializeToJson();
            for (int j = 0; j < items.size(); ++j)
                (void) asInt (items.at (j));
            (void) items.indexOf (items.at (0));
        }
    });

    writer.join();
    reader.join();

    EXPECT_EQ (stringEvents.load(), rounds) << "every set of \"s\" was delivered once";
    EXPECT_GE (anyEvents.load(), 2 * rounds);
    EXPECT_EQ (model.getString ("s"), "w" + std::to_string (rounds - 1));
    EXPECT_EQ (items.size(), 8);
    EXPECT_EQ (asInt (items.at (7)), rounds - 1);
}
