#pragma once
// The Windows code pages of the interface languages (cp1252; cp1250 for Polish), from the
// layer's own tables. Program text stays in bytes; it is decoded only where it is drawn or shown.

#include "platform/types.h"

#include <optional>
#include <string>

namespace plat {

enum class CodePage { Cp1252, Cp1250 };

void SetCodePage(CodePage cp);            // titles, dialog and box texts, typed characters
CodePage CurrentCodePage();
CodePage CodePageOfCharset(int charset);  // 238 -> Cp1250, anything else -> Cp1252
char16_t DecodeByte(unsigned char byte, CodePage cp);
std::u16string Decode(Bytes text, CodePage cp);
// The byte of a character, or nothing when the code page lacks it.
std::optional<unsigned char> Encode(char16_t ch, CodePage cp);
std::string EncodeText(const std::u16string& text, CodePage cp);   // unmappable characters dropped
std::string ToUtf8(Bytes text, CodePage cp);
std::string FromUtf8(std::string_view utf8, CodePage cp);          // unmappable characters dropped
unsigned char AsciiUpper(unsigned char c);                        // a-z only
unsigned char UpperInCodePage(unsigned char c, CodePage cp);      // letters of the code page
unsigned char LowerInCodePage(unsigned char c, CodePage cp);

}  // namespace plat
