#pragma once

#include "shell/window_registry.h"

#include <memory>
#include <vector>

class QWidget;

namespace nettora {

// Every calculator window the main window's menu opens: its name, caption,
// how it is made and what the main window does after opening it. A
// calculator's own window replaces the empty one by its factory here.
std::vector<WindowEntry> calculatorWindows();

// A titled child window with nothing in it yet, for a calculator whose
// window has not been built.
std::unique_ptr<QWidget> makeEmptyCalculatorWindow(AppContext& context);

} // namespace nettora
