/*
 * Turns a type's own declarations into a TypeInfo that can read, write and call an object through
 * void* and Value. TypeRegistry::Get<T>() looks the type up and, on a miss, runs Build<T>(), which
 * registers the base first, adds a blank TypeInfo, fills in base, hooks and factory, and then
 * passes a TypeBuilder<T> to T::Bind(). The builder appends entries whose lambdas capture member
 * pointers and convert through FieldTraits. The builder lives just for the Bind() call, while the
 * entries stay with the registry.
 */
#pragma once
// TypeBuilder<T>: what a type's static Bind() uses to declare its fields,
// callable methods, required references and the managers it reaches.
//
//   static void Bind(TypeBuilder<DoorScript>& b) {
//       b.Field("isLocked", &DoorScript::isLocked);
//       b.Field("doorAnimator", &DoorScript::doorAnimator).Required();
//       b.Method("OpenDoor", &DoorScript::OpenDoor);
//       b.Method("SetSpeed", &DoorScript::SetSpeed);   // one argument
//       b.Singleton<HeroPlayerScript>();
//   }

#include <cxxabi.h>

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/objects/FieldTraits.h"
#include "platform/objects/TypeRegistry.h"

namespace hw {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Refers to its field by index, not by pointer, because info_.fields may reallocate when the
    // next Field() or Property() call appends to it.
    class FieldOptions {
    public:
        explicit FieldOptions(TypeInfo& info, size_t index) : info_(info), index_(index) {}
        // The component assumes this reference present; a scene that leaves it unset is refused.
        FieldOptions& Required() {
            info_.fields[index_].required = true;
            return *this;
        }

    private:
        TypeInfo& info_;
        size_t index_;
    };

    // C is deduced from the member pointer and may be a base of T, so a type can declare a field
    // it inherits from a class that is not registered itself.
    template <class M, class C>
    FieldOptions Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        static_assert(FieldTraits<M>::supported, "no FieldTraits for this field's type");
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<M>::Desc();
        f.get = [member](const void* p) { return FieldTraits<M>::ToValue(Self(p)->*member); };
        f.set = [member](void* p, const Value& v) {
            // Counted before the conversion, so a value that is then rejected raises the total
            // too.
            ++TypeInfo::reflectedEdits;
            return FieldTraits<M>::FromValue(v, Self(p)->*member);
        };
        info_.fields.push_back(std::move(f));
        return FieldOptions(info_, info_.fields.size() - 1);
    }

    // A value read and written through accessors. Without a setter it is read-only,
    // and scene files and copies leave it alone.
    template <class V, class C, class S = C>
    FieldOptions Property(std::string name, V (C::*getter)() const,
                          void (S::*setter)(V) = nullptr) {
        using M = std::remove_cvref_t<V>;
        static_assert(FieldTraits<M>::supported, "no FieldTraits for this property's type");
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<M>::Desc();
        f.readOnly = setter == nullptr;
        f.get = [getter](const void* p) { return FieldTraits<M>::ToValue((Self(p)->*getter)()); };
        f.set = [setter](void* p, const Value& v) {
            // Writing a read-only property reports success and changes nothing, since false is
            // kept for a value of the wrong kind.
            if (!setter) return true;
            ++TypeInfo::reflectedEdits;
            // Converts into a temporary first, so the setter runs only with a value that
            // converted. M must be default constructible for this.
            M m{};
            if (!FieldTraits<M>::FromValue(v, m)) return false;
            (Self(p)->*setter)(m);
            return true;
        };
        info_.fields.push_back(std::move(f));
        return FieldOptions(info_, info_.fields.size() - 1);
    }

    // The three overloads differ in the member function's shape: no argument, no argument and
    // const, or one argument. The first two leave the argument kind at None and ignore the Value
    // they are handed.
    template <class R, class C>
    void Method(std::string name, R (C::*fn)()) {
        AddMethod<R>(std::move(name), TypeDesc{}, [fn](void* p, const Value&, Value& out) {
            out = CallResult<R>([&] { return (Self(p)->*fn)(); });
            return true;
        });
    }
    template <class R, class C>
    void Method(std::string name, R (C::*fn)() const) {
        AddMethod<R>(std::move(name), TypeDesc{}, [fn](void* p, const Value&, Value& out) {
            out = CallResult<R>([&] { return (Self(p)->*fn)(); });
            return true;
        });
    }
    template <class R, class C, class A>
    void Method(std::string name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        static_assert(FieldTraits<Arg>::supported, "no FieldTraits for this argument's type");
        AddMethod<R>(std::move(name), FieldTraits<Arg>::Desc(),
                     [fn](void* p, const Value& v, Value& out) {
                         Arg arg{};
                         // Fails before the call is made, so on a wrong argument the object and
                         // out are left as they were.
                         if (!FieldTraits<Arg>::FromValue(v, arg)) return false;
                         out = CallResult<R>([&] { return (Self(p)->*fn)(arg); });
                         return true;
                     });
    }

    // The component reaches manager U through its static slot; the scene must provide one.
    template <class U>
    void Singleton() {
        // Stores just the type's identity; U is not registered by this.
        info_.requiredSingletons.emplace_back(typeid(U));
    }

private:
    // Undoes the cast the caller made. For component types the void* came from a Component*, so it
    // must go back through Component* before the downcast; a direct cast to T* would give a wrong
    // address wherever the Component part does not sit at the start of T. Records are passed as T*
    // and cast straight back.
    static T* Self(void* p) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(p));
        else
            return static_cast<T*>(p);
    }
    static const T* Self(const void* p) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const T*>(static_cast<const Component*>(p));
        else
            return static_cast<const T*>(p);
    }

    // Runs the call and wraps its result. A void function yields an empty Value, matching the kind
    // None that AddMethod leaves in the result description.
    template <class R, class Fn>
    static Value CallResult(Fn&& fn) {
        if constexpr (std::is_void_v<R>) {
            fn();
            return Value();
        } else {
            using Ret = std::remove_cvref_t<R>;
            static_assert(FieldTraits<Ret>::supported, "no FieldTraits for this result's type");
            return FieldTraits<Ret>::ToValue(fn());
        }
    }

    template <class R, class Call>
    void AddMethod(std::string name, TypeDesc arg, Call call) {
        MethodInfo m;
        m.name = std::move(name);
        m.arg = std::move(arg);
        if constexpr (!std::is_void_v<R>) m.result = FieldTraits<std::remove_cvref_t<R>>::Desc();
        m.call = [call = std::move(call)](void* self, const Value& argument, Value& result) {
            ++TypeInfo::reflectedEdits;
            return call(self, argument, result);
        };
        info_.methods.push_back(std::move(m));
    }

    TypeInfo& info_;
};

namespace detail {

template <class T>
concept HasSuper = requires {
    typename T::Super;
};

// Finds overridden hooks at compile time. The type of &T::Update names the class that declares
// Update, so it equals void (Component::*)() just when no class between T and Component redeclares
// it. A component that overrides only Update gets 1 << 3 = 8; a type that is no component gets 0.
template <class T>
constexpr std::uint32_t HookMask() {
    std::uint32_t mask = 0;
    if constexpr (std::is_base_of_v<Component, T>) {
        using V = void (Component::*)();
        if (!std::is_same_v<decltype(&T::Awake), V>) mask |= kHookAwake;
        if (!std::is_same_v<decltype(&T::OnEnable), V>) mask |= kHookOnEnable;
        if (!std::is_same_v<decltype(&T::Start), V>) mask |= kHookStart;
        if (!std::is_same_v<decltype(&T::Update), V>) mask |= kHookUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), V>) mask |= kHookLateUpdate;
        if (!std::is_same_v<decltype(&T::OnDisable), V>) mask |= kHookOnDisable;
        if (!std::is_same_v<decltype(&T::OnDestroy), V>) mask |= kHookOnDestroy;
        if (!std::is_same_v<decltype(&T::OnGUI), V>) mask |= kHookOnGUI;
        using Touch = void (Component::*)(Collider*);
        if (!std::is_same_v<decltype(&T::OnTriggerEnter), Touch>) mask |= kHookOnTriggerEnter;
        if (!std::is_same_v<decltype(&T::OnTriggerStay), Touch>) mask |= kHookOnTriggerStay;
        if (!std::is_same_v<decltype(&T::OnTriggerExit), Touch>) mask |= kHookOnTriggerExit;
        using Hit = void (Component::*)(const Collision&);
        if (!std::is_same_v<decltype(&T::OnCollisionEnter), Hit>) mask |= kHookOnCollisionEnter;
    }
    return mask;
}

}  // namespace detail

// The static pointer is separate for each T, so the map look-up is paid once. Keeping it is sound
// because the registry holds each TypeInfo behind a unique_ptr and its address does not move.
template <class T>
const TypeInfo& TypeRegistry::Get() {
    static const TypeInfo* cached = nullptr;
    if (cached) return *cached;
    if (const TypeInfo* found = Find(std::type_index(typeid(T)))) return *(cached = found);
    return *(cached = &Build<T>());
}

template <class T>
const TypeInfo& TypeRegistry::Build() {
    const TypeInfo* base = nullptr;
    if constexpr (detail::HasSuper<T>) {
        // The base is fetched before Add(), so it is complete, hooks included, and has a lower
        // index than the derived type.
        base = &Get<typename T::Super>();
    } else if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
        base = &Get<Component>();
    }
    TypeInfo& info = Add(typeid(T), ShortName(typeid(T).name()));
    info.base = base;
    info.isComponent = std::is_base_of_v<Component, T>;
    info.hooks = detail::HookMask<T>() | (base ? base->hooks : 0u);
    // Abstract types and those without a default constructor keep an empty create, which
    // World::AddComponent refuses.
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> &&
                  !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    // Bind is optional. An inherited Bind that takes TypeBuilder<Base>& does not match here, so
    // base fields are not repeated and are reached through info.base. Add() has already run, so a
    // Bind that leads back to Get<T>() finds the entry instead of building it twice.
    if constexpr (requires(TypeBuilder<T> & b) { T::Bind(b); }) {
        TypeBuilder<T> builder(info);
        T::Bind(builder);
    }
    return info;
}

template <class T>
const TypeInfo& RecordTypeOf() {
    return TypeRegistry::Get<T>();
}

}  // namespace hw
