// A stand-in game, so that the program runs before the game module exists:
// it latches the keys every tick and draws a moving bar, the keys held and
// the game clock, so that frames, input and --clock can be seen in the
// window and in dumps. The game module's createGame replaces this file.
#include "host/game_factory.h"
#include "runtime/game_clock.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

// The game's key-bit table: entry n holds the key code that owns bit n.
void fillKeyCodes() {
    const int8_t codes[][2] = {{1, -1},  {2, -3},   {3, 35},   {4, -8},   {5, -4},  {6, -2}, {8, -5},
                               {10, 42}, {13, -36}, {14, -37}, {15, -11}, {27, -6}, {29, -7}};
    for (const auto& c : codes) Engine::keyCodes[c[0]] = c[1];
    for (int d = 0; d <= 9; ++d) Engine::keyCodes[16 + d] = static_cast<int8_t>('0' + d);
}

class PlaceholderGame : public Engine {
public:
    explicit PlaceholderGame(MIDlet* midlet) : Engine(midlet) {
        minFrameMillis = 50;
        fillKeyCodes();
    }
    void update() override { tickKeys(); }
    void paint(Graphics& g) override {
        g.setColor(0xFF102030u);
        g.fillRect(0, 0, g.width, g.height);
        g.setColor(0xFFE0C040u);
        g.fillRect(static_cast<int32_t>((tickCount * 4) % (g.width > 0 ? g.width : 1)), 100, 8, 120);
        for (int32_t bit = 1; bit < 32; ++bit) {
            g.setColor((downKeys >> bit & 1) ? 0xFF40E040u : 0xFF304050u);
            g.fillRect(8 + (bit % 16) * 14, 260 + (bit / 16) * 14, 10, 10);
        }
        g.setColor(0xFF000000u |
                   static_cast<uint32_t>(static_cast<uint64_t>(currentTimeMillis() / 40) * 2654435761u) >> 8);
        g.fillRect(8, 8, 24, 24);
    }
};

}  // namespace

std::unique_ptr<Engine> createGame(MIDlet* midlet) { return std::make_unique<PlaceholderGame>(midlet); }
std::unique_ptr<GameHooks> createGameHooks(Engine& game) { return std::make_unique<EngineOnlyHooks>(game); }

}  // namespace tn
