/*
 * Trims white space, finds a first match and replaces matches using Boost.Regex. Search and
 * Replace compile their pattern on each call from a pointer and a byte length. The two trim
 * patterns are compiled once, as function statics.
 */
#include "RegexEngine.h"

#include <iterator>

#include <boost/regex.hpp>

namespace zellua::string::regex {

void TrimBounds(const char* text, const char* end, const char*& first, const char*& last) {
  static const boost::regex kLeading("\\A[\\s]*");
  static const boost::regex kTrailing("[\\s]*\\z");
  first = text;
  last = end;
  boost::cmatch match;
  if (boost::regex_search(text, end, match, kLeading)) first = match[0].second;
  // Searching from first rather than from text makes an all-white text give first == last. For "ab
  // " the trailing match starts at the space, so last points there.
  if (boost::regex_search(first, end, match, kTrailing)) last = match[0].first;
}

bool Search(const char* subject, const char* end, const char* pattern, std::size_t patternLength,
            std::size_t& position, std::size_t& length) {
  const boost::regex expression(pattern, pattern + patternLength);
  boost::cmatch match;
  if (!boost::regex_search(subject, end, match, expression)) return false;
  position = static_cast<std::size_t>(match.position(std::size_t{0}));
  length = static_cast<std::size_t>(match.length(0));
  return true;
}

void Replace(std::string& out, const char* first, const char* last, const char* pattern, std::size_t patternLength,
             const std::string& format, bool all) {
  const boost::regex expression(pattern, pattern + patternLength);
  // Text outside the matches is copied to out either way. Only how many matches are replaced
  // differs.
  const auto flags = all ? boost::format_default : boost::format_first_only;
  boost::regex_replace(std::back_inserter(out), first, last, expression, format, flags);
}

}  // namespace zellua::string::regex
