// hearthwork: the game binary. Start-up and the loop live in platform/app.

#include "game/GameTypes.h"
#include "game/save/SaveLayout.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    return hw::RunApp(argc, argv, game::RegisterGameTypes, game::SaveLayout::Open);
}
