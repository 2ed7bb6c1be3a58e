#pragma once

class QMdiArea;

namespace nettora {

// Window > Cascade, and the windows that cascade as they open: from the
// back window to the front one, each a title bar lower and further right
// than the one behind it, but never over the window area's right or bottom
// edge. A window the step would push over it stands against that edge, so
// that every window's buttons stay on screen.
void cascadeWithin(QMdiArea& area);

} // namespace nettora
