// The services tests' loopback HTTP peer, built into this binary too so the
// whole Twitter flow can run against a real socket.
#include "tests/services/loopback_peer_support.cpp"
