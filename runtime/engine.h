// The canvas the host drives and the base of the game's main class: it owns
// the resource packs, the key latches, the settings record and the frame
// step's clock values. The game derives from it and supplies update and paint.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"
#include "runtime/resource_packs.h"

namespace tn {

class Graphics;
class MIDlet;
class SoundManager;

class Engine {
public:
    explicit Engine(MIDlet* midlet);
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    virtual void paint(Graphics& g) = 0;  // one frame
    virtual void update() = 0;            // one logic tick
    // 0, 1, 2 (start, pause, resume): drop the keys, restart the clock and
    // repaint everything; 3: quit. The game overrides it and calls this last.
    virtual void onEvent(int32_t code);

    // Key latches: the host reports game key codes between ticks; tickKeys
    // turns what happened since the previous tick into this tick's masks.
    void keyEvent(int32_t code, bool down);
    void tickKeys();
    void resetKeys();

    // Settings record -9: sound on/off and two flags kept as they are.
    void loadSettings();
    void saveSettings();

    void setCanvasSize(int32_t width, int32_t height);

    // Resource services. Each selects the identifier's pack as the packs do;
    // the first two also refresh packTypes from the pack then current.
    Arr<int8_t> getResourceBytes(int32_t id);
    ReadStream openResourceStream(int32_t id);
    void loadTextTable(int32_t id);
    String getText(int32_t k) const;

    // Entry n holds the game key code that owns key bit n (0: none). The game
    // fills it at start-up; keyEvent looks codes up in it.
    static int8_t keyCodes[32];

    bool quitRequested = false;
    bool smoothFrames = false;
    int32_t tickCount = 0;
    int32_t logicHz = 25;
    bool fixedRate = false;
    MIDlet* midlet = nullptr;
    SoundManager* tickSoundManager = nullptr;  // not owned
    bool soundEnabled = false;
    Arr<int8_t> packTypes;
    int32_t tickMillis = 10;
    int32_t minFrameMillis = 10;
    int32_t maxFrameMillis = 100;
    int32_t pressedKeys = 0;
    int32_t releasedKeys = 0;
    ResourceManager resources;
    int32_t canvasWidth = 240;
    int32_t canvasHeight = 320;
    bool repaintThisFrame = false;
    bool dataLoaded = false;
    int32_t lastFrameTime = 0;
    double lastTickTime = 0;
    bool resyncPending = true;
    bool repaintRequested = true;
    bool paused = false;
    bool started = false;
    bool settingsLoaded = false;
    bool settingsFlag1 = false;
    bool settingsFlag2 = false;
    int32_t downKeys = 0;
    int32_t pendingPressed = 0;
    int32_t pendingHeld = 0;
    int32_t pendingReleased = 0;
    // The image cache, the font, the tile layer and the sprite tables follow here.
};

}  // namespace tn
