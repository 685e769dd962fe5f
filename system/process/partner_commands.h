#pragma once
// The partner protocol's commands: a text to the partner, the announcement broadcast.
namespace morven {

void PostTextCommand();   // 0x58: send a text to PartnerWindow and wait for its answer
void SendAtomsCommand();  // 0x59: broadcast message 992 with two atoms

}  // namespace morven
