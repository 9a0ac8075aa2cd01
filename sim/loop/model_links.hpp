#pragma once

namespace loopLinks {

// Points the timed tasks' model and view links (timedTasks::links) at the 3D spacecraft model
// and the four views of zno3DGlobals. Once at start-up, after the scene objects exist or
// before: every link looks its object up when called, and a slot or object that is not there
// reads as hidden, shape 0, offset 0.
void installModelLinks();

}  // namespace loopLinks
