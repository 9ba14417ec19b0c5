#pragma once

namespace components {

// The board's node, path and mover components and records, with their stored fields.
void RegisterBoardNodeComponents();

}  // namespace components
