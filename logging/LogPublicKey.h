#pragma once

#include <string>

/** The public key the log is enciphered with. The product's own key ships as a PEM file,
    "keys/log_public.pem" in the install folder, and is compiled in as well; a setting may name
    another PEM file, so a different key pair can be used without a new build. Whoever holds the
    matching private key reads the log; no private key is part of the product.

    Threads: any. */
namespace LogPublicKey
{
/** The shipped key file's place below the install folder. */
inline constexpr const char* kInstalledKeyFile = "keys/log_public.pem";

/** The PEM text of the shipped key, as the build found it in the source tree. */
const std::string& shippedKeyText();

/** The first usable key (a 1024-bit RSA public key in PEM) of: the file the setting names (when
    not empty), the installed key file below installFolder (when not empty), the compiled-in
    shipped key. */
std::string choose (const std::string& settingKeyFile, const std::string& installFolder);
} // namespace LogPublicKey
