#pragma once
// NoteScript: a readable note in the world. Reading hides it and opens the HUD's reader;
// closing the reader destroys it, so every note is read once.

#include <string>

#include "platform/objects/Component.h"

namespace hw {
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace hw

class NoteScript : public hw::Component {
public:
    std::string noteText = "";
    bool isReading = false;
    hw::Ref<hw::MeshRenderer> meshRenderer;

    void Read();
    void Unread();

    static void Bind(hw::TypeBuilder<NoteScript>& b);
};
