#pragma once

// Connects the mission event timeline with the program around it. The application calls
// installLinks() once at start-up; it fills eventMethods::links from the subsystems of the
// program (phrase queue, recorder, power and cabin models, 3D parts and scenery, the loop's
// timed tasks) and installs the timeline's handlers into the trajectory's hooks and the
// barostat task's links. The 3D links look the parts up at each call, so the part table may be
// rebuilt afterwards.

namespace eventMethods {

void installLinks();

}  // namespace eventMethods
