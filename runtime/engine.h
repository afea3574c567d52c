// The canvas the host drives and the base of the game's main class: it owns
// the resource packs, the key latches, the settings record and the frame
// step's clock values. The game derives from it and supplies update and paint.
#pragma once

#include <cstdint>

#include "runtime/after_tick.h"
#include "runtime/animation.h"
#include "runtime/bitmap_font.h"
#include "runtime/image_cache.h"
#include "runtime/java_types.h"
#include "runtime/resource_packs.h"
#include "runtime/sprite.h"
#include "runtime/sprite_table.h"
#include "runtime/tile_layer.h"

namespace tn {

class Graphics;
class MIDlet;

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

    // ---- Frame step (driven by the host's main loop and the dump run) ----
    // One frame at time now (milliseconds): at most one tick, then normally
    // one paint. Returns the milliseconds the caller should wait (0 = none).
    int32_t runFrame(double now, Graphics& g);
    // Time left until the next fixed-rate tick is due, never negative.
    double millisToNextTick(double now) const;
    // Focus lost / regained: events 1, then 2 and 5; the paused frame step
    // neither ticks nor paints.
    void pauseGame();
    void resumeGame();
    // The game calls this when loading has finished: restart the tick clock.
    void resyncTiming();
    // The paint half of a frame: translation and clip reset, repaint flag copied.
    void paintFrame(Graphics& g);
    // ---- end of the frame step ----

    // Resource services. Each selects the identifier's pack as the packs do;
    // the first two also refresh packTypes from the pack then current.
    Arr<int8_t> getResourceBytes(int32_t id);
    ReadStream openResourceStream(int32_t id);
    void loadTextTable(int32_t id);
    String getText(int32_t k) const;

    // Pictures, sprites, animations, the tile layer and text; defined in
    // engine_drawing.cpp on top of the member structs at the end.
    const Image* createImage(int32_t id, const Arr<int8_t>& palette = Arr<int8_t>());
    Arr<Sprite*> loadSpriteTable(int32_t id, const Arr<int8_t>& palette = Arr<int8_t>());
    bool loadAnimationSet(int32_t id);
    void startAnimation(int32_t slot, int32_t setId, int32_t animation);
    bool advanceAnimation(int32_t slot, int32_t elapsed);
    void drawSprite(const Sprite* sprite, Graphics& g, int32_t x, int32_t y, int32_t flags);
    void drawFrame(Graphics& g, const Arr<Sprite*>& table, int32_t slot, int32_t x, int32_t y, int32_t flags);
    void frameBounds(const Arr<Sprite*>& table, int32_t slot, int32_t x, int32_t y, int32_t flags,
                     const Arr<int32_t>& out);
    void setupTileLayer(int32_t columns, int32_t rows, const Image* tileset, int32_t tileWidth, int32_t tileHeight);
    int32_t createAnimatedTile(int32_t staticTile);
    void setViewSize(int32_t width, int32_t height);
    void paintTileLayer(Graphics& g);
    void setFont(const Arr<Sprite*>& glyphs);
    const Sprite* findGlyph(int32_t code) const;
    int32_t charsWidth(const Arr<char16_t>& chars, int32_t start, int32_t count) const;
    int32_t charWidth(char16_t c) const;
    int32_t substringWidth(const String& s, int32_t offset, int32_t count) const;
    int32_t fontHeight() const;
    void drawChars(Graphics& g, const Arr<char16_t>& chars, int32_t start, int32_t count, int32_t x, int32_t y,
                   int32_t anchor);
    void drawSubstring(Graphics& g, const String& s, int32_t offset, int32_t count, int32_t x, int32_t y,
                       int32_t anchor);
    void drawString(Graphics& g, const String& s, int32_t x, int32_t y, int32_t anchor);

    // Entry n holds the game key code that owns key bit n (0: none). The game
    // fills it at start-up; keyEvent looks codes up in it.
    static int8_t keyCodes[32];

    bool quitRequested = false;
    bool smoothFrames = false;
    int32_t tickCount = 0;
    int32_t logicHz = 25;
    bool fixedRate = false;
    MIDlet* midlet = nullptr;
    AfterTick* tickSoundManager = nullptr;  // not owned; run after every tick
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
    ImageCache imageCache;
    Arr<Sprite*> font;              // current bitmap font; null for none
    mutable GlyphCache glyphCache;  // the glyphs of font looked up so far
    TileLayer tileLayer;
    SpriteStore sprites;  // owns every sprite of every loaded table
    AnimationTables animations;
};

// ---- Frame step values for the paint side ----
// Interpolation weight of this frame: 0..255 of the way from the previous
// tick's state to the latest, 256 = the latest state as it is.
extern int32_t renderAlpha;
// This frame ran a tick.
extern bool tickedThisFrame;
// ---- end of the frame step values ----

}  // namespace tn
