#include "platform/engine/assets/Font.h"

#include <stdexcept>

namespace engine {

Font::Font(std::string name, int fontSize) : Asset(std::move(name)), fontSize_(fontSize) {
    if (fontSize < 1) throw std::invalid_argument("Font '" + GetName() + "': fontSize must be at least 1");
}

}  // namespace engine
