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

// The weight to ask `font` for so that `weight` is drawn from the same face.
// A family without a face of that exact weight draws it with a near one
// (DejaVu Sans draws 500 with its Book face, 600 with its Bold one); asking
// for that face's own weight draws the same letters, and the scene graph,
// which keeps a glyph cache per face *and* requested weight, keeps one cache
// for the face instead of one more per weight. `weight` itself when the font
// system names no face, and when a bold request lands on a lighter face,
// which is then emboldened.
QFont::Weight drawnWeight(const QFont &font, QFont::Weight weight);

} // namespace vantrel
