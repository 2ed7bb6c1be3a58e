/*
 * Centres a panel over its parent, picks the widget that Tab moves to inside it, and draws its
 * border. The Tab search walks the window's focus chain, keeps the panel's descendants that pass
 * takesTab, and steps round that list in a ring. Nothing is stored between calls, so a control
 * hidden or disabled since is left out of the next search.
 */
#include "app/widgets/overlay_panel.h"

#include <QLayout>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace nettora {

namespace {

// A pair of option buttons takes one Tab stop, on the answer chosen; the
// arrow keys move between the two.
bool isUnchosenOfAChosenPair(const QWidget* w)
{
    const auto* radio = qobject_cast<const QRadioButton*>(w);
    if (!radio || !radio->autoExclusive() || radio->isChecked() || !radio->parentWidget())
        return false;
    // With no sibling checked yet, the unchecked buttons stay Tab stops, so the keyboard can still
    // reach the choice.
    const auto siblings = radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    return std::any_of(siblings.begin(), siblings.end(), [](const QRadioButton* r) { return r->isChecked(); });
}

bool takesTab(const QWidget* w, const QWidget* panel)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(panel)
        && w->isEnabled() && !isUnchosenOfAChosenPair(w);
}

} // namespace

void centreOver(QWidget* panel)
{
    QWidget* host = panel->parentWidget();
    if (!host || (host->layout() && host->layout()->indexOf(panel) >= 0))
        return;
    panel->adjustSize();
    // A panel larger than its host starts at 0: a host 300 wide and a panel 400 wide give -50,
    // raised to 0.
    panel->move(std::max(0, (host->width() - panel->width()) / 2), std::max(0, (host->height() - panel->height()) / 2));
}

QWidget* nextFocusWithin(const QWidget* panel, const QWidget* from, bool forward)
{
    // The panel's controls in the window's tab order.
    std::vector<QWidget*> stops;
    constexpr int kChainLimit = 100000; // the chain is a ring; this only guards a broken one
    int steps = 0;
    for (QWidget* w = panel->nextInFocusChain(); w && w != panel && steps < kChainLimit;
         w = w->nextInFocusChain(), ++steps)
        if (panel->isAncestorOf(w) && takesTab(w, panel))
            stops.push_back(w);
    if (stops.empty())
        return nullptr;
    const auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end())
        return forward ? stops.front() : stops.back();
    const auto i = static_cast<std::size_t>(at - stops.begin());
    const std::size_t n = stops.size();
    // Adding n - 1 steps back without taking the unsigned index below zero: with n = 3, i = 0 goes
    // to 2.
    return stops[forward ? (i + 1) % n : (i + n - 1) % n];
}

void paintPanelEdge(QWidget* panel)
{
    QPainter p(panel);
    QPen edge(panel->palette().color(QPalette::Shadow));
    edge.setWidth(2);
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen straddles its line, so the rectangle lies 1 pixel in to keep the edge from
    // being clipped.
    p.drawRect(panel->rect().adjusted(1, 1, -1, -1));
}

} // namespace nettora
