#pragma once
// A fresh folder under the system's temporary one, for a tool's scratch files (a play's store,
// its logs, its figures), removed when it goes.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace tools {

class TempFolder {
public:
    /// Named `stem` and six random characters; the path is empty when it could not be made.
    explicit TempFolder(const char* stem) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty() && !keep) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    bool keep = false;  ///< left in place (a failed play's logs, for a person to read)

private:
    std::filesystem::path path_;
};

}  // namespace tools
