// The services tests' silent session bus, built into this binary too so the
// foundation can meet a keyring that never answers.
#include "tests/services/silent_bus_support.cpp"
