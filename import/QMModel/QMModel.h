#pragma once

#include "QMVariant.h"

#include <json/json.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/** The base of every model: a map of named attribute values, listeners of named
    events, and listeners of every attribute change.

    Events: set() stores the value and raises "change:<key>" with {"oldValue",
    "newValue"} to that event's listeners and then to every any-change listener.
    bind() raises "change:<key>" with {"newValue"} to that event's listeners only.
    Collections raise "add", "remove", "reset" and "exchange" (named listeners only).
    Listeners run synchronously on the thread that made the change; events never
    bubble to a parent.

    Paths: get() and find() accept keys joined by '/', which reach into child models.
    A lookup never fails: a missing key is created, empty, in the model that should
    hold it; a path through a value that is not a model yields an empty value.

    JSON: reading is driven by the kind of the value each attribute already holds,
    never by the JSON type; members the model does not have are ignored. Float
    values are always finite (QMVariant), so every document a model writes reads
    back, here and in any other JSON reader. Conversion
    errors of JsonCpp (Json::LogicError) reach the caller; values set before stay set.

    Threads: one leaf lock per model. Every model class follows these rules.
    1. Any operation may be called from any thread at any time; concurrent reads
       (which may insert keys) and writes of one model are safe.
    2. Each model guards its own containers (attributes, listener tables; a
       collection's items and factory) with its own mutex, held only while those
       containers are touched: never while a listener, a virtual function, another
       model (child, parent or sibling), an engine core or a log call runs. Values
       that a change drops are released after unlocking. So no thread ever holds two
       model locks, and a model and its children cannot deadlock.
    3. A path "a/b" copies the pointer of "a" under this model's lock, unlocks, then
       asks the child; the copy keeps the child alive meanwhile.
    4. Events are delivered outside the lock, over a copy of the listener list taken
       when delivery starts (named and any-change alike): a listener may call back
       into the model and add or remove listeners; those take effect next time.
    5. Each container access is atomic, a whole operation is not: set() stores, then
       raises. Of concurrent sets the last store wins; each raises its own event;
       events from different threads arrive in no defined order and may run at
       once. A listener needing the current value calls get(), and guards its own
       state.
    6. off() does not wait for a delivery already running on another thread.
       Before destroying what a listener uses, remove it and make sure no other
       thread is raising that model's events.
    7. Model classes with state of their own guard it the same way (their own leaf
       mutex or atomics, never held while calling out). */
class QMModel
{
public:
    using AttributeMap = std::map<std::string, QMVariantPtr>;
    using Listener = std::function<void (std::string eventName, void* context, const AttributeMap& args, void* sender)>;

    struct ListenerEntry
    {
        void* context;
        Listener listener;
    };

    using ListenerList = std::vector<ListenerEntry>;
    using KeyList = std::vector<std::string>;

    /** Empty tables; the creator calls reset() next. */
    QMModel();
    virtual ~QMModel() = 0;

    QMModel (const QMModel&) = delete;
    QMModel& operator= (const QMModel&) = delete;

    /** The attributes, with their kinds and values, that a reset model holds. */
    virtual AttributeMap defaults() const = 0;
    /** The model's name. */
    virtual std::string toString() const = 0;

    /** Attributes := defaults(); listeners stay; no event. */
    virtual void reset();

    virtual void on (const std::string& event, void* context, Listener listener);
    virtual void onAnyChange (void* context, Listener listener);
    virtual void onChange (const std::string& key, void* context, Listener listener);
    /** onChange(), then raises "change:<key>" with {"newValue": the stored value, or
        fallback when the key is absent} to every listener of the key. Creates no key. */
    virtual void bind (const std::string& key, void* context, Listener listener, QMVariantPtr fallback);
    virtual void offChange (const std::string& key, void* context);
    virtual void offAnyChange (void* context);
    /** Removes every registration of that context for one event. */
    virtual void off (const std::string& event, void* context);
    /** off() for every event name; any-change listeners stay. */
    virtual void offAll (void* context);

    virtual void trigger (const std::string& event, const AttributeMap& args, void* sender);
    /** "change:<key>" to its listeners, then to every any-change listener. */
    virtual void triggerChange (const std::string& key, const AttributeMap& args, void* sender);

    /** The value at a path; creates a missing key empty (see Paths above). */
    virtual QMVariantPtr get (const std::string& path);
    /** set() for every entry, in key order. */
    virtual void setAll (const AttributeMap& values, void* sender);
    /** Stores the value under the literal key and raises "change:<key>", even when
        the value equals the old one. */
    virtual void set (const std::string& key, QMVariantPtr value, void* sender);
    /** The stored value at a path. It is returned as a copy, not as a location:
        a location inside a map that other threads change could not be used safely. */
    virtual QMVariantPtr find (const std::string& path);

    virtual void deserializeJson (const Json::Value& json);
    /** Reads the listed keys that this model has, each by the kind it holds. */
    virtual void deserializeJsonKeys (const KeyList& keys, const Json::Value& json);
    /** The base gives an empty JSON object. */
    virtual Json::Value serializeToJson();

    /** Stores newValue and raises the change. Models with a core pass the value to
        it first, then call this. Note the order: old value, then new value. */
    virtual void applyChange (const std::string& key, QMVariantPtr oldValue, QMVariantPtr newValue, void* sender);

    /** Stores without any event. */
    void store (const std::string& key, QMVariantPtr value);

    // Typed reads of get(path); an absent or empty value gives the kind's zero value.
    std::string getString (const std::string& path);
    int32_t getInt (const std::string& path);
    uint32_t getUInt (const std::string& path);
    float getFloat (const std::string& path);
    bool getBool (const std::string& path);

    /** A JSON object of the listed keys, read with get(); empty values are left out. */
    Json::Value serializeJsonKeys (const KeyList& keys);

    /** The work of find(): see Paths above. */
    QMVariantPtr resolvePath (const std::string& path);

    /** Whether the top-level map holds the key; creates nothing. */
    bool has (const std::string& key) const;

    /** reset(), then adds the entries whose keys the defaults lack. */
    void resetWith (const AttributeMap& values);

    static std::string changeEventName (const std::string& key);
    /** The argument, or an empty value when the map has no such key. */
    static QMVariantPtr getEventArg (const AttributeMap& args, const std::string& key);
    static KeyList keysOf (const AttributeMap& map);

protected:
    /** The JSON form of one value by its kind; nothing for an empty value or a model value without a model. */
    static std::optional<Json::Value> toJson (const QMVariantPtr& value);

private:
    /** The stored value when the key exists; creates nothing. */
    QMVariantPtr storedValue (const std::string& key) const;
    void readJsonMember (const std::string& key, const QMVariant& held, const Json::Value& member);
    void deliver (const ListenerList& entries, const std::string& event, const AttributeMap& args, void* sender);

    mutable std::mutex mutex;
    ListenerList anyChangeListeners;
    std::map<std::string, ListenerList> listeners;
    AttributeMap attributes;
};

/** Splits at each separator; a trailing separator adds no empty part, two in a row give one. */
std::vector<std::string> splitString (const std::string& text, char separator);
std::string joinStrings (const std::vector<std::string>& parts, const std::string& separator);
