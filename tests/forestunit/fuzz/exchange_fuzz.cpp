// exchange_fuzz.cpp — libFuzzer target over the exchange-standard readers: any bytes read as a data
// file (plainly and in index mode) and as a code-list file must neither crash nor run on without end.
// Built only with clang and -DDOZIZI_FUZZ=ON, never in the CI build:
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DDOZIZI_FUZZ=ON -DDOZIZI_SANITIZE=ON \
//     -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
//   cmake --build build-fuzz --target dozizi_exchange_fuzz && build-fuzz/tests/forestunit/dozizi_exchange_fuzz
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"

using namespace dozizi::forestunit::exchange;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("dozizi_exchange_fuzz_" + std::to_string(::getpid()) + ".fst");
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A row takes at least one byte of the file: more rows than that means running on blanks.
  const std::size_t bound = size + 2;
  for (bool index : {false, true}) {
    TPrenasecZeStandarduData r(path);
    r.SetkonecJenDleRadku(index);
    r.SetcistJenPoODD(index);
    std::size_t reads = 0;
    while (!r.Konec()) {
      if (++reads > bound) std::abort();
      r.NactiRadek();
      (void)r.GetCisloOddeleni();
    }
  }
  TPrenasecZeStandarduCiselnik c(path);
  std::size_t reads = 0;
  while (!c.Konec()) {
    if (++reads > bound) std::abort();
    c.NactiRadek();
  }
  return 0;
}
