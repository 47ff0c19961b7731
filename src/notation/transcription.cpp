#include "notation/transcription.h"

#include <vector>

namespace qm {

namespace {

constexpr const char* kPrimaryStress = "\xCB\x88";   // ˈ
constexpr const char* kSecondaryStress = "\xCB\x8C"; // ˌ
constexpr const char* kTieBar = "\xCD\xA1";          // U+0361
constexpr const char* kUnparsedOpen = "\xE2\x9F\xA8";  // ⟨
constexpr const char* kUnparsedClose = "\xE2\x9F\xA9"; // ⟩

// The code points of UTF-8 text, each with its bytes.
std::vector<std::pair<char32_t, std::string>> CodePoints(std::string_view text)
{
    std::vector<std::pair<char32_t, std::string>> points;
    for (size_t k = 0; k < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[k]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t b = 1; b < length && k + b < text.size(); ++b)
            point = (point << 6) | (static_cast<unsigned char>(text[k + b]) & 0x3F);
        points.emplace_back(point, std::string(text.substr(k, length)));
        k += length;
    }
    return points;
}

// Diacritics and modifier letters attach to a letter; they never make a second letter.
bool IsLetter(char32_t point)
{
    const bool combining = point >= 0x0300 && point <= 0x036F;
    const bool modifier = point >= 0x02B0 && point <= 0x02FF;
    return !combining && !modifier && point > 0x20;
}

bool IsNotation(char c)
{
    return std::string_view(" +,;.(){}'").find(c) != std::string_view::npos;
}

// The n-th opening pairs with the n-th closing of its level, wherever it stands.
std::vector<std::pair<size_t, size_t>> PairedSpans(std::string_view form, char open, char close)
{
    std::vector<size_t> opens, closes;
    for (size_t k = 0; k < form.size(); ++k) {
        if (form[k] == open)
            opens.push_back(k);
        else if (form[k] == close)
            closes.push_back(k);
    }
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t n = 0; n < opens.size() && n < closes.size(); ++n)
        spans.emplace_back(opens[n], closes[n]);
    return spans;
}

bool IsHeadSyllableAt(std::string_view form, size_t k, char mark)
{
    return form[k] == '.' && k + 1 < form.size() && form[k + 1] == mark;
}

// The stress mark of the syllable opened at k: ˈ for a syllable marked "'",
// which makes its foot the head foot; ˌ for one marked ",", unless it is the
// head syllable of a head foot that has no syllable marked "'".
std::string StressMark(std::string_view form, size_t k, const std::vector<std::pair<size_t, size_t>>& feet)
{
    if (IsHeadSyllableAt(form, k, '\''))
        return kPrimaryStress;
    if (!IsHeadSyllableAt(form, k, ','))
        return "";
    for (const auto& [open, close] : feet) {
        if (k <= open || k >= close)
            continue;
        const std::string_view span = form.substr(open, close - open);
        const bool headFoot = span.find('\'') != std::string_view::npos;
        return headFoot && span.find(".'") == std::string_view::npos ? kPrimaryStress : kSecondaryStress;
    }
    return kSecondaryStress;
}

// The transcription is put together from these, so that a syllable boundary
// can stand before the feet that open with its syllable: ").(ka".
struct Piece {
    enum Kind { FootOpen, FootClose, Syllable, Segment } kind;
    std::string text; // the stress mark of a syllable, the glyphs of a segment
    bool unparsed = false;
};

std::vector<Piece> Pieces(std::string_view form, const IpaSymbols* symbols)
{
    const auto feet = PairedSpans(form, '(', ')');
    const bool hasSyllables = form.find('.') != std::string_view::npos;
    std::vector<Piece> pieces;
    int openSyllables = 0;
    for (size_t k = 0; k < form.size(); ++k) {
        const char c = form[k];
        if (c == '(')
            pieces.push_back({Piece::FootOpen, "(", false});
        else if (c == ')')
            pieces.push_back({Piece::FootClose, ")", false});
        else if (c == '.') {
            ++openSyllables;
            pieces.push_back({Piece::Syllable, StressMark(form, k, feet), false});
        } else if (c == ';')
            openSyllables = openSyllables > 0 ? openSyllables - 1 : 0;
        else if (!IsNotation(c))
            pieces.push_back({Piece::Segment, TranscribedSymbol(c, symbols), hasSyllables && openSyllables == 0});
    }
    return pieces;
}

} // namespace

std::string TranscribedSymbol(char symbol, const IpaSymbols* symbols)
{
    const std::string glyphs = symbols ? symbols->Glyphs(symbol) : std::string(1, symbol);
    const auto points = CodePoints(glyphs);
    if (points.size() == 2 && IsLetter(points[0].first) && IsLetter(points[1].first))
        return points[0].second + kTieBar + points[1].second;
    return glyphs;
}

std::string Transcription(std::string_view form, const IpaSymbols* symbols)
{
    std::string text;
    bool syllableBefore = false;     // a syllable since the start or the last unparsed segment
    bool inUnparsed = false;
    size_t footOpens = std::string::npos; // where the feet opened just before started
    for (const Piece& piece : Pieces(form, symbols)) {
        const bool unparsed = piece.kind == Piece::Segment && piece.unparsed;
        if (inUnparsed != unparsed)
            text += unparsed ? kUnparsedOpen : kUnparsedClose;
        inUnparsed = unparsed;
        if (unparsed)
            syllableBefore = false;
        if (piece.kind == Piece::FootOpen && footOpens == std::string::npos)
            footOpens = text.size();
        if (piece.kind == Piece::Syllable) {
            // A boundary stands outside the feet its syllable opens: ").(ka".
            if (piece.text.empty() && syllableBefore)
                text.insert(footOpens == std::string::npos ? text.size() : footOpens, ".");
            syllableBefore = true;
        }
        if (piece.kind != Piece::FootOpen)
            footOpens = std::string::npos;
        text += piece.text;
    }
    if (inUnparsed)
        text += kUnparsedClose;
    return text;
}

} // namespace qm
