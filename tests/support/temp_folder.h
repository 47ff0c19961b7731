#pragma once
// A temporary folder for one test, removed with everything in it when the
// test ends. A folder that cannot be made stops the test with an exception
// rather than handing it an empty path to write beside.

#include "model/scratch_folder.h"

#include <filesystem>
#include <stdexcept>

namespace qm::testing {

class TempFolder {
public:
    TempFolder()
    {
        if (folder_.Path().empty())
            throw std::runtime_error("cannot make a temporary folder");
    }

    const std::filesystem::path& path() const { return folder_.Path(); }

private:
    ScratchFolder folder_{"qm-test"};
};

} // namespace qm::testing
