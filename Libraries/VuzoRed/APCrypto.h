#pragma once

#include <string>

// Digests, identifiers and the XOR text helper. The XOR helper hides nothing: never use it
// for secrets.
class APCrypto {
public:
    // MD5 of the text's UTF-8 bytes up to the first zero byte, 32 upper-case hex digits.
    static std::string md5ForString(const std::string& text);
    // MD5 of the file's bytes, 32 lower-case hex digits; "ERROR GETTING FILE MD5" when it
    // cannot be read.
    static std::string md5ForFileAtPath(const std::string& path);
    static std::string stringWithUUID();
    // Each UTF-16 unit of the text XOR the key's unit at the same position modulo the key's
    // length; an empty key gives the text unchanged.
    static std::string stringByPerformingXOR(const std::string& text, const std::string& key);
};
