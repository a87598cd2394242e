#pragma once
// CollactableType: the two kinds of gain a money bag or a task can credit.

namespace Hestrel {

enum class CollactableType {
    Money = 0,
    Experience = 1,
};

}  // namespace Hestrel
