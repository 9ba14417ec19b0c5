#pragma once
// Registers the file logger's components and its stored record with the scene loader.
namespace FastFileLog {

void RegisterComponents();

}  // namespace FastFileLog
