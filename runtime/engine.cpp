#include "runtime/engine.h"

#include <algorithm>
#include <cstring>

#include "runtime/exception_log.h"
#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"
#include "runtime/record_store.h"

namespace tn {

namespace {
constexpr int32_t settingsRecord = -9;
}

int8_t Engine::keyCodes[32] = {};

Engine::Engine(MIDlet* m) : midlet(m) {
    // The packs come first: nothing may use the resource manager before them.
    dataLoaded = resources.loadPacks(dataFolder());
    makeFolder(savesFolder());  // one level; an existing folder or a failure is fine here
    packTypes = Arr<int8_t>(1024);
}

Engine::~Engine() = default;

void Engine::onEvent(int32_t code) {
    switch (code) {
        case 0:
        case 1:
        case 2:
            resetKeys();
            resyncPending = true;
            repaintRequested = true;
            break;
        case 3:
            quitRequested = true;
            break;
        default:
            break;
    }
}

void Engine::keyEvent(int32_t code, bool down) {
    if (code == 0) return;
    for (int32_t n = 1; n < 32; ++n) {
        if (keyCodes[n] != code) continue;
        const int32_t b = static_cast<int32_t>(1u << n);
        if (down) {
            pendingReleased &= ~b;
            pendingPressed |= b;
            pendingHeld |= b;
        } else {
            pendingReleased |= b;
        }
    }
}

void Engine::tickKeys() {
    // A key pressed and released between two ticks counts as pressed, down
    // and released in the same tick, so no tap is lost however short.
    const int32_t pressed = pendingPressed;
    pressedKeys = pressed;
    releasedKeys = pendingHeld & pendingReleased;
    pendingHeld &= ~pendingReleased;
    downKeys = pressed | pendingHeld;
    pendingPressed = 0;
    pendingReleased = 0;
}

void Engine::resetKeys() {
    // Fix: keys down stay held with release pending, so the next tick reports them released; earlier releases stay too.
    const int32_t releasing = downKeys | (pendingHeld & pendingReleased);
    pendingReleased |= releasing;
    pendingHeld = releasing;
    pendingPressed = 0;
    pressedKeys = 0;
    releasedKeys = 0;
    downKeys = 0;
}

void Engine::loadSettings() {
    if (settingsLoaded) return;
    settingsLoaded = true;
    Arr<int8_t> record = readRecord(settingsRecord);
    if (record.length != 3) {
        record = Arr<int8_t>{-1, -1, -1};
        writeRecord(settingsRecord, record);  // a failed write keeps the defaults in memory
    }
    soundEnabled = record.raw()[0] != 0;
    settingsFlag1 = record.raw()[1] != 0;
    settingsFlag2 = record.raw()[2] != 0;
}

void Engine::saveSettings() {
    writeRecord(settingsRecord,
                Arr<int8_t>{static_cast<int8_t>(soundEnabled ? 1 : 0), static_cast<int8_t>(settingsFlag1 ? 1 : 0),
                            static_cast<int8_t>(settingsFlag2 ? 1 : 0)});
}

void Engine::setCanvasSize(int32_t width, int32_t height) {
    canvasWidth = width;
    canvasHeight = height;
}

Arr<int8_t> Engine::getResourceBytes(int32_t id) {
    ResourceEntry e = resources.getEntry(id);
    packTypes = resources.currentPackTypes();
    Arr<int8_t> bytes(e.size);
    if (e.size > 0) std::memcpy(bytes.raw(), e.data, static_cast<size_t>(e.size));
    return bytes;
}

ReadStream Engine::openResourceStream(int32_t id) {
    ResourceEntry e = resources.getEntry(id);
    packTypes = resources.currentPackTypes();
    ReadStream s;
    s.data = e.data;
    s.size = e.size;
    return s;
}

void Engine::loadTextTable(int32_t id) { resources.loadTextTable(id); }

String Engine::getText(int32_t k) const { return resources.getText(k); }

// ---- Frame step ----

int32_t renderAlpha = 256;
bool tickedThisFrame = true;

namespace {
// Whole milliseconds of a frame time, wrapping like the game's ints instead
// of overflowing when the counter runs for weeks.
int32_t truncatedMillis(double ms) { return static_cast<int32_t>(static_cast<int64_t>(ms)); }
}  // namespace

int32_t Engine::runFrame(double now, Graphics& g) {
    if (!started) {
        started = true;
        // Fix: the start event and the sound pump are game code as update and paint are.
        reportAndSurvive("start", [this] { onEvent(0); });
    }
    if (paused) {
        resyncPending = true;
        return 100;
    }
    int32_t wait = 0;
    if (fixedRate) {
        double period = 1000.0 / std::max(1, logicHz);
        if (resyncPending) {
            resyncPending = false;
            lastTickTime = now - period;  // a tick is due at once
        }
        // A tick may start up to 1 ms early.
        bool due = now - lastTickTime >= period - 1.0;
        if (due) {
            lastTickTime += period;
            if (now - lastTickTime > 3 * period) lastTickTime = now;  // drop the backlog
            // At least 41: the game steps only when its accumulated time
            // exceeds 40 ms, so every tick is a step at 25 Hz and faster.
            tickMillis = truncatedMillis(std::max(41.0, period));
        }
        if (!smoothFrames) {
            renderAlpha = 256;
        } else {
            renderAlpha = static_cast<int32_t>(std::clamp((now - lastTickTime) / period * 256.0, 0.0, 255.0));
        }
        tickedThisFrame = due;
        if (!due) {
            paintFrame(g);
            return 0;
        }
    } else {
        renderAlpha = 256;
        if (resyncPending) {
            resyncPending = false;
            tickMillis = minFrameMillis;
        } else {
            int64_t elapsed = static_cast<int64_t>(now - lastFrameTime);
            if (elapsed > maxFrameMillis || elapsed < 0) elapsed = maxFrameMillis;
            tickMillis = static_cast<int32_t>(elapsed);
            if (elapsed < minFrameMillis) {
                wait = std::max<int32_t>(10, minFrameMillis - tickMillis);
                tickMillis = minFrameMillis;
            }
        }
        lastFrameTime = truncatedMillis(now);
        tickedThisFrame = true;
    }

    ++tickCount;
    reportAndSurvive("update", [this] { update(); });
    if (tickSoundManager) reportAndSurvive("sound", [this] { tickSoundManager->afterTick(); });
    if (quitRequested) return 0;
    paintFrame(g);
    return wait;
}

void Engine::paintFrame(Graphics& g) {
    g.translateX = 0;
    g.translateY = 0;
    repaintThisFrame = repaintRequested;
    repaintRequested = false;
    g.setClip(0, 0, g.width, g.height);
    reportAndSurvive("render", [this, &g] { paint(g); });
}

double Engine::millisToNextTick(double now) const {
    return std::max(0.0, 1000.0 / std::max(1, logicHz) + lastTickTime - now);
}

void Engine::pauseGame() {
    if (paused) return;
    onEvent(1);
    paused = true;
}

void Engine::resumeGame() {
    if (!paused) return;
    paused = false;
    onEvent(2);
    onEvent(5);
}

void Engine::resyncTiming() {
    tickMillis = minFrameMillis;
    resyncPending = true;
}

// ---- end of the frame step ----

}  // namespace tn
