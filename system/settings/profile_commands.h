#pragma once
// Writing and reading a named value in an INI file or the registry: the first argument
// names a registry root ("HKEY_0" .. "HKEY_6", any case) or an INI file.
namespace morven {

void WriteProfileCommand();  // token 0xEC

}  // namespace morven
