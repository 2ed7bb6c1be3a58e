#pragma once

namespace nettora {

// The two arrows of a spin button.
enum class SpinDirection {
    Down,
    Up,
};

// What one press of a spin button does to its field.
struct SpinResult {
    bool applies = false; // false: the press changes nothing (the focus still moves to "&OK")
    double value = 0.0; // the field's new value when it applies
    bool beep = false; // sound the system beep
};

} // namespace nettora
