/*
 * Sets the length limit at construction; the base field does the rest.
 */
#include "app/widgets/text_edit.h"

namespace nettora {

TextEdit::TextEdit(int maxLength, QWidget* parent)
    : EditField(parent)
{
    setMaxLength(maxLength);
}

} // namespace nettora
