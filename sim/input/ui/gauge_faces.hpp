#pragma once

// The four pictures of the controller axis window, painted by our own code at their exact
// sizes the first time each is asked for and kept for the life of the program:
// "controllerGaugeBgPict" (80 x 56, the window backdrop), "controllerPitchGaugeBgPict"
// (14 x 51), "controllerRollGaugeBgPict" and "controllerYawGaugeBgPict" (51 x 14).

#include <QImage>

namespace inputui {

const QImage& controllerGaugeBgPict();
const QImage& controllerPitchGaugeBgPict();
const QImage& controllerRollGaugeBgPict();
const QImage& controllerYawGaugeBgPict();

}  // namespace inputui
