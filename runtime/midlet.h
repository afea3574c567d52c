// The Java ME application object: the platform (here the host) drives it
// through startApp, pauseApp and destroyApp.
#pragma once

#include "runtime/java_types.h"

namespace tn {

class Engine;

class MIDlet {
public:
    // The canvas the application shows (what Display.setCurrent was given);
    // the host drives it. Not owned here.
    Engine* current = nullptr;

    virtual ~MIDlet() = default;
    virtual void startApp() = 0;
    virtual void pauseApp() = 0;
    virtual void destroyApp(bool unconditional) = 0;

    // This system sets no application properties: every key has no value.
    String getAppProperty(const String& key) const {
        (void)key;
        return String();
    }
};

}  // namespace tn
