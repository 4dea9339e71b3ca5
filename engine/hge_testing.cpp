/*
 * Forwards the given fake to the engine, whose create path hands it out.
 */
#include "engine/hge_testing.h"

#include "engine/engine_impl.h"

void hgeInstallForTesting(HGE* fake) { engine::SetTestingFake(fake); }
