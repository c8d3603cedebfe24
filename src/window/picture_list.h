// The pictures the program holds, made by the build: every picture it draws itself, at every size
// its windows show it. A size missing from the list still shows, drawn at run time.
#pragma once

namespace pochetto::artwork {

// Asks for each of them once; inside a stored::DrawAll, that draws them all with the code.
void askForEveryPicture();

}  // namespace pochetto::artwork
