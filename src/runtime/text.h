#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Text as the program keeps it: UTF-8 in std::string. Files written by the Windows original
// hold Windows-1252 bytes; DecodeFileText turns either into UTF-8.
namespace runtime::text {

// UTF-8 text for the bytes of a text file: valid UTF-8 stays as it is, every byte that is not
// part of a valid UTF-8 sequence is read as Windows-1252.
std::string DecodeFileText(std::string_view bytes);
// The same, taking the bytes over: text that is valid UTF-8 already is given back as it is,
// without a copy.
std::string DecodeOwnedFileText(std::string&& bytes);

// Decodes the code point at `pos` and advances `pos`; invalid bytes decode as Windows-1252.
char32_t NextChar(std::string_view s, std::size_t& pos);
void AppendChar(std::string& out, char32_t c);

// Case mapping of the characters of Windows-1252 (ASCII, Latin-1 and the few letters beyond).
char32_t LowerChar(char32_t c);
char32_t UpperChar(char32_t c);
std::string Lower(std::string_view s);
std::string Upper(std::string_view s);
bool EqualNoCase(std::string_view a, std::string_view b);

// Byte position of the first occurrence of `needle` in `hay` ignoring case, or npos.
std::size_t FindNoCase(std::string_view hay, std::string_view needle);

// Number of characters (code points).
std::size_t CharCount(std::string_view s);
// The first `count` characters of s.
std::string_view LeftChars(std::string_view s, std::size_t count);

// Matches a name against a pattern with * and ? without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The position of the first CR or LF at or after `from`; npos when there is none.
std::size_t FindLineEnd(std::string_view s, std::size_t from);

// Blanks (spaces and tabs) removed from both ends.
std::string_view Trim(std::string_view s);
// Spaces removed from both ends; tabs stay.
std::string_view TrimSpaces(std::string_view s);

// The text as it may be shown on a terminal: every control character but the line feed (C0,
// DEL and C1, such as ESC, which would make a terminal retitle or clear itself) and every byte
// that is not valid UTF-8 written as \xNN, the code in hexadecimal (\u0085 for a C1 character).
std::string EscapeControls(std::string_view text);

// The parts that are not empty, in order, with `separator` between them.
std::string JoinNonEmpty(std::initializer_list<std::string_view> parts, std::string_view separator);
std::string JoinNonEmpty(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace runtime::text
