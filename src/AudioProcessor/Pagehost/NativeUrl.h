#pragma once

#include <optional>
#include <string>
#include <string_view>

/** The scheme and host under which the page reaches the program. */
inline constexpr const char* kNativeUrlPrefix = "http://native/";

/** One native call as the page makes it: "http://native/" + name + "?" + key + "=" + argument. */
struct NativeCall
{
    std::string name;
    std::string argument; // JSON text; empty when the address has none
};

/** The call an address under kNativeUrlPrefix stands for, name and argument percent-decoded
    ('+' is kept: it belongs to the JSON text). Nothing for any other address. */
std::optional<NativeCall> parseNativeUrl (std::string_view url);

/** %XX sequences replaced by their bytes; a '%' not followed by two hex digits stays as it is. */
std::string percentDecode (std::string_view text);

/** The address to load for the page given in the start data: a URL (it has a scheme) as it
    stands, a file path as a file: URL (backslashes read as separators, a relative path taken
    from the current folder). */
std::string pageAddressToUrl (const std::string& address);
