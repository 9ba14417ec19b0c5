/*
 * Marks the asset destroyed, unless it already is.
 */
#include "platform/engine/Asset.h"

namespace engine {

void Asset::DestroyAsset() {
    if (!IsDestroyed()) MarkDestroyed();
}

}  // namespace engine
