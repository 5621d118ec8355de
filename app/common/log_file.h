#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

namespace app {

// Sends the engine log to a file for as long as it lives; false from open() when the file cannot be written.
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& file);
  ~LogFile();
  bool open() const { return out_->is_open(); }

 private:
  std::shared_ptr<std::ofstream> out_;
};

}  // namespace app
