#pragma once

#include <cstdint>
#include <string>

/** Digests of whole files. Any thread. */
namespace FileDigest
{
/** The SHA-256 of the file's content in lower-case hexadecimal; empty when it cannot be read. */
std::string sha256Hex (const std::string& path);
/** The file's size in bytes; -1 when it does not exist. */
int64_t sizeOf (const std::string& path);
} // namespace FileDigest
