// The correspondence-file reader: any bytes as a group's .correspondence file,
// appended to lines already present as a group load would see them.
//
// Properties checked besides "no crash": the entries already present stay; a
// read without failure appends one entry per non-blank line; whatever was
// read writes and reads back to the same entries.

#include "fuzz_support.h"

#include "library/line_files.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using qm::fuzz::Require;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);

    const qm::TPairs present{{3, 5}, {-1, -1}};
    qm::TPairs corrCols = present;
    const std::optional<std::string> failure = qm::ReadCorrespondenceText(text, corrCols);

    Require(corrCols.size() >= present.size() && std::equal(present.begin(), present.end(), corrCols.begin()),
            "the entries present before the read stay first");
    if (!failure) {
        size_t lines = 0;
        for (const std::string& line : qm::SplitLines(text, /*stopAtNul=*/true))
            if (!qm::Trim(line).empty())
                ++lines;
        Require(corrCols.size() == present.size() + lines, "every non-blank line gives one entry");
    } else {
        Require(failure->find("is not a valid integer value") != std::string::npos,
                "a bad line is reported with the integer message");
    }

    qm::TPairs reread;
    Require(!qm::ReadCorrespondenceText(qm::CorrespondenceFileText(corrCols), reread),
            "a written correspondence file reads without failure");
    Require(reread == corrCols, "a written correspondence file reads back to the same entries");
    return 0;
}
