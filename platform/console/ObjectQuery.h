#pragma once
// How the console names things. An OBJECT is a path of names from a root
// ("Canvas/Panel_Pause"), a name that only one object has (an active one wins
// over inactive ones), or "@Type": the first active object carrying a
// component of that type. A FIELD may be dotted through references
// ("Text_Money.text") and, to read, end in one coordinate of a vector or colour
// ("position.y", "color.a"). "SceneObject" stands for the object itself, with
// name, tag, layer, activeSelf and activeInHierarchy.

#include <string>

#include "platform/objects/TypeInfo.h"
#include "platform/objects/Value.h"

namespace hw {

class World;
class SceneObject;
class Component;

class ObjectQuery {
public:
    explicit ObjectQuery(World& world) : world_(world) {}

    SceneObject* FindObject(const std::string& spec, std::string& error) const;
    // A component of the named type on the object; "Transform" included.
    Component* FindComponent(SceneObject& object, const std::string& type, std::string& error) const;

    // Reads the field (dotted path) of a component, or of the object for "SceneObject".
    bool Get(SceneObject& object, const std::string& component, const std::string& field,
             Value& out, TypeDesc& desc, std::string& error) const;
    // Sets it from JSON text; references in the value name objects as above.
    bool Set(SceneObject& object, const std::string& component, const std::string& field,
             const std::string& json, std::string& error) const;
    // Calls a method; the argument is JSON text ("" for none).
    bool Call(SceneObject& object, const std::string& component, const std::string& method,
              const std::string& json, Value& result, std::string& error) const;
    // JSON text as a value of the given description.
    bool Parse(const std::string& json, const TypeDesc& desc, Value& out, std::string& error) const;

    // A value as one line of text: references show the object's path, enums their name.
    std::string Format(const Value& v, const TypeDesc& desc) const;
    static std::string PathOf(const SceneObject& object);

private:
    struct Hop;
    bool GetWhole(SceneObject& object, const std::string& component, const std::string& field,
                  Value& out, TypeDesc& desc, std::string& error) const;
    bool Resolve(SceneObject& object, const std::string& component, const std::string& field,
                 Hop& last, std::string& error) const;

    World& world_;
};

}  // namespace hw
