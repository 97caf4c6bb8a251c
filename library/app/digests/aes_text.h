#pragma once

#include <string>
#include <vector>

// AES-128-CBC with a zero vector, over a key cut or padded to 16 bytes. The cipher text is carried in the
// URL encoding below, without its trailing zero bytes; a deciphered text ends at its first zero byte.
std::string QZAesEncrypt(const std::string& text, const std::string& key, bool encrypt);

// False for letters, digits, the space and ".", "_", "-" and "*".
bool NeedEncode(int character);
// The space becomes "+".
std::string Encode(const std::vector<unsigned char>& bytes);
// The escape of a byte that needs none stays as it is.
std::vector<unsigned char> Decode(const std::string& text);
