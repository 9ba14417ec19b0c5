#pragma once
// The one instance of T for the whole program, made with T's constructor without arguments at
// the first Instance call and kept until the program ends.
#include <memory>

namespace components {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace components
