#pragma once

#include "app/base/window_registry.h"

#include <QStringList>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class QWidget;

namespace nettora {

// What a line of the main window's menu is.
enum class MenuLevel {
    Menu, // a menu of the menu bar; the lines after it are its items
    Item, // an item of the menu above it
    Separator, // a line between the items of the menu above it
    BarItem, // an item on the menu bar itself, without a menu
};

// What choosing a menu item does.
enum class MenuCommand {
    None, // a menu, a separator, or an item kept for later
    OpenWindow, // opens (or brings to the front) the line's calculator window
    InitialiseAll,
    PrinterSetup,
    Exit,
    SystemCalculator,
    Help, // the help window, a window of its own
    About,
    OpenCalculation, // a kept calculation, in its window
    SaveCalculation, // the active calculator's inputs, into a file
    RecentCalculations, // the menu of the last calculations opened or saved
    CopyResults, // the active calculator's caption, inputs and results, as a table
    ClearInputs, // the active calculator back to its opening inputs
    Cascade,
    Tile,
    CloseAll,
    WindowList, // the open calculators, the active one checked
};

using MakeWindow = std::unique_ptr<QWidget> (*)(AppContext&);

// One line of the main window's menu, and for a calculator item the window
// it opens: the one place that says which windows there are, what the menu
// calls them, how each is made and placed, and whether Initialise All
// closes it.
struct MenuLine {
    MenuLevel level = MenuLevel::Item;
    std::string_view name; // the menu item's name: "mnuNetraMon"
    std::string_view caption; // "&Monthly"
    MenuCommand command = MenuCommand::None;
    std::string_view shortcut = {}; // "Ctrl+S"
    bool hidden = false;
    // The window the item opens (OpenWindow, Help).
    std::string_view window = {}; // its object name: "frmNettoraMon"
    std::string_view windowCaption = {}; // its title unless it sets its own
    MakeWindow make = nullptr;
    AfterOpen afterOpen = AfterOpen::Nothing;
    WindowFrame frame = WindowFrame::Sizable;
    // Initialise All closes the windows with a rank, lowest first; 0: the
    // window stays open with its contents.
    int closingRank = 0;
    // What a kept calculation of the window names: the command line's
    // subcommand, and the options that choose this window among that
    // command's ("kind=monthly", "direction=net-to-gross;period=annual").
    std::string_view calculator = {};
    std::string_view selectors = {};
};

// The menu bar from left to right, each menu followed by its items.
std::span<const MenuLine> menuLines();

// The help window's name, as Initialise All knows it.
inline constexpr std::string_view kHelpWindow = "frmHelpBrowser";

// Every calculator window the menu opens, made from the menu lines.
std::vector<WindowEntry> calculatorWindows();

// The windows Initialise All closes, in the order it closes them.
QStringList initialiseAllClosingOrder();

// The menu line of the calculator window with that object name, or of the
// window a kept calculation is for (its calculator and the options that
// choose the window); nullptr when there is none.
const MenuLine* calculatorLine(std::string_view window);
const MenuLine* calculatorLineFor(
    const std::string& calculator, const std::vector<std::pair<std::string, std::string>>& inputs);
// The options that choose the line's window, as option and value.
std::vector<std::pair<std::string, std::string>> selectorsOf(const MenuLine& line);

// The calculator window of that object name, made by its menu line and
// named and captioned by it as the main window does; nullptr for a name
// the menu does not open.
std::unique_ptr<QWidget> makeCalculatorWindow(std::string_view window, AppContext& context);

} // namespace nettora
