// Writable variables of every kind a library can hold, planted for the check of the core's
// variables (flight_state_statics.cmake), which must name each one.

namespace plants {

int namespaceGlobal = 0;
static int namespaceStatic = 0;
inline int inlineVariable = 1;
thread_local int threadLocal = 0;

struct Holder {
    static int member;
};
int Holder::member = 0;

namespace {
int anonymous = 0;
}  // namespace

int touch() {
    static int functionStatic = 0;
    return ++namespaceGlobal + ++namespaceStatic + ++inlineVariable + ++threadLocal + ++Holder::member + ++anonymous +
           ++functionStatic;
}

}  // namespace plants

static int globalStatic = 0;

int touchGlobal() { return ++globalStatic + plants::touch(); }
