#pragma once

class QMdiArea;

namespace nettora {

// Window > Cascade, and the windows that cascade as they open: from the
// back window to the front one, each a title bar lower and further right
// than the one behind it, but never over the window area's right or bottom
// edge. A window the step would push over it stands against that edge, so
// that every window's buttons stay on screen.
void cascadeWithin(QMdiArea& area);

// Window > Tile: the windows side by side in rows and columns over the
// window area, in the order they were opened, each at its own size (a
// calculator's form does not stretch) and each wholly inside the area.
// Windows too large for their place overlap the next one rather than
// leave the area, and the main window keeps its size: it never grows past
// the screen to make room.
void tileWithin(QMdiArea& area);

} // namespace nettora
