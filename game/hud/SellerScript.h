#pragma once
// SellerScript: the seller speaks its introduction one line per talk, then opens the shop
// list for good (the meeting is saved). It turns to face the player on every talk.

#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class SellerScript : public hw::Component {
public:
    std::string Name;
    std::vector<std::string> MeetingConversations;

private:
    int MeetingConversationIndex = 0;
    bool isRotating = false;
    float rotationTime = 0;
    hw::Quaternion startRotation;
    hw::Quaternion targetRotation;

public:
    void Talk();
    void Leave();

    void Update() override;

    static void Bind(hw::TypeBuilder<SellerScript>& b);
};
