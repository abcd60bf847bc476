#pragma once
// The regular expressions of the string library: Boost.Regex with its default (Perl) syntax.
// Debian ships the compiled part of Boost.Regex as a static archive fit for programs only, so
// these functions are built into every program that links the binding library (a static library
// of their own, which the binding library names as a link dependency of its users) and the
// binding library calls them there. Each throws a std::exception for a bad pattern, or for a
// match that overruns the engine's limits.
#include <cstddef>
#include <string>

namespace zellua::string::regex {

// Where `text` .. `end` is left with its leading and its trailing white space cut off.
void TrimBounds(const char* text, const char* end, const char*& first, const char*& last);

// The first match of `pattern` in `subject` .. `end`: false when there is none; else its offset
// from `subject` and its length in bytes.
bool Search(const char* subject, const char* end, const char* pattern, std::size_t patternLength,
            std::size_t& position, std::size_t& length);

// `first` .. `last` with the matches of `pattern` (every one, or only the first) replaced by
// `format` (Boost's default format syntax), appended to `out`.
void Replace(std::string& out, const char* first, const char* last, const char* pattern, std::size_t patternLength,
             const std::string& format, bool all);

}  // namespace zellua::string::regex
