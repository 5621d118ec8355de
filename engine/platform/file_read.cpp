/*
 * Reads a whole regular file into a string, up to a size limit. Each failure returns nullopt with
 * its reason in `error`, which is left untouched on success.
 */
#include "engine/platform/file_read.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace engine {

std::optional<std::string> ReadInputFile(const std::filesystem::path& file, std::string& error, std::size_t maxBytes) {
  std::error_code code;
  const auto status = std::filesystem::status(file, code);
  if (code || !std::filesystem::exists(status)) {
    error = "the file does not exist";
    return std::nullopt;
  }
  // Settled before opening, because fopen on a pipe without a writer would block.
  if (!std::filesystem::is_regular_file(status)) {
    error = std::filesystem::is_directory(status) ? "a folder stands where the file should be" : "not a regular file";
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code) {
    error = "the file cannot be read: " + code.message();
    return std::nullopt;
  }
  if (size > maxBytes) {
    error =
        "the file is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " that are read";
    return std::nullopt;
  }
  // Closes the file on every return below; a null pointer is not passed to fclose.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) {
    error = "the file cannot be opened";
    return std::nullopt;
  }
  // Read up to one byte past the limit: the file may have grown since it was measured.
  std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const std::size_t n = std::fread(bytes.data() + got, 1, bytes.size() - got, in.get());
    // Zero means the end or an error; ferror tells them apart afterwards.
    if (n == 0) break;
    got += n;
  }
  if (std::ferror(in.get())) {
    error = "the file cannot be read";
    return std::nullopt;
  }
  // With size and limit both 100 the buffer holds 101 bytes; a file that has grown fills it and is
  // refused.
  if (got > maxBytes) {
    error = "the file is more than the " + std::to_string(maxBytes) + " bytes that are read";
    return std::nullopt;
  }
  // Drops the spare byte, and more if the file shrank meanwhile.
  bytes.resize(got);
  return bytes;
}

}  // namespace engine
