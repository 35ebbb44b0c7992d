#include "LoginFlow.h"

#include "Http.h"
#include "PageScript.h"

namespace LoginFlow
{
std::string successAddress (const std::string& providerUrl) { return providerUrl + "/connect/login_success.html"; }

std::string dialogUrl (const std::string& providerUrl, const std::string& clientId, const std::string& scope)
{
    return providerUrl + "/dialog/oauth?scope=" + http::percentEncoded (scope) + "&client_id=" + http::percentEncoded (clientId)
           + "&redirect_uri=" + http::percentEncoded (successAddress (providerUrl));
}

namespace
{
/** The value of one parameter of a query or fragment text ("a=1&b=2"); found tells whether it is there. */
std::string parameter (const std::string& query, const std::string& name, bool& found)
{
    size_t start = 0;
    while (start <= query.size())
    {
        const size_t end = std::min (query.find ('&', start), query.size());
        const std::string pair = query.substr (start, end - start);
        if (pair.compare (0, name.size() + 1, name + "=") == 0)
        {
            found = true;
            return pair.substr (name.size() + 1);
        }
        start = end + 1;
    }
    found = false;
    return {};
}
} // namespace

Outcome outcomeOf (const std::string& providerUrl, const std::string& loadedUrl)
{
    Outcome outcome;
    const std::string success = successAddress (providerUrl);
    if (loadedUrl.compare (0, success.size(), success) != 0)
        return outcome;
    const std::string rest = loadedUrl.substr (success.size());
    if (! rest.empty() && rest[0] != '?' && rest[0] != '#')
        return outcome;
    // The query up to the fragment, then the fragment, where some providers put the answer.
    const size_t hash = rest.find ('#');
    const std::string query = rest.empty() || rest[0] != '?' ? std::string() : rest.substr (1, hash == std::string::npos ? std::string::npos : hash - 1);
    const std::string fragment = hash == std::string::npos ? std::string() : rest.substr (hash + 1);
    bool found = false;
    for (const std::string* part : { &query, &fragment })
    {
        const std::string code = parameter (*part, "code", found);
        if (found && ! code.empty())
        {
            outcome.kind = Outcome::Kind::resolve;
            outcome.value["url"] = loadedUrl;
            outcome.value["code"] = code;
            return outcome;
        }
    }
    for (const std::string* part : { &query, &fragment })
        for (const char* name : { "error", "error_code" })
        {
            parameter (*part, name, found);
            if (found)
            {
                outcome.kind = Outcome::Kind::reject;
                outcome.value["url"] = loadedUrl;
                return outcome;
            }
        }
    return outcome;
}
} // namespace LoginFlow

LoginPromise::LoginPromise (Send sender, int32_t promiseId) : send (std::move (sender)), id (promiseId) {}

bool LoginPromise::settle (const std::string& action, const Json::Value& value)
{
    std::string script;
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (settled)
            return false;
        settled = true;
        script = PageScript::promiseAction (id, action, value);
    }
    send (script);
    return true;
}

void LoginPromise::takeOver (int32_t newId)
{
    std::string script;
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (! settled)
        {
            Json::Value value (Json::objectValue);
            value["errorType"] = "newLogin";
            script = PageScript::promiseAction (id, "reject", value);
        }
        id = newId;
        settled = false;
    }
    if (! script.empty())
        send (script);
}

bool LoginPromise::isSettled()
{
    const std::lock_guard<std::mutex> guard (lock);
    return settled;
}
