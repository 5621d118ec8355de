/*
 * Sends the engine's log to a file, appending to it, for as long as the object lives.
 */
#include "app/common/log_file.h"

#include "engine/platform/log.h"

namespace app {

LogFile::LogFile(const std::filesystem::path& file) : out_(std::make_shared<std::ofstream>(file, std::ios::app)) {
  if (!out_->is_open()) return;
  // The sink shares ownership of the stream, so the stream outlives this object if the sink does.
  // Flushing after each line keeps the log complete up to a crash of the game.
  engine::SetLogSink([out = out_](engine::LogLevel level, std::string_view text) {
    *out << '[' << engine::LogLevelName(level) << "] " << text << '\n';
    out->flush();
  });
}

LogFile::~LogFile() {
  // A file that did not open never replaced the sink, so whatever sink was there is left alone.
  if (out_->is_open()) engine::SetLogSink({});
}

}  // namespace app
