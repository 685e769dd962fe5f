#pragma once
// Statements that change scalar variables.
namespace morven {

void AssignmentCommand();    // 0xCE
void IncrementCommand();     // 0xD0
void DecrementCommand();     // 0xD1
void AddToCommand();         // 0xD2
void SubtractFromCommand();  // 0xD3

}  // namespace morven
