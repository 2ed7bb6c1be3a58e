#pragma once

#include <string>
#include <string_view>

namespace nettora {

// Why a calculation, or a value typed into one of its fields, was not
// taken: what the user is told, and where the focus goes back. The window
// shows `message` in a message box (titled `title` with the error icon
// when there is a title); the command line prints the message and stops.
struct Refusal {
    std::string message;
    std::string title = {};
    // The control name of the field at fault, which gets the focus back;
    // empty: none in particular.
    std::string_view field = {};
    // The window refuses without a word (the user hears that nothing
    // happens); the command line still prints the message.
    bool silent = false;
};

} // namespace nettora
