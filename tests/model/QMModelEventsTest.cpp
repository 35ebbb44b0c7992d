/*
 * Tests the events a model raises: which listeners hear them, with what arguments and sender, and
 * in what order. Named listeners wait for one event, any-change listeners hear a change of any
 * key, and set() serves the named ones first. A table of actions runs on fresh models with a
 * recorder attached and compares the recorded lines. The tests after it cover contexts,
 * registering and removing, and listeners that throw, change the lists or call back into the
 * model.
 */
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace modeltest;

namespace
{
// Only the address matters: it is a non-null sender that the expected lines show as S, against
// null for changes without one.
int senderTag;
void* const S = &senderTag;

// The action also gets the recorder, because the bind cases register a further listener on it.
struct EventCase
{
    const char* label;
    std::function<void (KindsModel&, EventRecorder&)> action;
    std::vector<std::string> expected;
};

class ModelEvents : public ::testing::TestWithParam<EventCase>
{
};

// The fresh model holds f 0.5, s "text" and i -7, with named listeners for f, new and s, so a
// change of i or child/x gives an any-change line alone. A set() event carries newValue and
// oldValue and is raised even when the value is equal. A bind() event has no oldValue and a null
// sender, and goes to the key's earlier listeners as well as the new one. In setAll() the key
// order decides, so f comes before s although s is given first.
const EventCase eventCases[] = {
    { "set an existing key",
      [] (KindsModel& m, EventRecorder&) { m.set ("f", makeVariant (1.0f), S); },
      { "named change:f newValue=1.000000 oldValue=0.500000 sender=S",
        "any change:f newValue=1.000000 oldValue=0.500000 sender=S" } },
    { "set a missing key: old value empty",
      [] (KindsModel& m, EventRecorder&) { m.set ("new", makeVariant ("v"), nullptr); },
      { "named change:new newValue=v oldValue=- sender=null",
        "any change:new newValue=v oldValue=- sender=null" } },
    { "set an equal value raises again",
      [] (KindsModel& m, EventRecorder&) { m.set ("s", makeVariant ("text"), S); },
      { "named change:s newValue=text oldValue=text sender=S",
        "any change:s newValue=text oldValue=text sender=S" } },
    { "no named listener: any-change only",
      [] (KindsModel& m, EventRecorder&) { m.set ("i", makeVariant (int32_t (3)), S); },
      { "any change:i newValue=3 oldValue=-7 sender=S" } },
    { "a key with '/' is literal for set",
      [] (KindsModel& m, EventRecorder&) { m.set ("child/x", makeVariant (int32_t (2)), S); },
      { "any change:child/x newValue=2 oldValue=- sender=S" } },
    { "setAll goes in key order",
      [] (KindsModel& m, EventRecorder&) { m.setAll ({ { "s", makeVariant ("a") }, { "f", makeVariant (2.0f) } }, S); },
      { "named change:f newValue=2.000000 oldValue=0.500000 sender=S",
        "any change:f newValue=2.000000 oldValue=0.500000 sender=S",
        "named change:s newValue=a oldValue=text sender=S",
        "any change:s newValue=a oldValue=text sender=S" } },
    { "bind an existing key: every listener of the key, no any-change",
      [] (KindsModel& m, EventRecorder& r) { m.bind ("f", &r, r.listener ("bound"), makeVariant ("fallback")); },
      { "named change:f newValue=0.500000 sender=null",
        "bound change:f newValue=0.500000 sender=null" } },
    { "bind a missing key delivers the fallback",
      [] (KindsModel& m, EventRecorder& r) { m.bind ("new", &r, r.listener ("bound"), makeVariant ("fallback")); },
      { "named change:new newValue=fallback sender=null",
        "bound change:new newValue=fallback sender=null" } },
    { "bind a key held empty delivers the empty value",
      [] (KindsModel& m, EventRecorder& r)
      {
          // store() puts the key there without an event. bind() goes by the key's presence and not
          // its value, so the empty value is delivered and the fallback is not used.
          m.store ("new", nullptr);
          m.bind ("new", &r, r.listener ("bound"), makeVariant ("fallback"));
      },
      { "named change:new newValue=- sender=null",
        "bound change:new newValue=- sender=null" } },
    { "trigger reaches named listeners only",
      [] (KindsModel& m, EventRecorder&) { m.trigger ("change:f", { { "k", makeVariant ("v") } }, S); },
      { "named change:f k=v sender=S" } },
    { "trigger without listeners does nothing",
      [] (KindsModel& m, EventRecorder&) { m.trigger ("nothing", {}, S); },
      {} },
    { "triggerChange reaches both kinds",
      [] (KindsModel& m, EventRecorder&) { m.triggerChange ("s", { { "newValue", makeVariant ("n") } }, S); },
      { "named change:s newValue=n sender=S", "any change:s newValue=n sender=S" } },
    { "JSON reading passes a null sender and ignores unknown members",
      [] (KindsModel& m, EventRecorder&)
      {
          // The integer 3 becomes a float because f holds one; "unknown" creates no key and so
          // raises no event.
          Json::Value json;
          json["f"] = 3;
          json["unknown"] = 1;
          m.deserializeJson (json);
      },
      { "named change:f newValue=3.000000 oldValue=0.500000 sender=null",
        "any change:f newValue=3.000000 oldValue=0.500000 sender=null" } },
    { "store raises nothing",
      [] (KindsModel& m, EventRecorder&) { m.store ("f", makeVariant (9.0f)); },
      {} },
    { "reset raises nothing",
      [] (KindsModel& m, EventRecorder&) { m.reset(); },
      {} },
    { "a child's change does not reach the parent's listeners",
      [] (KindsModel& m, EventRecorder&) { asModel (m.get ("child"))->set ("x", makeVariant (int32_t (5)), S); },
      {} },
};

TEST_P (ModelEvents, DeliveredInOrder)
{
    KindsModel model;
    model.reset();
    EventRecorder recorder;
    // listenTo() adds an any-change listener besides the three named ones; that is where the "any"
    // lines come from.
    recorder.listenTo (model, { "change:f", "change:new", "change:s" });

    GetParam().action (model, recorder);
    EXPECT_EQ (recorder.lines, GetParam().expected);
}

// Test names may hold only letters, digits and underscores, so the index is used in place of the
// label.
INSTANTIATE_TEST_SUITE_P (Table, ModelEvents, ::testing::ValuesIn (eventCases),
                          [] (const auto& info) { return "case" + std::to_string (info.index); });
} // namespace

TEST (ModelEvents, SettingTheStoredPointerGivesTheSameObjectTwice)
{
    KindsModel model;
    model.reset();
    const auto stored = model.get ("s");
    QMVariantPtr oldValue, newValue;
    model.onChange ("s", nullptr, [&] (std::string, void*, const QMModel::AttributeMap& args, void*)
    {
        oldValue = QMModel::getEventArg (args, "oldValue");
        newValue = QMModel::getEventArg (args, "newValue");
    });

    // Storing the pointer already held still raises the event, with that same pointer as old and
    // new value; nothing is copied on the way.
    model.set ("s", stored, nullptr);
    EXPECT_EQ (oldValue, stored);
    EXPECT_EQ (newValue, stored);
}

TEST (ModelEvents, BindCreatesNoKeyAndContextReachesListener)
{
    KindsModel model;
    model.reset();
    int context = 0;
    void* seen = nullptr;
    // bind() calls the listener before it returns, so seen is set at once. The check afterwards
    // uses has(), as get() would itself create the key.
    model.bind ("absent", &context, [&] (std::string, void* c, const QMModel::AttributeMap&, void*) { seen = c; }, nullptr);

    EXPECT_EQ (seen, &context);
    EXPECT_FALSE (model.has ("absent"));
}

// Named and any-change deliveries both run over a copy of the list taken when
// they start: a listener may add and remove listeners of its own event.
TEST (ModelEvents, ListenersChangedDuringDeliveryTakeEffectNextTime)
{
    struct Kind
    {
        const char* label;
        std::function<void (QMModel&, void*, QMModel::Listener)> add;
        std::function<void (QMModel&, void*)> remove;
    };

    const Kind kinds[] = {
        { "named", [] (QMModel& m, void* c, QMModel::Listener l) { m.onChange ("s", c, std::move (l)); },
          [] (QMModel& m, void* c) { m.offChange ("s", c); } },
        { "any-change", [] (QMModel& m, void* c, QMModel::Listener l) { m.onAnyChange (c, std::move (l)); },
          [] (QMModel& m, void* c) { m.offAnyChange (c); } },
    };

    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.label);
        KindsModel model;
        model.reset();
        std::vector<std::string> calls;
        // These serve as contexts: only their addresses count, as the handle by which a listener
        // is removed.
        int a = 0, b = 0, c = 0;
        auto record = [&calls] (const char* who) { return [&calls, who] (std::string, void*, const QMModel::AttributeMap&, void*) { calls.push_back (who); }; };

        kind.add (model, &a, [&] (std::string, void*, const QMModel::AttributeMap&, void*)
        {
            calls.push_back ("A");
            if (calls.size() == 1)
            {
                kind.remove (model, &b);
                kind.add (model, &c, record ("C"));
            }
        });
        kind.add (model, &b, record ("B"));

        model.set ("s", makeVariant ("1"), nullptr);
        EXPECT_EQ (calls, (std::vector<std::string> { "A", "B" })) << "B removed during delivery still hears it, C added does not";

        calls.clear();
        // Takes the place of an earlier call: A then finds a size of 2 and leaves the lists alone.
        // With an empty list it would find 1 and add C again.
        calls.push_back ("-");
        model.set ("s", makeVariant ("2"), nullptr);
        EXPECT_EQ (calls, (std::vector<std::string> { "-", "A", "C" }));
    }
}

TEST (ModelEvents, RegistrationAndRemoval)
{
    KindsModel model;
    model.reset();
    EventRecorder recorder;
    int other = 0;

    model.onChange ("s", &recorder, recorder.listener ("twice"));
    model.onChange ("s", &recorder, recorder.listener ("twice"));
    model.on ("custom", &recorder, recorder.listener ("custom"));
    model.onChange ("s", &other, recorder.listener ("other"));
    model.onAnyChange (&recorder, recorder.listener ("any"));

    model.set ("s", makeVariant ("x"), nullptr);
    // Two calls of "twice", one of "other" and one of "any"; "custom" listens to another event.
    EXPECT_EQ (recorder.lines.size(), 4u) << "a listener registered twice is called twice";

    recorder.lines.clear();
    model.off ("no such event", &recorder);
    // Removal goes by context, not by where a listener writes: "other" has its own context and
    // stays, though it records into the same recorder.
    model.offAll (&recorder);
    model.set ("s", makeVariant ("y"), nullptr);
    model.trigger ("custom", {}, nullptr);
    EXPECT_EQ (recorder.lines, (std::vector<std::string> {
                                   "other change:s newValue=y oldValue=x sender=null",
                                   "any change:s newValue=y oldValue=x sender=null" }))
        << "offAll removes every named registration of the context, not the any-change one";

    recorder.lines.clear();
    model.offAnyChange (&recorder);
    model.offChange ("s", &other);
    model.set ("s", makeVariant ("z"), nullptr);
    EXPECT_TRUE (recorder.lines.empty());
}

TEST (ModelEvents, ListenerExceptionEndsDeliveryButKeepsTheValue)
{
    KindsModel model;
    model.reset();
    bool laterCalled = false;
    // Both listeners have a null context, which counts as a context like any other; offAll
    // (nullptr) below removes them.
    model.onChange ("s", nullptr, [] (std::string, void*, const QMModel::AttributeMap&, void*) { throw std::runtime_error ("listener"); });
    model.onChange ("s", nullptr, [&] (std::string, void*, const QMModel::AttributeMap&, void*) { laterCalled = true; });

    // The value is stored before the listeners are called, so the error reaches the caller of
    // set() with the change already made.
    EXPECT_THROW (model.set ("s", makeVariant ("kept"), nullptr), std::runtime_error);
    EXPECT_FALSE (laterCalled);
    EXPECT_EQ (model.getString ("s"), "kept");

    // The model is still usable: no lock was left behind.
    model.offAll (nullptr);
    model.set ("s", makeVariant ("again"), nullptr);
    EXPECT_EQ (model.getString ("s"), "again");
}

TEST (ModelEvents, ListenerMayCallBackIntoTheModel)
{
    KindsModel model;
    model.reset();
    model.onChange ("s", nullptr, [&] (std::string, void*, const QMModel::AttributeMap&, void*)
    {
        // The listener already reads the new value here. It writes a different key: nothing
        // listens to echo, while setting s would call this same listener again without end.
        model.set ("echo", makeVariant (model.getString ("s") + "!"), nullptr);
    });

    model.set ("s", makeVariant ("hi"), nullptr);
    EXPECT_EQ (model.getString ("echo"), "hi!");
}
