#pragma once
// Point and list helpers of the board and its movers.
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Math.h"

namespace components {

class PointMath {
public:
    PointMath() = delete;

    // The component-wise mean; (0, 0, 0) for no points.
    static engine::Vector3 Average(std::span<const engine::Vector3> points);
    static engine::Vector3 Midpoint(engine::Vector3 a, engine::Vector3 b);
    static engine::Vector2 ToXZ(engine::Vector3 point);
    static std::vector<engine::Vector2> ToXZArray(std::span<const engine::Vector3> points);
    // Asks the engine to end the run.
    static void QuitApplication();

    // Takes the element at `from` out and inserts it at `to`, counted after the removal;
    // std::out_of_range for a position outside the list.
    template <class T>
    static void MoveElement(std::vector<T>& list, int from, int to) {
        if (from < 0 || from >= static_cast<int>(list.size())) {
            throw std::out_of_range("MoveElement: no element at " + std::to_string(from));
        }
        if (to < 0 || to >= static_cast<int>(list.size())) {
            throw std::out_of_range("MoveElement: " + std::to_string(to) + " is outside the list");
        }
        T moving = std::move(list[static_cast<std::size_t>(from)]);
        list.erase(list.begin() + from);
        list.insert(list.begin() + to, std::move(moving));
    }

    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }
};

}  // namespace components
