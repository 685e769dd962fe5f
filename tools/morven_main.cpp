// morven: the companion tool of the runtime. Sub-commands:
//   asm  IN.mva OUT.mvc     listing -> compiled program
//   dis  IN.mvc [OUT.mva]   compiled program -> listing (standard output without OUT)
//   bind IN.mvc APP ...     stand-alone executables (and their menu entries)
//   check TABLE [INDEX ...] [--repair]   verify (and repair) a dBase table and its indexes
//   reg import|export ...   registry settings to and from .reg files
//   debug [--dap] ...       run a program under the debugger
#include <cstring>
#include <iostream>

#include "core/version.h"
#include "tools/assembler.h"
#include "tools/bind.h"
#include "tools/debugger_start.h"
#include "tools/disassembler.h"
#include "tools/extract.h"
#include "tools/registry_tool.h"
#include "tools/table_check.h"

namespace {

// The same text as morven(1) in short; tests/package checks that both name the same
// commands and options.
constexpr const char* kUsage =
    "usage: morven asm IN.mva OUT.mvc     assemble a listing into a compiled program\n"
    "       morven dis IN.mvc [OUT.mva]   write the listing of a compiled program\n"
    "                                     (to standard output without OUT.mva)\n"
    "       morven bind IN.mvc APP [--runtime PATH] [--desktop NAME [--icon ICON]]\n"
    "                                     build a stand-alone program APP; with\n"
    "                                     --desktop also its menu entry\n"
    "       morven extract APP.EXE [OUT.mvc]  write the program a Windows stand-alone\n"
    "                                     executable carries as a compiled program\n"
    "                                     (dis and bind take such an executable too)\n"
    "       morven check TABLE.DBF [INDEX.NDX ...] [--repair]\n"
    "                                     verify a dBase table and its indexes; --repair\n"
    "                                     fixes the record count and end marker and\n"
    "                                     rebuilds the indexes from their key expressions\n"
    "       morven reg import FILE.reg    take registry settings exported on Windows\n"
    "       morven reg export KEY FILE.reg  write registry settings as a .reg file\n"
    "       morven debug [--batch FILE] PROGRAM.mvc [ARGUMENTS...]\n"
    "                                     run a program under the debugger (commands\n"
    "                                     from the terminal, or from FILE)\n"
    "       morven debug --dap            the debugger as a Debug Adapter Protocol\n"
    "                                     server on standard input and output\n"
    "       morven --help                 show this text\n"
    "       morven --version              show the version\n"
    "Environment: MORVEN_RUNTIME=PATH is the runtime bind copies and debug runs\n"
    "(default: the morvrun beside morven); MORVEN_REGISTRY=DIR the registry store\n"
    "reg works on (~/.config/morven/registry). More in morven(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const char* command = argv[1];
  if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0 || std::strcmp(command, "help") == 0) {
    std::cout << kUsage;
    return 0;
  }
  if (std::strcmp(command, "--version") == 0) {
    std::cout << "morven " << morven::kMorvenVersion << "\n";
    return 0;
  }
  if (std::strcmp(command, "asm") == 0) return morven::RunAssembler(argc - 1, argv + 1);
  if (std::strcmp(command, "dis") == 0) return morven::RunDisassembler(argc - 1, argv + 1);
  if (std::strcmp(command, "bind") == 0) return morven::RunBind(argc - 1, argv + 1);
  if (std::strcmp(command, "extract") == 0) return morven::RunExtract(argc - 1, argv + 1);
  if (std::strcmp(command, "check") == 0) return morven::RunTableCheck(argc - 1, argv + 1);
  if (std::strcmp(command, "reg") == 0) return morven::RunRegistryTool(argc - 1, argv + 1);
  if (std::strcmp(command, "debug") == 0) return morven::RunDebugger(argc - 1, argv + 1);
  std::cerr << "morven: unknown command '" << command << "'\n" << kUsage;
  return 2;
}
