/*
 * Converts between the core's byte strings and Qt strings as UTF-8 in both directions; paths,
 * joined lines and menu captions are all built on the same two conversions, FromBytes and ToBytes.
 */
#include "ui/text_boundary.h"

#include <QByteArray>
#include <QStringList>

namespace qm_ui {

QString FromBytes(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The path's native bytes are read as UTF-8, so a name in another encoding shows replacement
// characters, and ToPath on the result does not give back the original bytes.
QString FromPath(const std::filesystem::path& path) { return FromBytes(path.native()); }

std::filesystem::path ToPath(const QString& path) { return std::filesystem::path(ToBytes(path)); }

QString FromByteLines(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << FromBytes(line);
    return texts.join(QLatin1Char('\n'));
}

QString LiteralCaption(std::string_view bytes)
{
    // Doubling each "&" makes Qt draw one literal ampersand instead of underlining the next
    // letter: "R&B" becomes "R&&B".
    return FromBytes(bytes).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace qm_ui
