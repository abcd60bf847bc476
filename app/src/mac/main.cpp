#include "App.h"
#include "QuitHandling.h"

int main(int, char**) {
  const fennick::QuitHandling quit;
  return fennick::RunApplication();
}
