#pragma once

namespace gelitora::qt {

// Puts Qt's own texts (the fields' context menu, the standard buttons) into Russian, the
// language of the whole window, whatever the user's locale. False when the translations
// (Debian's qt6-translations-l10n) are not installed: Qt's English texts stay.
bool loadRussianQtTexts();

} // namespace gelitora::qt
