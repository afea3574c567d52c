// A game that does nothing, so that the program can start before the game
// module exists. The game module's createGame replaces this file.
#include "host/game_factory.h"

namespace tn {

namespace {
class PlaceholderGame : public Engine {
public:
    explicit PlaceholderGame(MIDlet* midlet) : Engine(midlet) {}
    void paint(Graphics&) override {}
    void update() override {}
};
}  // namespace

std::unique_ptr<Engine> createGame(MIDlet* midlet) { return std::make_unique<PlaceholderGame>(midlet); }

}  // namespace tn
