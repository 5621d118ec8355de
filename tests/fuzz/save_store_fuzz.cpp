// The save store over a damaged database file: it may move the file aside or fall back to memory, but it never
// crashes, and every value it has written reads back, also after the store is opened again; the same bytes put in
// place of its file while it runs do not lose the next write either.

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "engine/platform/key_value_store.h"
#include "tests/fuzz/fuzz_content.h"

namespace {

constexpr std::pair<const char*, int> kWritten[] = {
    {"GOLD", 1285}, {"LEVELID", 7}, {"LASTLEVELID", 6}, {"NOPASSLEVELID", -1}, {"STARS_3", 2}};

void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ExpectWritten(const engine::KeyValueStore& store) {
  for (const auto& [key, value] : kWritten)
    if (store.GetInt(key, value + 1) != value) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzContent& content = fuzz::FuzzContent::Get();
  // One folder a process: parallel fuzzing jobs share the content's parent folder.
  const std::filesystem::path folder =
      content.root().parent_path() / (content.root().filename().string() + "-save-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "progress.sqlite";
  WriteFile(file, data, size);
  bool persistent = false;
  {
    engine::KeyValueStore store = engine::KeyValueStore::Open(file);
    for (const char* key : {"GOLD", "LEVELID", "LASTLEVELID", "NOPASSLEVELID"}) store.GetInt(key, -1);
    store.SetInt(kWritten[0].first, kWritten[0].second);
    {
      const engine::KeyValueStore::Batch batch(store);
      for (const auto& [key, value] : kWritten) store.SetInt(key, value);
    }
    ExpectWritten(store);
    persistent = store.IsPersistent();
  }
  if (!persistent) {
    std::filesystem::remove_all(folder);
    return 0;
  }
  {
    engine::KeyValueStore store = engine::KeyValueStore::Open(file);
    ExpectWritten(store);
    // The same bytes put in place of the file while the store holds it: a write after that must land (the file's
    // own values may win over the store's when the bytes are a sound store).
    WriteFile(file, data, size);
    store.SetInt("LEVELID", 8);
    if (store.GetInt("LEVELID", 0) != 8) __builtin_trap();
    persistent = store.IsPersistent();
  }
  if (persistent && engine::KeyValueStore::Open(file).GetInt("LEVELID", 0) != 8) __builtin_trap();
  std::filesystem::remove_all(folder);
  return 0;
}
