// TempDir: a fresh folder for one test or benchmark, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testkit {

// Makes its folder under the system's temporary directory on construction and deletes it on
// destruction; copying is barred so that two objects never remove the same folder.
class TempDir {
  public:
    explicit TempDir(std::string_view tag = "bh-test") {
        std::string t =
            (std::filesystem::temp_directory_path() / (std::string(tag) + "-XXXXXX")).string();
        // mkdtemp writes the chosen name over the X's in t.
        if (!::mkdtemp(t.data())) throw std::runtime_error("cannot make a folder like " + t);
        dir_ = t;
    }
    ~TempDir() {
        // With an error code, remove_all reports filesystem errors without throwing from the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path file(std::string_view name) const { return dir_ / name; }

  private:
    std::filesystem::path dir_;
};

}  // namespace testkit
