// An engine with no game behind it: for tests of the engine's own services.
#pragma once

#include "runtime/engine.h"

namespace tn::test {

struct TestEngine : Engine {
    TestEngine() : Engine(nullptr) {}
    void paint(Graphics&) override {}
    void update() override {}
};

}  // namespace tn::test
