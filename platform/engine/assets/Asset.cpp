/*
 * Marks an asset destroyed, leaving one already destroyed untouched.
 */
#include "platform/engine/assets/Asset.h"

namespace engine {

void Asset::DestroyAsset() {
    if (!IsDestroyed()) MarkDestroyed();
}

}  // namespace engine
