/*
 * Queues the registry reference instead of freeing it directly, since the last handle may die on
 * any thread.
 */
#include "platform/lua/detail/RefCore.h"

namespace lua::detail {

RefCore::~RefCore() {
    if (!released) state->DeferUnref(ref);
}

}  // namespace lua::detail
