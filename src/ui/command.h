#pragma once
// How widgets run workbench commands: the window runs the command, then
// brings every view up to date with the workbench's state.

#include <functional>

namespace qm_ui {

using RunCommand = std::function<void(const std::function<void()>&)>;

} // namespace qm_ui
