// Forms as a phonologist writes them, with the shipped IPA table: every
// prosodic level, heads and non-heads, gaps, unparsed material and symbols
// whose glyphs are two letters.

#include "model/ipa_symbols.h"
#include "model/read_file.h"
#include "notation/transcription.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Reads the shipped symbol table from the source tree; a failed read is recorded as a test
// failure, but the table is still built from whatever bytes came back.
IpaSymbols ShippedSymbols()
{
    const FileBytes file = ReadWholeFile(std::filesystem::path(QM_SOURCE_DIR) / "data" / "ipa-symbols.txt");
    EXPECT_TRUE(file.ok);
    return IpaSymbols::FromText(file.bytes);
}

// One row: the form typed in the notation, the expected transcription bytes, and a label printed
// with the form when they differ.
struct Case {
    const char* form;
    const char* transcription;
    const char* what;
};

TEST(Transcription, WritesEveryLevelAsAPhonologistDoes)
{
    const IpaSymbols symbols = ShippedSymbols();
    const Case cases[] = {
        {"", "", "nothing"},
        {"pat", "pat", "segments only"},
        {"p@t", "p\xC9\x99t", "a symbol with an IPA glyph: @ is schwa"},
        {"(.'p{+a};.t{+@};)", "(\xCB\x88pa.t\xC9\x99)", "foot, head syllable of the head foot, moras left out"},
        {".pa;.ta;", "pa.ta", "syllables without feet or heads"},
        {".pa;.'ta;", "pa\xCB\x88ta", "a stress mark stands in place of the boundary"},
        {"(.,pa;.ta;)(.'ka;.la;)", "(\xCB\x8Cpa.ta)(\xCB\x88ka.la)", "a non-head foot's head syllable takes the secondary mark"},
        {"(.'pa;.ta;).ka;", "(\xCB\x88pa.ta).ka", "an unfooted syllable after a foot: the boundary outside the bracket"},
        {".ka;(.'pa;.ta;)", "ka(\xCB\x88pa.ta)", "a stressed syllable opening a foot needs no boundary"},
        {"(.pa;.ta;)(.ka;.la;)", "(pa.ta).(ka.la)", "unstressed feet: the boundary between the feet"},
        {"(.,pa;'.ta;)", "(\xCB\x88pa.ta)", "the head syllable of a foot made the head foot by a stray mark"},
        {"(.,pa;.'ta;)", "(\xCB\x8Cpa\xCB\x88ta)", "a foot with a primary and a secondary head"},
        {".pa;t", "pa\xE2\x9F\xA8t\xE2\x9F\xA9", "a segment outside every syllable is unparsed"},
        {"st.pa;.ka;", "\xE2\x9F\xA8st\xE2\x9F\xA9pa.ka", "a run of unparsed segments shares one pair of brackets"},
        {".pa;t.ka;", "pa\xE2\x9F\xA8t\xE2\x9F\xA9ka", "unparsed material between syllables"},
        {"(.'pa;t)", "(\xCB\x88pa\xE2\x9F\xA8t\xE2\x9F\xA9)", "unparsed inside a foot"},
        {"p a t", "pat", "a gap is left out"},
        {".p a; .ta;", "pa.ta", "gaps inside and between syllables"},
        {"{pa}{t}", "pat", "moras alone are not written"},
        {"$a%", "t\xCD\xA1\xCA\x83" "ad\xCD\xA1\xCA\x92", "affricates: two letters joined by a tie bar"},
        {"tSa", "t\xCA\x83" "a", "a cluster of t and S stays two letters"},
        {"(.'{+$a};.{+%}{@};)", "(\xCB\x88t\xCD\xA1\xCA\x83" "a.d\xCD\xA1\xCA\x92\xC9\x99)", "affricates in a footed form"},
        {"(.'ta;", "(\xCB\x88ta", "an unbalanced form is written as far as it goes"},
        {";.ta", "ta", "a closing before its opening"},
    };
    // Each form goes through Transcription with the shipped table, so the glyphs compared are the
    // ones the program ships.
    for (const Case& c : cases)
        EXPECT_EQ(Transcription(c.form, &symbols), c.transcription) << c.what << ": " << c.form;
}

TEST(Transcription, WithoutATableWritesTheSymbolsAsTyped)
{
    // With no table the symbols pass through unchanged, yet feet, syllable boundaries and the
    // marks are still written, and the moras and "+" still vanish.
    EXPECT_EQ(Transcription("(.'p{+a};.t{+@};)", nullptr), "(\xCB\x88pa.t@)");
    // Without a table no symbol is expanded into two letters, so "$a" stays exactly as typed.
    EXPECT_EQ(Transcription("$a", nullptr), "$a");
}

TEST(Transcription, DiacriticsAndModifiersAreNotTiedAsLetters)
{
    // A table given as text, one symbol per line with its glyph after the ";", so each glyph kind
    // can be tried on its own.
    const IpaSymbols symbols = IpaSymbols::FromText("h;t\xCA\xB0\nn;n\xCC\xA9\nq;kp\n");
    EXPECT_EQ(TranscribedSymbol('h', &symbols), "t\xCA\xB0"); // tʰ: a modifier letter
    EXPECT_EQ(TranscribedSymbol('n', &symbols), "n\xCC\xA9"); // n̩: a combining mark
    EXPECT_EQ(TranscribedSymbol('q', &symbols), "k\xCD\xA1p"); // k͡p: two letters
}

} // namespace
} // namespace qm
