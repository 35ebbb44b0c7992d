#include "FileDigest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace FileDigest
{
std::string sha256Hex (const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*) (std::FILE*)> file (std::fopen (path.c_str(), "rb"), std::fclose);
    const std::unique_ptr<EVP_MD_CTX, void (*) (EVP_MD_CTX*)> context (EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (file == nullptr || context == nullptr || EVP_DigestInit_ex (context.get(), EVP_sha256(), nullptr) != 1)
        return {};
    unsigned char buffer[65536];
    for (size_t read; (read = std::fread (buffer, 1, sizeof (buffer), file.get())) > 0;)
        EVP_DigestUpdate (context.get(), buffer, read);
    if (std::ferror (file.get()))
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex (context.get(), digest, &length);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

int64_t sizeOf (const std::string& path)
{
    struct stat info {};
    return ::stat (path.c_str(), &info) == 0 ? int64_t (info.st_size) : -1;
}
} // namespace FileDigest
