// A module that a host can enter but that offers no factory.
extern "C" __attribute__ ((visibility ("default"))) bool ModuleEntry (void*) { return true; }
extern "C" __attribute__ ((visibility ("default"))) bool ModuleExit () { return true; }
