#include "soak_game.h"

namespace nz::soak {
namespace {

// A scene with nothing in it, where every visit starts and ends.
class RestScene : public platform::scenes::SceneModule {
public:
    std::shared_ptr<platform::display::Group> create() override {
        return std::make_shared<platform::display::Group>();
    }
    void clean() override {}
};

}  // namespace

// Service keys as a deployment supplies them, so the boards and achievements run too.
SoakGame::SoakGame(bool echoConsole)
    : WholeGame({.harness = {.echoConsole = echoConsole}, .deploy = support::boardsDeployment()}) {
    runtime().scenes().registerScene(kRestScene, [] { return std::make_unique<RestScene>(); });
}

}  // namespace nz::soak
