/*
 * Arranges the windows of an MDI area by moving them, never by setting a size. Both ways pass over
 * hidden and minimised windows and bring maximised or shaded ones back to normal first, since the
 * position depends on the normal size.
 */
#include "app/shell/window_cascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nettora {

void cascadeWithin(QMdiArea& area)
{
    const QSize room = area.viewport()->size();
    int step = 0;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isHidden() || sub->isMinimized())
            continue;
        if (sub->isMaximized() || sub->isShaded())
            sub->showNormal();
        const int offset = step * sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        // The outer max wins when a window is larger than the room: 500 wide in 400 would give
        // -100, and stands at 0 instead.
        sub->move(std::max(0, std::min(offset, room.width() - sub->width())),
            std::max(0, std::min(offset, room.height() - sub->height())));
        ++step;
    }
}

void tileWithin(QMdiArea& area)
{
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder))
        if (!sub->isHidden() && !sub->isMinimized())
            shown.push_back(sub);
    // Without this the column count would be zero and the divisions below would fail.
    if (shown.empty())
        return;
    const auto count = static_cast<int>(shown.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // Rounded up so that a part-filled row counts: five windows take three columns and (5 + 2) / 3
    // = 2 rows.
    const int rows = (count + columns - 1) / columns;
    const QSize room = area.viewport()->size();
    const int cellWidth = room.width() / columns;
    const int cellHeight = room.height() / rows;
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = shown[static_cast<std::size_t>(i)];
        if (sub->isMaximized() || sub->isShaded())
            sub->showNormal();
        const int x = (i % columns) * cellWidth;
        const int y = (i / columns) * cellHeight;
        sub->move(std::max(0, std::min(x, room.width() - sub->width())),
            std::max(0, std::min(y, room.height() - sub->height())));
    }
}

} // namespace nettora
