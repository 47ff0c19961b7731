#pragma once
// The shared pictures of the window (tree items, tool buttons), drawn once in
// code so that the program needs no image files. Indexes are those the core
// uses: 0 tree item, 2 and 3 the expand button's two states, 5 error and the
// violations button, 6 warning, 7 convert, 8 clear.

#include <QIcon>
#include <QPixmap>

namespace qm_ui {

inline constexpr int kImageSize = 16;

// The picture at an index; a null pixmap for an index that has none.
QPixmap ImageListPixmap(int index);
QIcon ImageListIcon(int index);

} // namespace qm_ui
