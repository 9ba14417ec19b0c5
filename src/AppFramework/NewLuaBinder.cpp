#include "src/AppFramework/NewLuaBinder.h"

#include <memory>

#include "src/bind/MyLuaBinder.h"

namespace AppFramework {

namespace {
// The binder outlives the component: a Lua host may start after the first scene is gone.
std::unique_ptr<MyLuaBinder> made;
}  // namespace

void NewLuaBinder::Awake() { made = std::make_unique<MyLuaBinder>(); }

}  // namespace AppFramework
