#pragma once
// The Java-side state of one object. Class implementations derive from it to keep their data;
// callers reach it only through counted handles (JavaObject).
#include <string>

namespace services {

class JavaInstance {
public:
    explicit JavaInstance(std::string className) : className_(std::move(className)) {}
    virtual ~JavaInstance() = default;
    const std::string& ClassName() const { return className_; }

private:
    std::string className_;
};

}  // namespace services
