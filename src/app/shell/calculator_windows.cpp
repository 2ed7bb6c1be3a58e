/*
 * Answers questions about the calculator windows by scanning the table from menuLines(), so the
 * menu and the windows cannot disagree. Lookups go by window name, or by a kept calculation's
 * calculator and inputs, and take the first match in menu order. The returned line pointers refer
 * into that table and own nothing.
 */
#include "app/shell/calculator_windows.h"

#include <QWidget>

#include <algorithm>

namespace nettora {

namespace {

// The size is passed along because a string_view need not end in a null character.
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

std::vector<WindowEntry> calculatorWindows()
{
    std::vector<WindowEntry> out;
    for (const MenuLine& l : menuLines())
        if (l.command == MenuCommand::OpenWindow)
            out.push_back({ text(l.window), text(l.windowCaption), l.make, l.afterOpen, l.frame });
    return out;
}

std::unique_ptr<QWidget> makeCalculatorWindow(std::string_view window, AppContext& context)
{
    for (const MenuLine& l : menuLines()) {
        if (l.command != MenuCommand::OpenWindow || l.window != window)
            continue;
        // Each OpenWindow line must carry a `make` function that returns a window, as both are
        // used here without a test.
        std::unique_ptr<QWidget> made = l.make(context);
        nameWindow(*made, text(l.window), text(l.windowCaption));
        return made;
    }
    return nullptr;
}

const MenuLine* calculatorLine(std::string_view window)
{
    for (const MenuLine& l : menuLines())
        if (l.command == MenuCommand::OpenWindow && l.window == window)
            return &l;
    return nullptr;
}

// "direction=net-to-gross;period=annual" gives (direction, net-to-gross) and (period, annual); an
// empty string gives no pairs. Each part must contain an '='.
std::vector<std::pair<std::string, std::string>> selectorsOf(const MenuLine& line)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string_view rest = line.selectors;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view pair = rest.substr(0, end);
        const std::size_t equals = pair.find('=');
        pairs.emplace_back(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
        rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end + 1);
    }
    return pairs;
}

const MenuLine* calculatorLineFor(
    const std::string& calculator, const std::vector<std::pair<std::string, std::string>>& inputs)
{
    for (const MenuLine& l : menuLines()) {
        if (l.command != MenuCommand::OpenWindow || l.calculator != calculator)
            continue;
        // Every selector must be among the inputs with the same value, and further inputs are
        // ignored. A line without selectors matches any inputs of its calculator, so it must stand
        // after the more specific lines.
        bool chosen = true;
        for (const auto& [option, value] : selectorsOf(l)) {
            const auto given = std::find_if(
                inputs.begin(), inputs.end(), [&option = option](const auto& in) { return in.first == option; });
            chosen = chosen && given != inputs.end() && given->second == value;
        }
        if (chosen)
            return &l;
    }
    return nullptr;
}

QStringList initialiseAllClosingOrder()
{
    std::vector<const MenuLine*> closed;
    for (const MenuLine& l : menuLines())
        if (l.closingRank > 0)
            closed.push_back(&l);
    // The sort is not stable, so lines sharing a rank would close in an unspecified order.
    std::sort(closed.begin(), closed.end(),
        [](const MenuLine* a, const MenuLine* b) { return a->closingRank < b->closingRank; });
    QStringList order;
    for (const MenuLine* l : closed)
        order << text(l->window);
    return order;
}

} // namespace nettora
