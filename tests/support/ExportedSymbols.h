#pragma once
// The names of the functions a shared object exports, read from its dynamic symbol table, so that
// a test can compare what a library really exports with what its header declares.
#include <string>
#include <vector>

namespace glimmet::testing {

// The defined, global or weak function symbols of the ELF shared object at the path that begin
// with the prefix, sorted; empty when the file is no 64-bit ELF object.
std::vector<std::string> ExportedFunctions(const std::string& path, const std::string& prefix);

// The path of the shared object that holds the address.
std::string SharedObjectOf(const void* address);

}  // namespace glimmet::testing
