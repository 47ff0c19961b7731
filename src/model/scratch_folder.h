#pragma once
// A private folder under the system's temporary folder, removed with
// everything in it when the object goes. The command line keeps a run's save
// folder in one, the tests their files. Path() is empty when no folder could
// be made; the caller decides what that means for it.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace qm {

class ScratchFolder {
public:
    // The folder's name is the prefix and six random characters.
    explicit ScratchFolder(std::string_view prefix)
    {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "-XXXXXX")).string();
        if (!error && ::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace qm
