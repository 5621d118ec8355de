/*
 * Checks where UserDataFolder puts an application's folder, once under a usable data home and once
 * under one where no folder can be made. Each test points XDG_DATA_HOME into a fresh TempFolder,
 * so the real data home stays untouched. ScopedDataHome is declared after the folder and so
 * restores the variable before the folder goes.
 */
#include "engine/window/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/platform/log.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

// Points XDG_DATA_HOME elsewhere for one test and puts it back afterwards.
class ScopedDataHome {
 public:
  explicit ScopedDataHome(const std::string& value) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = getenv("XDG_DATA_HOME")) previous_ = old;
    setenv("XDG_DATA_HOME", value.c_str(), 1);
  }
  ~ScopedDataHome() {
    if (previous_) {
      setenv("XDG_DATA_HOME", previous_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

 private:
  // Empty means the variable was not set at all, which the destructor restores with unsetenv
  // rather than an empty value.
  std::optional<std::string> previous_;
};

TEST(DataFolder, IsTheAppsFolderInTheXdgDataHomeAndExists) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "in a browser the data folder is the page's storage; tests/web checks that progress survives";
#endif
  TempFolder home;
  ScopedDataHome scoped(home.path().string());

  const std::filesystem::path folder = UserDataFolder("inkfall test");

  EXPECT_EQ(folder, home / "inkfall test");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(UserDataFolder("inkfall test"), folder) << "asking again finds the same folder";
}

TEST(DataFolder, IsEmptyWithOneErrorWhenTheFolderCannotBeMade) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "in a browser the data folder is the page's storage; tests/web checks that progress survives";
#endif
  TempFolder home;
  testing_support::WriteFile(home / "a file", "not a folder");
  // No directory can be created below a regular file, whatever rights the test runs with.
  ScopedDataHome scoped((home / "a file").string());
  LogCapture log;

  EXPECT_TRUE(UserDataFolder("inkfall test").empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.CountContaining("data folder: cannot create the data folder of \"inkfall test\""), 1);
}

}  // namespace
}  // namespace engine
