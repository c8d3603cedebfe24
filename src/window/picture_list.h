// The pictures the program holds, made by the build: every picture it draws itself, at every size
// its windows show it. A size missing from the list still shows, drawn at run time.
#pragma once

namespace pochetto::artwork {

// Asks for each of them once; inside a stored::DrawAll, that draws them all with the code.
void askForEveryPicture();

// Asks for those every start of the window and every cover reads: the window's backdrop (also
// behind every cover), its first logo frame, flags and title-bar buttons, and the built-in texture.
// They are stored as they are, not compressed, so that reading them costs nothing.
void askForStartPictures();

}  // namespace pochetto::artwork
