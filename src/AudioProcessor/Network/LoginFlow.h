#pragma once

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

/** The addresses of one social sign-in: the provider's authorisation dialog, and which loaded
    address settles the page's promise. Only the provider's own login-success address counts;
    everything else that loads (login, consent, blank pages) changes nothing. Any thread. */
namespace LoginFlow
{
/** The provider's login-success address, which the dialog redirects to. */
std::string successAddress (const std::string& providerUrl);
/** The dialog's address, every part encoded. */
std::string dialogUrl (const std::string& providerUrl, const std::string& clientId, const std::string& scope);

struct Outcome
{
    enum class Kind
    {
        none,
        resolve,
        reject
    };
    Kind kind = Kind::none;
    /** resolve: {"url", "code"}; reject: {"url"}. */
    Json::Value value;
};
/** What a loaded address means: a "code" parameter of the success address resolves with that
    parameter alone; an "error" or "error_code" parameter there rejects. */
Outcome outcomeOf (const std::string& providerUrl, const std::string& loadedUrl);
} // namespace LoginFlow

/** The page's promise of one sign-in, settled exactly once whichever thread gets there first (the
    login page's pipe thread, the message thread's close box). A newer login takes the promise
    over: the older id is rejected so the page never waits for it. */
class LoginPromise
{
public:
    using Send = std::function<void (const std::string& script)>;

    LoginPromise (Send send, int32_t id);

    /** Any thread: settles the current id unless it was settled; false when it was. */
    bool settle (const std::string& action, const Json::Value& value);
    /** Any thread: rejects the open id with {"errorType": "newLogin"} and waits on the new one. */
    void takeOver (int32_t id);
    bool isSettled();

private:
    const Send send;
    std::mutex lock;
    int32_t id;
    bool settled = false;
};
