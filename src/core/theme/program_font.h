#pragma once

#include <QFont>

namespace vantrel {

// The program's one text face, set application-wide at start-up so that
// every text gets it, popups included (they are parented to the window's
// overlay and inherit no font from the screen that opens them): the face the
// dark theme names, then the platform's default. Emoji come from the
// system's font fallback (a colour emoji face is installed by setup); naming
// that face here would also take its spaces and digits.
QFont programFont(const QFont &platformDefault);

// Makes programFont(the current application font) the application's font.
void applyProgramFont();

} // namespace vantrel
