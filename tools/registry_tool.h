#pragma once
// `morven reg`: carries registry settings between Windows and the runtime's registry
// store (MORVEN_REGISTRY).
//   morven reg import FILE.reg         string values of a registry export into the store
//   morven reg export KEY FILE.reg     a key and its subkeys as a REGEDIT4 file
namespace morven {

// argv[0] is "reg". Returns the exit code: 0 done, 1 failed, 2 bad usage.
int RunRegistryTool(int argc, char** argv);

}  // namespace morven
