/*
 * Asks the registry for both navigation components, which registers them; the results are not
 * needed.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void RegisterNavigationTypes() {
    TypeRegistry::Get<NavMeshSurface>();
    TypeRegistry::Get<NavMeshAgent>();
}

}  // namespace hw
