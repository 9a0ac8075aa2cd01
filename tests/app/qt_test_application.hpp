#pragma once

namespace app_testing {

// The test program's one application object, made on first use (or the one another test file
// made already). Input devices that Qt makes on the way are deleted after the last test,
// while Qt's device registry still exists; at exit the application object would find it gone.
void ensureTestApplication();

}  // namespace app_testing
