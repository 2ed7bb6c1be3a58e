#pragma once

#include "app/widgets/edit_field.h"

namespace nettora {

// A field holding a description or a name, at most maxLength characters.
class TextEdit : public EditField {
    Q_OBJECT
public:
    explicit TextEdit(int maxLength = 32767, QWidget* parent = nullptr);

protected:
    bool acceptEntry() override { return true; }
    void tellRefusal() override { }
};

} // namespace nettora
