/*
 * Cuts text into pieces and encrypts each one on its own with an RSA public key through OpenSSL.
 * The constructor parses the key, and a null key marks the cipher unusable, which encipher checks
 * on each call.
 */
#include "LogBlockCipher.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>

namespace
{
EVP_PKEY* readRsaKey (const std::string& pem)
{
    // The BIO reads the string's own memory without a copy, so pem must stay alive until BIO_free.
    BIO* memory = BIO_new_mem_buf (pem.data(), int (pem.size()));
    if (memory == nullptr)
        return nullptr;
    EVP_PKEY* parsed = PEM_read_bio_PUBKEY (memory, nullptr, nullptr, nullptr);
    BIO_free (memory);

    // Any other key kind or size would give blocks the file's readers cannot split.
    if (parsed != nullptr && (EVP_PKEY_get_base_id (parsed) != EVP_PKEY_RSA
                              || EVP_PKEY_get_size (parsed) != int (LogBlockCipher::blockBytes)))
    {
        EVP_PKEY_free (parsed);
        return nullptr;
    }
    return parsed;
}

struct ContextRelease
{
    void operator() (EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free (context); }
};
} // namespace

void LogBlockCipher::KeyRelease::operator() (void* evpKey) const
{
    EVP_PKEY_free (static_cast<EVP_PKEY*> (evpKey));
}

LogBlockCipher::LogBlockCipher (const std::string& publicKeyPem) : key (readRsaKey (publicKeyPem)) {}

LogBlockCipher::~LogBlockCipher() = default;

bool LogBlockCipher::isUsableKey (const std::string& publicKeyPem)
{
    return LogBlockCipher (publicKeyPem).isUsable();
}

std::optional<LogBlockCipher::Block> LogBlockCipher::encipher (const std::uint8_t* piece, std::size_t length) const
{
    if (key == nullptr || length > pieceBytes || (piece == nullptr && length > 0))
        return std::nullopt;

    const std::unique_ptr<EVP_PKEY_CTX, ContextRelease> context (
        EVP_PKEY_CTX_new (static_cast<EVP_PKEY*> (key.get()), nullptr));
    if (context == nullptr || EVP_PKEY_encrypt_init (context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding (context.get(), RSA_PKCS1_PADDING) <= 0)
        return std::nullopt;

    // An empty piece may come with a null pointer; this byte gives OpenSSL a valid address while
    // the length stays 0.
    static const std::uint8_t nothing = 0;
    Block block {};
    // Goes in as the room in the block and comes back as the bytes produced.
    std::size_t written = block.size();
    if (EVP_PKEY_encrypt (context.get(), block.data(), &written, length > 0 ? piece : &nothing, length) <= 0
        || written != blockBytes)
        return std::nullopt;
    return block;
}

std::string LogBlockCipher::encipherText (const std::string& text) const
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (text.data());
    std::string blocks;
    // Room for the rounded-up count: 250 bytes give 250 / 117 + 1 = 3 blocks, 384 bytes. An exact
    // multiple reserves one block too many.
    blocks.reserve ((text.size() / pieceBytes + 1) * blockBytes);

    std::size_t start = 0;
    // The body runs once even for empty text, which yields one block. For 250 bytes the pieces are
    // 117, 117 and 16 long.
    do
    {
        const std::size_t length = std::min (pieceBytes, text.size() - start);
        if (const auto block = encipher (bytes + start, length))
            blocks.append (reinterpret_cast<const char*> (block->data()), block->size());
        start += length;
    } while (start < text.size());

    return blocks;
}
