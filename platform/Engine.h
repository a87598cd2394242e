#pragma once
// Everything a game component needs from the engine layer, in one include.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/EventList.h"
#include "platform/reflect/MethodCall.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/routine/Routine.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
