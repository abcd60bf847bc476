/*
 * Lists the functions an ELF shared object exports and finds the file that holds a loaded address.
 * The whole file is read into memory. After the 64-bit header is checked, each section header is
 * scanned for dynamic symbol tables, and each table's linked string table supplies the names.
 * Every read goes through ReadAt's bounds check. The names of defined global or weak functions
 * that start with the prefix are sorted and made unique.
 */
#include "ExportedSymbols.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace glimmet::testing {

namespace {

template <typename T>
bool ReadAt(const std::string& bytes, std::size_t offset, T& out) {
  // The check subtracts rather than adds, so offset plus size can never overflow. memcpy copies
  // the bytes without needing the source to be aligned.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

}  // namespace

std::vector<std::string> ExportedFunctions(const std::string& path, const std::string& prefix) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no bytes, and the header read below then fails.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header{};
  if (!ReadAt(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64)
    return {};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr symbols{};
    // An unreadable section header is skipped. But if a dynamic symbol table's linked string table
    // or one of its symbols cannot be read, the whole result is empty.
    if (!ReadAt(bytes, header.e_shoff + i * sizeof(Elf64_Shdr), symbols) || symbols.sh_type != SHT_DYNSYM) continue;
    Elf64_Shdr strings{};
    if (!ReadAt(bytes, header.e_shoff + symbols.sh_link * sizeof(Elf64_Shdr), strings)) return {};
    // A partial entry at the end of the table is never read.
    for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol{};
      if (!ReadAt(bytes, symbols.sh_offset + at, symbol)) return {};
      const unsigned binding = ELF64_ST_BIND(symbol.st_info);
      if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC ||
          (binding != STB_GLOBAL && binding != STB_WEAK) || symbol.st_name >= strings.sh_size)
        continue;
      const std::size_t start = strings.sh_offset + symbol.st_name;
      if (start >= bytes.size()) return {};
      // c_str guarantees a terminating NUL, so a name running to the end of the file stops there.
      const std::string name(bytes.c_str() + start);
      // rfind at position 0 tests for a prefix, so an empty prefix keeps every name.
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string SharedObjectOf(const void* address) {
  Dl_info info{};
  // An address dladdr cannot place, or one with no file name, gives the empty string.
  return dladdr(address, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
}

}  // namespace glimmet::testing
