#pragma once
// A form as a phonologist writes it: the segments in IPA glyphs, "." between
// syllables, ˈ before the head syllable of the head foot and ˌ before other
// head syllables (a stress mark stands in place of the "."), feet in
// parentheses, and nothing for moras: (.'p{+a};.t{+@};) reads (ˈpa.tə).
//
// Where the notation leaves something open:
// - A blank (a gap between symbols) is left out: the representation has no
//   node for it either.
// - In a form with syllables, segments outside every syllable stand in angle
//   brackets, ⟨t⟩, the usual mark of unparsed material; a run of them shares
//   one pair. A form without syllables is written as its segments.
// - A syllable outside every foot is written as any other; only the feet there
//   are get parentheses.
// - A symbol whose glyphs are two letters (the affricates tʃ, dʒ) is joined by
//   a tie bar, t͡ʃ, so that it differs from the cluster of t and ʃ.

#include "model/ipa_symbols.h"

#include <string>
#include <string_view>

namespace qm {

// The transcription of a form string; with no symbol table the segments are
// written as typed.
std::string Transcription(std::string_view form, const IpaSymbols* symbols);

// Glyphs of one symbol as a transcription writes them (tie bar included).
std::string TranscribedSymbol(char symbol, const IpaSymbols* symbols);

} // namespace qm
