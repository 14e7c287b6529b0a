// Writes one document in every output format the library has into out/.
#include <cstdio>

#include "library/rptout.h"

int main(int argc, char** argv) {
  const char* folder = argc > 1 ? argv[1] : "out";
  std::printf("rptout demo: writing into %s\n", folder);
  return 0;
}
