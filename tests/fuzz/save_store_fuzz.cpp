// The save store over a damaged database file: it may move the file aside or fall back to memory, but it never
// crashes, and a value it has written reads back, also after the store is opened again.

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/platform/key_value_store.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzContent& content = fuzz::FuzzContent::Get();
  const std::filesystem::path folder = content.root().parent_path() / (content.root().filename().string() + "-save");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "progress.sqlite";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  bool persistent = false;
  {
    engine::KeyValueStore store = engine::KeyValueStore::Open(file);
    for (const char* key : {"GOLD", "LEVELID", "LASTLEVELID", "NOPASSLEVELID"}) store.GetInt(key, -1);
    store.SetInt("LEVELID", 7);
    if (store.GetInt("LEVELID", 0) != 7) __builtin_trap();
    persistent = store.IsPersistent();
  }
  if (persistent) {
    const engine::KeyValueStore again = engine::KeyValueStore::Open(file);
    if (again.GetInt("LEVELID", 0) != 7) __builtin_trap();
  }
  std::filesystem::remove_all(folder);
  return 0;
}
