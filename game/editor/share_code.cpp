/*
 * Turns level text into a short code to paste, and back. Encoding deflates the text, spells the
 * bytes in a 64-character alphabet and puts the version letter in front; decoding undoes these
 * steps in reverse, with a limit on the code's length before any work and one on the inflated
 * size. No state is kept between calls, and a refused code returns a message in place of the text.
 */
#include "game/editor/share_code.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <stb_image.h>

#include "game/editor/made_level.h"

// stb_image_write's zlib compressor is exported by the library but declared only inside its implementation.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace game {
namespace {

// A character's place here is its value, and Sextet must agree with it: 'a' stands at 26 and reads
// back as 26.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kCompression = 9;

// Gives -1 for any other character, including '=', '+' and '/' of ordinary base64.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Three bytes become four characters; a last single byte becomes two and a last pair three, with
// no padding. The single byte 77 splits into 19 and 16, giving "TQ".
std::string Base64Url(const unsigned char* bytes, std::size_t size) {
  std::string out;
  // Exactly the final length: 1, 2 and 3 bytes give 2, 3 and 4.
  out.reserve((size * 4 + 2) / 3);
  for (std::size_t i = 0; i < size; i += 3) {
    const unsigned value = (unsigned{bytes[i]} << 16) | (i + 1 < size ? unsigned{bytes[i + 1]} << 8 : 0u) |
                           (i + 2 < size ? unsigned{bytes[i + 2]} : 0u);
    out += kAlphabet[(value >> 18) & 63];
    out += kAlphabet[(value >> 12) & 63];
    if (i + 1 < size) out += kAlphabet[(value >> 6) & 63];
    if (i + 2 < size) out += kAlphabet[value & 63];
  }
  return out;
}

// The stb functions hand out malloc memory by default, which must go back through free rather than
// delete.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

}  // namespace

std::string EncodeShareCode(const std::string& levelText) {
  int size = 0;
  std::unique_ptr<unsigned char, FreeDeleter> deflated(
      stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(levelText.data())),
                         static_cast<int>(levelText.size()), &size, kCompression));
  // An empty string is the sign of failure; a real code has at least its version letter.
  if (!deflated) return {};
  return kShareCodeVersion + Base64Url(deflated.get(), static_cast<std::size_t>(size));
}

std::string ShareCodeOf(const MadeLevel& level) { return EncodeShareCode(WriteMadeLevel(level, true)); }

DecodedShareCode DecodeShareCode(const std::string& code) {
  std::string text;
  for (char c : code)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') text += c;
  if (text.empty()) return {std::nullopt, "the code is empty"};
  if (text.size() > kMaxShareCodeLength)
    return {std::nullopt, "the code is " + std::to_string(text.size()) + " characters long, more than a level's " +
                              std::to_string(kMaxShareCodeLength)};
  if (text.front() != kShareCodeVersion)
    return {std::nullopt, std::string("the code does not begin with '") + kShareCodeVersion + "': not a level code"};
  std::vector<unsigned char> bytes;
  unsigned value = 0;
  int bits = 0;
  // Starts after the version letter. The position in the message counts from 1 in the text without
  // its white space, so it can differ from the place in what was pasted.
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int sextet = Sextet(text[i]);
    if (sextet < 0)
      return {std::nullopt, "the code holds '" + std::string(1, text[i]) + "' at character " + std::to_string(i + 1) +
                                ", which no level code has"};
    // Old high bits fall off the unsigned value harmlessly, since only the lowest bits are still
    // to be read. For "TQ", 19 and 16 make 1232 with 12 bits; shifting out the 4 spare ones gives
    // back 77. Spare bits left at the end are dropped.
    value = (value << 6) | static_cast<unsigned>(sextet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<unsigned char>((value >> bits) & 0xFF));
    }
  }
  // The first kMaxSharedLevelBytes + 1 bytes are enough to tell a level that is too large.
  std::vector<char> out(kMaxSharedLevelBytes + 1);
  const int size = stbi_zlib_decode_buffer(out.data(), static_cast<int>(out.size()),
                                           reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
  if (size < 0) {
    // Either damaged or larger than the buffer; only a whole inflate tells which (bounded by the code's length).
    int whole = 0;
    std::unique_ptr<char, FreeDeleter> inflated(
        stbi_zlib_decode_malloc(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), &whole));
    if (inflated && static_cast<std::size_t>(whole) > kMaxSharedLevelBytes)
      return {std::nullopt, "the code's level is " + std::to_string(whole) + " bytes, more than the " +
                                std::to_string(kMaxSharedLevelBytes) + " a shared level may have"};
    return {std::nullopt, "the code is damaged (cut short or mistyped)"};
  }
  // A level of exactly one byte too many, 32769, fills the buffer without an error, so it has to
  // be caught here.
  if (static_cast<std::size_t>(size) > kMaxSharedLevelBytes)
    return {std::nullopt, "the code's level is more than the " + std::to_string(kMaxSharedLevelBytes) +
                              " bytes a shared level may have"};
  return {std::string(out.data(), static_cast<std::size_t>(size)), {}};
}

}  // namespace game
