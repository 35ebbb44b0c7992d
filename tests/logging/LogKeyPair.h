#pragma once

// A key pair made for one test, so the tests can read back what the log enciphered.

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace logtest
{
class KeyPair
{
public:
    explicit KeyPair (unsigned bits = 1024) : key (EVP_RSA_gen (bits), EVP_PKEY_free)
    {
        if (key == nullptr)
            throw std::runtime_error ("cannot make an RSA key");
    }

    /** The public half as PEM SubjectPublicKeyInfo. */
    std::string publicPem() const
    {
        std::unique_ptr<BIO, decltype (&BIO_free)> memory (BIO_new (BIO_s_mem()), BIO_free);
        PEM_write_bio_PUBKEY (memory.get(), key.get());
        char* data = nullptr;
        const long length = BIO_get_mem_data (memory.get(), &data);
        return std::string (data, std::size_t (length));
    }

    /** One 128-byte block deciphered (PKCS#1 v1.5); false when it does not decipher. */
    bool decipherBlock (const unsigned char* block, std::string& plain) const
    {
        std::unique_ptr<EVP_PKEY_CTX, decltype (&EVP_PKEY_CTX_free)> context (EVP_PKEY_CTX_new (key.get(), nullptr),
                                                                               EVP_PKEY_CTX_free);
        unsigned char out[128];
        std::size_t length = sizeof (out);
        if (EVP_PKEY_decrypt_init (context.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding (context.get(), RSA_PKCS1_PADDING) <= 0
            || EVP_PKEY_decrypt (context.get(), out, &length, block, 128) <= 0)
            return false;
        plain.assign (reinterpret_cast<const char*> (out), length);
        return true;
    }

    /** Every whole block of the bytes deciphered and joined; the count of blocks that failed in bad. */
    std::string decipher (const std::string& bytes, int* bad = nullptr) const
    {
        std::string text, piece;
        int failed = 0;
        for (std::size_t at = 0; at + 128 <= bytes.size(); at += 128)
        {
            if (decipherBlock (reinterpret_cast<const unsigned char*> (bytes.data() + at), piece))
                text += piece;
            else
                ++failed;
        }
        if (bad != nullptr)
            *bad = failed;
        return text;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype (&EVP_PKEY_free)> key;
};
} // namespace logtest
