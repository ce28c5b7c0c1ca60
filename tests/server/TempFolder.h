/*
 * Gives a test a fresh folder under VORNU_TEST_OUTPUT, or under the system's temporary folder when
 * that is unset, and deletes it when the object goes.
 */
#pragma once
// A folder of its own for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace vornu::test {

class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("VORNU_TEST_OUTPUT");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        std::random_device device;
        path_ = root / ("server-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form reports a failure without throwing, as a destructor must not throw.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would remove the folder under the original.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace vornu::test
