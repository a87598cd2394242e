#pragma once
// The analytics layer's standard event, parameter and user-property names.
// Reports read these exact strings; the game uses the constants, not copies.

namespace hw {

struct AnalyticsNames {
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventLevelUp = "level_up";

    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterCharacter = "character";
    static constexpr const char* kParameterItemId = "item_id";
    static constexpr const char* kParameterItemName = "item_name";
    static constexpr const char* kParameterPrice = "price";

    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";
};

}  // namespace hw
