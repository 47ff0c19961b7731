#pragma once
// Where text crosses between the core and Qt, and the only place. The core
// keeps text as bytes; on this platform text and file names are UTF-8, so
// bytes become Qt strings as UTF-8 and Qt strings become UTF-8 bytes. Bytes
// that are not valid UTF-8 (a file named in another encoding) are shown with
// the replacement character; whatever must find such a file again keeps its
// bytes and never goes through a Qt string.

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm_ui {

QString FromBytes(std::string_view bytes);
std::string ToBytes(const QString& text);
// The lines, one below the other.
QString FromByteLines(const std::vector<std::string>& lines);

QString FromPath(const std::filesystem::path& path);
std::filesystem::path ToPath(const QString& path);

// A menu caption that shows the text literally: an "&" is no accelerator.
QString LiteralCaption(std::string_view bytes);

} // namespace qm_ui
