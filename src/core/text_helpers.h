// Searching one text in another, dropping blanks and checking that a text has the form of a
// number before it is converted. Texts are CP932 bytes; positions count bytes from 1 and a
// position or count of 0 means none. Matches are byte-wise and may start on the second byte of a
// double-byte character.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// The text with the letters A to Z lowered; every other byte stays, and so do both bytes of a
// double-byte character (its second byte may lie in A..Z).
std::string lower_ascii(std::string s);

// True when bufs occurs in buf, ignoring the case of A to Z (an empty bufs always occurs).
bool bufcheck_buf(const std::string& buf, const std::string& bufs);
// Non-overlapping occurrences of bufs in buf counted from the left; case matters.
std::int32_t bufcheck_bufi(const std::string& buf, const std::string& bufs);
// Position of the first byte of the last occurrence of bufs in buf, 0 for none; case matters.
std::int32_t bufcheck_bufjs(const std::string& buf, const std::string& bufs);
// Position of the last byte of the last occurrence of bufs in buf, 0 for none; case matters.
std::int32_t bufcheck_bufje(const std::string& buf, const std::string& bufs);
// buf without its single-byte blanks (full-width blanks stay).
std::string buf_short(const std::string& buf);

// Number-text checks; none trims, lowers or converts.
bool Intcheck_s(const std::string& Buf);       // digits only; the empty text passes
bool Intcheck_s1(const std::string& Buf);      // digits only; the empty text fails
bool Intcheck_0_9(const std::string& Buf);     // the same answers as Intcheck_s1
bool Intcheck_1_9(const std::string& Buf);     // digits 1 to 9 only; the empty text fails
bool Intcheck_0_9_M(const std::string& Buf);   // digits and "-" anywhere; the empty text passes
bool Intcheck_0_9_PB(const std::string& Buf);  // blanks at the ends or in pairs, one leading sign, digits
bool Intcheck1_0_9(const std::string& Buf);    // exactly one digit
bool Intcheck1_0_9_P(const std::string& Buf);  // exactly one digit or "."
bool Intcheck1_0_9_PM(const std::string& Buf); // exactly one digit, "." or "-"

}  // namespace core
