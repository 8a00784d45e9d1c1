#pragma once

// The key codes the key handlers receive: KeyDown's are the original platform's virtual key
// codes, KeyPress's the character's code point; and the bits of KeyDown's shift state.
namespace os::keys {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShiftKey = 16;
inline constexpr int kControlKey = 17;
inline constexpr int kAltKey = 18;
inline constexpr int kEscape = 27;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kF1 = 112;  // F2 to F24 follow

// A KeyPress code: the double quote character.
inline constexpr int kDoubleQuote = '"';

// The bits of the shift state.
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;

}  // namespace os::keys
