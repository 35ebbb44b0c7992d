/*
 * Converts between raw bytes and Base64 text: the encoder is written out here, while the decoder
 * skips an optional data URI prefix and hands the rest to libb64. Both build their whole result in
 * memory.
 */
#include "ZuntAmpHelper.h"

extern "C"
{
#include <b64/cdecode.h>
}

#include <algorithm>

std::string base64Encode (const void* bytes, size_t length)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = static_cast<const uint8_t*> (bytes);
    std::string out;
    // One group of four characters per started group of three bytes: 4 bytes give (4 + 2) / 3 * 4
    // = 8.
    out.reserve ((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3)
    {
        const size_t left = length - i;
        // Bytes past the end are not read and count as zero bits: the single byte 0x4D gives 'T'
        // and 'Q', then two '=' for the missing bytes.
        const uint32_t group = uint32_t (in[i]) << 16 | (left > 1 ? uint32_t (in[i + 1]) << 8 : 0u) | (left > 2 ? uint32_t (in[i + 2]) : 0u);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> base64Decode (const std::string& text)
{
    size_t start = 0;
    if (text.rfind ("data:", 0) == 0)
        if (const size_t marker = text.find (";base64,"); marker != std::string::npos)
            start = marker + 8;

    std::vector<uint8_t> bytes;
    base64_decodestate state;
    base64_init_decodestate (&state);
    // libb64 counts in int: long texts are decoded a piece at a time (a multiple of 4 characters
    // keeps the pieces independent, but the state carries over anyway).
    constexpr size_t kPiece = size_t (1) << 20;
    std::vector<char> out (kPiece / 4 * 3 + 3);
    for (size_t at = start; at < text.size(); at += kPiece)
    {
        const size_t n = std::min (kPiece, text.size() - at);
        const int written = base64_decode_block (text.data() + at, int (n), out.data(), &state);
        bytes.insert (bytes.end(), out.begin(), out.begin() + written);
    }
    return bytes;
}
