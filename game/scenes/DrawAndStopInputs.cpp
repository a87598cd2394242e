/*
 * Turns key presses into calls on the guide line. S is tested before A, so with both pressed in
 * one frame the line is cleared, then drawn again.
 */
#include "game/scenes/DrawAndStopInputs.h"

#include "platform/input/Keyboard.h"
#include "platform/objects/TypeBuilder.h"

#include "game/scenes/NavmeshPathDraw.h"

void DrawAndStopInputs::Bind(hw::TypeBuilder<DrawAndStopInputs>& b) {
    b.Field("navmeshDraw", &DrawAndStopInputs::navmeshDraw).Required();
}

void DrawAndStopInputs::Update() {
    NavmeshPathDraw* line = navmeshDraw.Get();
    if (!line) return;
    if (hw::Keyboard::GetKeyDown(hw::KeyCode::S)) line->Stop();
    if (hw::Keyboard::GetKeyDown(hw::KeyCode::A)) line->Draw();
}
