#include "src/components/script/ListExt.h"

namespace components {

std::shared_ptr<std::vector<std::int32_t>> ListExt::CreateIntList() { return std::make_shared<std::vector<std::int32_t>>(); }

}  // namespace components
