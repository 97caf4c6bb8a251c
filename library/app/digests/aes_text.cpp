#include "app/digests/aes_text.h"

#include "engine-patches/string_utils_ex.h"
#include "framework/util/aes.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

using Bytes = std::vector<unsigned char>;
constexpr std::size_t kBlockSize = 16;

Bytes transform(Bytes bytes, const std::string& keyText, bool encrypt) {
    unsigned char key[kBlockSize] = {};
    std::string_view(keyText.c_str()).copy(reinterpret_cast<char*>(key), sizeof key);
    AES_KEY schedule;
    (encrypt ? aes_set_encrypt_key : aes_set_decrypt_key)(key, 8 * sizeof key, &schedule);

    bytes.resize((bytes.size() + kBlockSize - 1) / kBlockSize * kBlockSize);
    unsigned char chain[kBlockSize] = {};
    aes_cbc_encrypt(bytes.data(), bytes.data(), bytes.size(), &schedule, chain, encrypt);
    return bytes;
}

// The byte that the text starts with an escape for.
std::optional<unsigned char> escapeAtFront(std::string_view text) {
    unsigned char byte = 0;
    const bool isEscape = text.size() >= 3 && text[0] == '%' &&
                          std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
    return isEscape && NeedEncode(byte) ? std::optional(byte) : std::nullopt;
}

} // namespace

std::string QZAesEncrypt(const std::string& text, const std::string& key, bool encrypt) {
    if (text.empty()) {
        return {};
    }
    if (!encrypt) {
        const Bytes plain = transform(Decode(text), key, false);
        return {plain.begin(), std::ranges::find(plain, 0)};
    }
    Bytes cipher = transform({text.begin(), text.end()}, key, true);
    while (!cipher.empty() && cipher.back() == 0) {
        cipher.pop_back();
    }
    return Encode(cipher);
}

bool NeedEncode(int character) {
    const auto isIn = [character](char first, char last) { return character >= first && character <= last; };
    return !isIn('A', 'Z') && !isIn('a', 'z') && !isIn('0', '9') &&
           std::ranges::count(std::string_view("._-* "), character) == 0;
}

std::string Encode(const Bytes& bytes) {
    std::string text;
    for (const unsigned char byte : bytes) {
        if (NeedEncode(byte)) {
            StringUtilsEx::appendEscaped(text, byte);
        } else {
            text += static_cast<char>(byte == ' ' ? '+' : byte);
        }
    }
    return text;
}

Bytes Decode(const std::string& text) {
    Bytes bytes;
    for (std::string_view rest = text; !rest.empty();) {
        const auto escaped = escapeAtFront(rest);
        bytes.push_back(escaped.value_or(rest[0] == '+' ? ' ' : rest[0]));
        rest.remove_prefix(escaped ? 3 : 1);
    }
    return bytes;
}
