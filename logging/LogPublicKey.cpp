/*
 * Picks the public key for the log: the file named in the setting, then the one in the install
 * folder, then the built-in text.
 */
#include "LogPublicKey.h"

#include "LogBlockCipher.h"
#include "ShippedLogKey.h" // generated from the shipped key file by the build

#include <fstream>
#include <sstream>

namespace
{
std::string usableKeyIn (const std::string& path)
{
    if (path.empty())
        return {};
    std::ifstream file (path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A file that cannot be opened and one whose text is no usable key both give an empty string,
    // so choose moves on to the next source.
    return file && LogBlockCipher::isUsableKey (text.str()) ? text.str() : std::string();
}
} // namespace

namespace LogPublicKey
{
const std::string& shippedKeyText()
{
    static const std::string text (kShippedLogKeyPem);
    return text;
}

std::string choose (const std::string& settingKeyFile, const std::string& installFolder)
{
    if (auto fromSetting = usableKeyIn (settingKeyFile); ! fromSetting.empty())
        return fromSetting;
    if (! installFolder.empty())
        if (auto installed = usableKeyIn (installFolder + "/" + kInstalledKeyFile); ! installed.empty())
            return installed;
    return shippedKeyText();
}
} // namespace LogPublicKey
