#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/** Enciphers log text for the log file: one RSA public-key encryption with PKCS#1 v1.5 padding
    per piece of at most 117 bytes, giving one 128-byte block. Only a 1024-bit RSA key is taken,
    as the file is a plain run of 128-byte blocks that a reader splits by counting.

    The key is parsed once, when the cipher is made. Threads: any; one cipher may serve several
    threads at once (each encryption has its own OpenSSL context; the key is only read). */
class LogBlockCipher
{
public:
    static constexpr std::size_t blockBytes = 128;
    /** The block size less the 11 bytes the padding needs. */
    static constexpr std::size_t pieceBytes = blockBytes - 11;

    using Block = std::array<std::uint8_t, blockBytes>;

    /** The key as one PEM SubjectPublicKeyInfo text. */
    explicit LogBlockCipher (const std::string& publicKeyPem);
    ~LogBlockCipher();

    LogBlockCipher (const LogBlockCipher&) = delete;
    LogBlockCipher& operator= (const LogBlockCipher&) = delete;

    /** Whether the text held a 1024-bit RSA public key; an unusable cipher enciphers nothing. */
    bool isUsable() const { return key != nullptr; }

    /** One piece (at most pieceBytes) enciphered; nothing when the piece is too long, the key is
        unusable or the encryption does not give exactly one block. Padding is random, so equal
        pieces give different blocks. */
    std::optional<Block> encipher (const std::uint8_t* piece, std::size_t length) const;

    /** The blocks of a whole text, joined in order: the text cut into pieces of pieceBytes, the
        last one shorter, an empty text one empty piece. A piece that fails leaves its block out. */
    std::string encipherText (const std::string& text) const;

    /** Whether the PEM text holds a public key this cipher takes. */
    static bool isUsableKey (const std::string& publicKeyPem);

private:
    struct KeyRelease
    {
        void operator() (void* evpKey) const;
    };
    std::unique_ptr<void, KeyRelease> key; // EVP_PKEY, kept out of the header
};
