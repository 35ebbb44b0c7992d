/*
 * Implements attribute storage, events, path lookup and JSON conversion for the models. A change
 * made with set() passes through applyChange(), which stores the value and then raises the event
 * to named listeners and after them to any-change listeners. Reading JSON ends in set() for plain
 * values and in the child's own reading for models. The tables share one non-recursive mutex, so
 * code here copies or swaps what it needs under the lock and calls listeners and child models
 * after releasing it.
 */
#include "QMModel.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace
{
// Moves the entries of one context out of a list, so that the caller can
// destroy them (and whatever their callables hold) after unlocking.
void moveOutContext (QMModel::ListenerList& list, void* context, QMModel::ListenerList& removed)
{
    // The stable partition keeps registration order, which is also delivery order. For contexts A,
    // B, A and a removal of A, the list keeps B and both A entries move to the removed list.
    auto kept = std::stable_partition (list.begin(), list.end(),
                                       [context] (const QMModel::ListenerEntry& e) { return e.context != context; });
    std::move (kept, list.end(), std::back_inserter (removed));
    list.erase (kept, list.end());
}
} // namespace

QMModel::QMModel() = default;

// Pure virtual, yet a body is required because derived destructors call it.
QMModel::~QMModel() {}

void QMModel::reset()
{
    // Built before locking because defaults() is virtual and may create whole child models. The
    // old values leave through the second map, which is destroyed after the lock is released.
    AttributeMap fresh = defaults();
    AttributeMap released;
    {
        std::lock_guard<std::mutex> lock (mutex);
        released.swap (attributes);
        attributes.swap (fresh);
    }
}

void QMModel::on (const std::string& event, void* context, Listener listener)
{
    std::lock_guard<std::mutex> lock (mutex);
    // Duplicates are not checked: a context registered twice for an event is called twice, and one
    // off() removes both entries.
    listeners[event].push_back ({ context, std::move (listener) });
}

void QMModel::onAnyChange (void* context, Listener listener)
{
    std::lock_guard<std::mutex> lock (mutex);
    anyChangeListeners.push_back ({ context, std::move (listener) });
}

void QMModel::onChange (const std::string& key, void* context, Listener listener)
{
    on (changeEventName (key), context, std::move (listener));
}

void QMModel::bind (const std::string& key, void* context, Listener listener, QMVariantPtr fallback)
{
    // Registered before the value is read, so a change stored in between still
    // reaches the new listener.
    onChange (key, context, std::move (listener));

    QMVariantPtr value;
    {
        std::lock_guard<std::mutex> lock (mutex);
        const auto it = attributes.find (key);
        // The fallback counts only when the key is absent; a key stored with an empty value
        // delivers that empty value.
        value = it != attributes.end() ? it->second : std::move (fallback);
    }

    trigger (changeEventName (key), { { "newValue", value } }, nullptr);
}

void QMModel::offChange (const std::string& key, void* context)
{
    off (changeEventName (key), context);
}

void QMModel::offAnyChange (void* context)
{
    ListenerList removed;
    std::lock_guard<std::mutex> lock (mutex);
    moveOutContext (anyChangeListeners, context, removed);
    // 'removed' is declared before the lock, so it is destroyed after unlocking.
}

void QMModel::off (const std::string& event, void* context)
{
    // Declared before the lock so that removed callables, and whatever they captured, are
    // destroyed after unlocking.
    ListenerList removed;
    std::lock_guard<std::mutex> lock (mutex);
    const auto it = listeners.find (event);

    if (it != listeners.end())
        moveOutContext (it->second, context, removed);
}

void QMModel::offAll (void* context)
{
    ListenerList removed;
    std::lock_guard<std::mutex> lock (mutex);

    for (auto& entry : listeners)
        moveOutContext (entry.second, context, removed);
}

void QMModel::deliver (const ListenerList& entries, const std::string& event, const AttributeMap& args, void* sender)
{
    // Calls run in registration order, and an exception from one listener keeps the later ones
    // from being called.
    for (const auto& entry : entries)
        entry.listener (event, entry.context, args, sender);
}

void QMModel::trigger (const std::string& event, const AttributeMap& args, void* sender)
{
    ListenerList copy;
    {
        std::lock_guard<std::mutex> lock (mutex);
        // A search rather than indexing, so raising an event nobody listens to adds no table
        // entry.
        const auto it = listeners.find (event);

        if (it == listeners.end())
            return;

        copy = it->second;
    }

    deliver (copy, event, args, sender);
}

void QMModel::triggerChange (const std::string& key, const AttributeMap& args, void* sender)
{
    const auto event = changeEventName (key);
    trigger (event, args, sender);

    // Copied after the named listeners have run, so an any-change listener that one of them adds
    // already receives this change.
    ListenerList copy;
    {
        std::lock_guard<std::mutex> lock (mutex);
        copy = anyChangeListeners;
    }

    deliver (copy, event, args, sender);
}

QMVariantPtr QMModel::get (const std::string& path)
{
    return find (path);
}

void QMModel::setAll (const AttributeMap& values, void* sender)
{
    // Each entry is stored and announced before the next, so a listener of the first key still
    // sees old values under later keys.
    for (const auto& entry : values)
        set (entry.first, entry.second, sender);
}

void QMModel::set (const std::string& key, QMVariantPtr value, void* sender)
{
    // The key is not split: a value set under "a/b" lands in this model's own map, where
    // get("a/b") does not look, since that asks the child "a". The old value is read in a separate
    // locked step, so another thread's store may fall between the two.
    applyChange (key, storedValue (key), std::move (value), sender);
}

QMVariantPtr QMModel::find (const std::string& path)
{
    return resolvePath (path);
}

void QMModel::applyChange (const std::string& key, QMVariantPtr oldValue, QMVariantPtr newValue, void* sender)
{
    // The value is copied here and moved only into the event arguments, because both need it.
    // Storing comes first so that a listener calling get() finds the new value.
    store (key, newValue);
    triggerChange (key, { { "oldValue", std::move (oldValue) }, { "newValue", std::move (newValue) } }, sender);
}

void QMModel::store (const std::string& key, QMVariantPtr value)
{
    // Destroyed after the lock declared below it, so the destructor of a dropped value, possibly a
    // whole model, runs unlocked.
    QMVariantPtr released;
    std::lock_guard<std::mutex> lock (mutex);
    auto& slot = attributes[key];
    released = std::exchange (slot, std::move (value));
}

std::string QMModel::getString (const std::string& path) { return asString (get (path)); }
int32_t QMModel::getInt (const std::string& path) { return asInt (get (path)); }
uint32_t QMModel::getUInt (const std::string& path) { return asUInt (get (path)); }
float QMModel::getFloat (const std::string& path) { return asFloat (get (path)); }
bool QMModel::getBool (const std::string& path) { return asBool (get (path)); }

QMVariantPtr QMModel::resolvePath (const std::string& path)
{
    auto parts = splitString (path, '/');

    // A single part means the path is the key itself. The empty path has no parts and is looked up
    // as the empty key.
    if (parts.size() <= 1)
    {
        std::lock_guard<std::mutex> lock (mutex);
        return attributes[path];
    }

    QMVariantPtr first;
    {
        std::lock_guard<std::mutex> lock (mutex);
        first = attributes[parts.front()];
    }

    // The copied pointer in "first" owns the child for the rest of the call, even if another
    // thread replaces the attribute.
    QMModel* child = first != nullptr && first->getType() == QMVariant::kModel ? first->getModel() : nullptr;

    if (child == nullptr)
        return {};

    // For "a/b/c" the child found under "a" is asked for "b/c", and its child under "b" for "c".
    parts.erase (parts.begin());
    return child->resolvePath (joinStrings (parts, "/"));
}

bool QMModel::has (const std::string& key) const
{
    std::lock_guard<std::mutex> lock (mutex);
    return attributes.count (key) != 0;
}

QMVariantPtr QMModel::storedValue (const std::string& key) const
{
    std::lock_guard<std::mutex> lock (mutex);
    const auto it = attributes.find (key);
    return it != attributes.end() ? it->second : QMVariantPtr();
}

void QMModel::resetWith (const AttributeMap& values)
{
    reset();

    // A second locked step after reset(), so another thread can briefly see the defaults alone. No
    // event is raised for the added entries.
    std::lock_guard<std::mutex> lock (mutex);

    for (const auto& entry : values)
        attributes.insert (entry); // keeps a default that has the key
}

void QMModel::deserializeJson (const Json::Value& json)
{
    // A null document has no member names, so nothing is read; another document that is not an
    // object makes JsonCpp throw.
    deserializeJsonKeys (json.getMemberNames(), json);
}

void QMModel::deserializeJsonKeys (const KeyList& keys, const Json::Value& json)
{
    for (const auto& key : keys)
    {
        // The held value decides the kind; keys this model lacks, or holds empty, are skipped.
        const auto held = storedValue (key);

        // The member may be missing although the key is listed; JsonCpp then yields null, which
        // the kinds treat differently.
        if (held != nullptr)
            readJsonMember (key, *held, json[key]);
    }
}

void QMModel::readJsonMember (const std::string& key, const QMVariant& held, const Json::Value& member)
{
    // A null member sets numbers to zero and a bool to false, while a text keeps its value. Going
    // through set() means that each value read raises its change event, even if it is equal to the
    // old one.
    switch (held.getType())
    {
        case QMVariant::kFloat:
            set (key, makeVariant (toFiniteFloat (member.asDouble())), nullptr);
            break;

        // The integer tests must come before isNumeric(), which also accepts integers. 3000000000
        // is too large for an int and takes the unsigned branch; 2.5 reaches the last one.
        case QMVariant::kString:
            // JsonCpp counts a real with an integral value in range as an int, so 2.0 gives "2".
            if (member.isString())
                set (key, makeVariant (member.asString()), nullptr);
            else if (member.isInt())
                set (key, makeVariant (intToString (member.asInt())), nullptr);
            else if (member.isUInt())
                set (key, makeVariant (uintToString (member.asUInt())), nullptr);
            else if (member.isNumeric())
                set (key, makeVariant (doubleToString (member.asDouble())), nullptr);
            break; // null, bool, array, object: the text stays

        case QMVariant::kBool:
            set (key, makeVariant (member.asBool()), nullptr);
            break;

        // A real is cut toward zero, so 2.7 gives 2; a number outside the range of int throws.
        case QMVariant::kInt:
            set (key, makeVariant (static_cast<int32_t> (member.asInt())), nullptr);
            break;

        case QMVariant::kUInt:
            set (key, makeVariant (static_cast<uint32_t> (member.asUInt())), nullptr);
            break;

        case QMVariant::kModel:
            // The child raises its own events; the attribute itself does not change.
            if (auto* child = held.getModel())
                child->deserializeJson (member);
            break;

        default:
            break;
    }
}

Json::Value QMModel::serializeToJson()
{
    return Json::Value (Json::objectValue);
}

Json::Value QMModel::serializeJsonKeys (const KeyList& keys)
{
    Json::Value json (Json::objectValue);

    // get() creates a listed key that is missing, but its empty value gives no member.
    for (const auto& key : keys)
        if (auto member = toJson (get (key)))
            json[key] = std::move (*member);

    return json;
}

// The optional separates "write no member" from a JSON value, so empty attributes do not appear as
// null.
std::optional<Json::Value> QMModel::toJson (const QMVariantPtr& value)
{
    if (value == nullptr)
        return std::nullopt;

    switch (value->getType())
    {
        // Widening to double is exact, so 0.1f is written as about 0.10000000149 and reads back as
        // the same float.
        case QMVariant::kFloat:  return Json::Value (static_cast<double> (value->getFloat()));
        case QMVariant::kString: return Json::Value (value->getString());
        case QMVariant::kBool:   return Json::Value (value->getBool());
        case QMVariant::kInt:    return Json::Value (static_cast<Json::Int> (value->getInt()));
        case QMVariant::kUInt:   return Json::Value (static_cast<Json::UInt> (value->getUInt()));
        case QMVariant::kModel:
            if (auto* model = value->getModel())
                return model->serializeToJson();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::string QMModel::changeEventName (const std::string& key)
{
    // The prefix keeps attribute changes apart from plain event names: a key named "add" raises
    // "change:add", not "add".
    return "change:" + key;
}

QMVariantPtr QMModel::getEventArg (const AttributeMap& args, const std::string& key)
{
    const auto it = args.find (key);
    return it != args.end() ? it->second : QMVariantPtr();
}

QMModel::KeyList QMModel::keysOf (const AttributeMap& map)
{
    KeyList keys;
    keys.reserve (map.size());

    // The map is sorted, so the keys come out in ascending order.
    for (const auto& entry : map)
        keys.push_back (entry.first);

    return keys;
}

std::vector<std::string> splitString (const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream (text);
    std::string part;

    // An empty text gives no parts at all, and a leading separator gives an empty first part: "/a"
    // becomes "" and "a".
    while (std::getline (stream, part, separator))
        parts.push_back (part);

    return parts;
}

std::string joinStrings (const std::vector<std::string>& parts, const std::string& separator)
{
    std::string text;

    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        // The separator goes only between parts: "b" and "c" joined with "/" give "b/c", one part
        // stays as it is, and an empty list gives the empty text.
        if (i > 0)
            text += separator;

        text += parts[i];
    }

    return text;
}
