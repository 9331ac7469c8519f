#pragma once
// Texts between UTF-8 (the game) and Java strings (UTF-16). Invalid UTF-8 becomes U+FFFD, so a
// stray byte never reaches the VM as malformed modified UTF-8; unpaired surrogates coming back
// also become U+FFFD.
#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// A new local reference; nullptr only when the VM is out of memory.
jstring NewJavaString(JNIEnv* env, std::string_view text);
// "" for a null reference.
std::string FromJavaString(JNIEnv* env, jstring text);

}  // namespace engine
