// Makes every picture a window can show, as a user would come upon them: its backdrops, and each
// picture button at rest and under the pointer, on every page, shown at the moment or not.
#pragma once

class QWidget;

namespace pochetto::test {

void showEveryPicture(QWidget* window);

}  // namespace pochetto::test
