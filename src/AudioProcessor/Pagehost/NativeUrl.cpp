#include "NativeUrl.h"

#include <cctype>
#include <filesystem>

namespace
{
int hexValue (char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool hasScheme (const std::string& address)
{
    // At least two letters, so that a drive letter ("C:\...") still counts as a path.
    const auto colon = address.find (':');
    if (colon == std::string::npos || colon < 2 || ! std::isalpha (static_cast<unsigned char> (address[0])))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
    {
        const auto c = static_cast<unsigned char> (address[i]);
        if (! std::isalnum (c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

std::string percentEncodePath (const std::string& path)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path)
    {
        const auto byte = static_cast<unsigned char> (c);
        if (std::isalnum (byte) || std::string_view ("/-._~!$&'()*+,;=:@").find (c) != std::string_view::npos)
        {
            encoded += c;
        }
        else
        {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0f];
        }
    }
    return encoded;
}
} // namespace

std::string percentDecode (std::string_view text)
{
    std::string decoded;
    decoded.reserve (text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && hexValue (text[i + 1]) >= 0 && hexValue (text[i + 2]) >= 0)
        {
            decoded += char (hexValue (text[i + 1]) * 16 + hexValue (text[i + 2]));
            i += 2;
        }
        else
        {
            decoded += text[i];
        }
    }
    return decoded;
}

std::optional<NativeCall> parseNativeUrl (std::string_view url)
{
    const std::string_view prefix (kNativeUrlPrefix);
    if (url.substr (0, prefix.size()) != prefix)
        return std::nullopt;

    std::string_view rest = url.substr (prefix.size());
    rest = rest.substr (0, rest.find ('#'));

    const auto query = rest.find ('?');
    NativeCall call;
    call.name = percentDecode (rest.substr (0, query));
    if (query != std::string_view::npos)
    {
        const auto equals = rest.find ('=', query);
        if (equals != std::string_view::npos)
            call.argument = percentDecode (rest.substr (equals + 1));
    }
    return call;
}

std::string pageAddressToUrl (const std::string& address)
{
    if (hasScheme (address))
        return address;

    std::string path = address;
    for (char& c : path)
        if (c == '\\')
            c = '/';

    std::error_code error;
    const auto absolute = std::filesystem::absolute (path, error);
    if (! error)
        path = absolute.lexically_normal().string();
    return "file://" + percentEncodePath (path);
}
