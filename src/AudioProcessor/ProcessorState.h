#pragma once

#include <cstddef>
#include <string>

class AppModel;

/** The processor's state chunk: the application model as styled JSON text (StyledJson) followed by
    one zero byte; no header, version or checksum. A host stores it with its project, the
    standalone program in its settings and state files.

    Threads: the caller's (host or message thread); the model takes care of the engine. */
namespace ProcessorState
{
/** The title of the alerts and the product name in their texts. */
inline constexpr const char* kAlertTitle = "ZUNT Plugin";
/** Alerts are cut to this many bytes. */
inline constexpr size_t kMaxAlertBytes = 511;

enum class Outcome
{
    /** Empty, cut short or no JSON: nothing changed. */
    notRead,
    /** The model took the state and its amp is installed. */
    loaded,
    /** The state names an amp that is not installed: the default model was loaded. */
    missingAmp,
    /** The state names no amp, or holds a member of the wrong kind: the default model was loaded. */
    unusable,
};

struct Result
{
    Outcome outcome = Outcome::notRead;
    /** For missingAmp and unusable: what the user is told. */
    std::string alert;
};

/** The chunk: text bytes, then one zero byte. */
std::string write (AppModel& model);

/** Loads a chunk (a trailing zero byte or none). A member of the wrong kind never throws out: the
    document is read into a scratch model first, and only a document that reads cleanly reaches the
    live model; anything else loads the default model. */
Result read (AppModel& model, const void* data, size_t size);
} // namespace ProcessorState
