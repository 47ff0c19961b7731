// The tree-file reader followed by the read-back: any bytes as a saved tree
// file, read into a tree and rebuilt into a representation.
//
// Properties checked besides "no crash":
// - what was read, written again and read again gives the same file text
//   (a label read from a file never begins with a TAB or a space, and never
//   holds a line break or a byte 0);
// - the read-back reaches a fixed point: a representation shown in a tree and
//   read back, shown and read back once more, does not change the second time.

#include "fuzz_support.h"

#include "library/tree_file.h"
#include "trees/labels.h"
#include "trees/read_back.h"

#include <cstdint>
#include <string_view>

namespace {

qm::TRepresentation ShownAndReadBack(const qm::TRepresentation& rep, bool& readFully)
{
    qm::TreeModel shown(1);
    qm::AddRepToTV(rep, shown);
    qm::TRepresentation back;
    readFully = qm::ReadRepresentationFromTree(shown, back);
    return back;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using qm::fuzz::Require;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);

    qm::TreeModel tree(1);
    qm::ReadTreeText(text, tree);

    const std::string written = qm::TreeFileText(tree);
    qm::TreeModel again(1);
    Require(!qm::ReadTreeText(written, again), "a written tree file reads without failure");
    Require(qm::TreeFileText(again) == written, "a written tree file reads back to the same items");

    qm::TRepresentation rep;
    qm::ReadRepresentationFromTree(tree, rep);

    bool onceFully = false;
    bool twiceFully = false;
    const qm::TRepresentation once = ShownAndReadBack(rep, onceFully);
    const qm::TRepresentation twice = ShownAndReadBack(once, twiceFully);
    Require(onceFully && twiceFully, "the labels of a representation read back without failure");
    Require(twice == once, "a representation read back from its own labels is stable");
    return 0;
}
