#include "src/Extends/DictionaryExt.h"

namespace Extends {

std::shared_ptr<DictionaryExt::StringDictionary> DictionaryExt::CreateStringDictonary() {
    return std::make_shared<StringDictionary>();
}

std::shared_ptr<DictionaryExt::ObjectDictionary> DictionaryExt::CreateObjectDictonary() {
    return std::make_shared<ObjectDictionary>();
}

std::shared_ptr<DictionaryExt::EngineObjectDictionary> DictionaryExt::CreateEngineObjectDictonary() {
    return std::make_shared<EngineObjectDictionary>();
}

}  // namespace Extends
