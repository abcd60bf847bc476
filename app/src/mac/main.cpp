#include <cstdio>

#include "App.h"
#include "QuitHandling.h"

int main(int, char**) {
  // Lines printed (Lua's print) show as they are printed, in their place among the reports on
  // standard error, also when standard output is a file or a pipe, which the C library would
  // otherwise fill in blocks and write out only when the program ends.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  const fennick::QuitHandling quit;
  return fennick::RunApplication();
}
