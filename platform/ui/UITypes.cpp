/*
 * Makes the UI known to the type system in one call: first the enums with the names of their
 * values, then the component types. Each enum goes to RegisterEnum under a type name with its list
 * of value names, and each component is touched once through TypeRegistry::Get. Nothing is kept
 * here; the effect lies wholly in the registry. A new UI enum or component needs its own line in
 * the matching half.
 */
#include "platform/ui/UITypes.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace hw {

void RegisterUITypes() {
    // The lists carry names without numbers, so a name's place is all that ties it to a value:
    // keep each list in the order of its enum, and add a new value's name at the same place.
    RegisterEnum<CanvasScaleMode>("CanvasScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"});
    RegisterEnum<ImageType>("ImageType", {"Simple", "Sliced", "Tiled", "Filled"});
    RegisterEnum<FillMethod>("FillMethod",
                             {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    RegisterEnum<TextAnchor>("TextAnchor",
                             {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
    RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {"Wrap", "Overflow"});
    // "Overflow" also stands in the list above; a value name needs to be unique only within its
    // own enum.
    RegisterEnum<VerticalWrapMode>("VerticalWrapMode", {"Truncate", "Overflow"});
    RegisterEnum<FontStyle>("FontStyle", {"Normal", "Bold", "Italic", "BoldAndItalic"});
    RegisterEnum<SelectableTransition>("SelectableTransition", {"None", "ColorTint"});
    RegisterEnum<SliderDirection>("SliderDirection",
                                  {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    RegisterEnum<InputContentType>(
        "InputContentType", {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Password"});
    RegisterEnum<ScrollMovementType>("ScrollMovementType", {"Unrestricted", "Elastic", "Clamped"});
    RegisterEnum<FitMode>("FitMode", {"Unconstrained", "MinSize", "PreferredSize"});
    RegisterEnum<ScaleMode>("ScaleMode", {"StretchToFill", "ScaleAndCrop", "ScaleToFit"});

    // The results are dropped: the calls are made for what Get does in the registry.
    TypeRegistry::Get<RectTransform>();
    TypeRegistry::Get<Canvas>();
    TypeRegistry::Get<CanvasGroup>();
    TypeRegistry::Get<Graphic>();
    TypeRegistry::Get<Image>();
    TypeRegistry::Get<Text>();
    TypeRegistry::Get<Shadow>();
    TypeRegistry::Get<Outline>();
    TypeRegistry::Get<RectMask2D>();
    TypeRegistry::Get<Selectable>();
    TypeRegistry::Get<Button>();
    TypeRegistry::Get<Toggle>();
    TypeRegistry::Get<ToggleGroup>();
    TypeRegistry::Get<Slider>();
    TypeRegistry::Get<InputField>();
    TypeRegistry::Get<Dropdown>();
    TypeRegistry::Get<ScrollRect>();
    TypeRegistry::Get<LayoutElement>();
    // LayoutGroup is the base of VerticalLayoutGroup, whose header brings it in.
    TypeRegistry::Get<LayoutGroup>();
    TypeRegistry::Get<VerticalLayoutGroup>();
    TypeRegistry::Get<HorizontalLayoutGroup>();
    TypeRegistry::Get<ContentSizeFitter>();
}

}  // namespace hw
