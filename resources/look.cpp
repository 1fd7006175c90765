#include "look.h"

#include "fonts.h"

namespace gelitora {

void applyClassicLook()
{
    installFontSubstitutes();
}

} // namespace gelitora
