#pragma once
// KeyScript: a key item; KeyID names the doors it opens.

#include "platform/objects/Component.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class KeyScript : public hw::Component {
public:
    int KeyID = 0;
    bool isGrabbed = false;

    static void Bind(hw::TypeBuilder<KeyScript>& b);
};

}  // namespace Hestrel
