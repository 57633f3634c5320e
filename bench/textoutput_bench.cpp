// textoutput_bench.cpp — the export road: records written through the text-file device, and an
// interpreter walking a compartment-sized tree into it. A forest unit exports some 10,000–100,000
// records of 100–300 characters, most of them ASCII with a few Czech letters.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "framework/entity.h"
#include "framework/output/interpret.h"
#include "framework/output/textfiledevice.h"
#include "framework/typeelement.h"

namespace {

using namespace dozizi::framework;

std::filesystem::path BenchFile(const char* name) {
  return std::filesystem::temp_directory_path() / ("dozizi-bench-" + std::to_string(::getpid()) + "-" + name);
}

// 10,000 records per iteration; the argument 0 writes ASCII, 1 a record with Czech letters.
void BM_TextFileDeviceRecords(benchmark::State& state) {
  const std::string record = state.range(0) == 0
                                 ? "12@ 1a@ 2 @1@SM@45@1234.50@0.13@" + std::string(120, 'x')
                                 : "12@ 1a@ 2 @1@Žďár nad Sázavou, lesní úsek Řečice@1234.50@" + std::string(80, 'x');
  const auto path = BenchFile("records.txt");
  for (auto _ : state) {
    TTextFileDevice device;
    device.SetFileName(path.string());
    for (int i = 0; i < 10'000; ++i) device.WriteLnText(record);
    device.Close();
  }
  state.SetItemsProcessed(state.iterations() * 10'000);
  std::filesystem::remove(path);
}
BENCHMARK(BM_TextFileDeviceRecords)->Arg(0)->Arg(1);

// Writes one line per value element it meets.
class TLineInterpret : public TInterpret {
 public:
  void Process(TElement* e) override {
    if (auto* s = dynamic_cast<TStringElement*>(e)) GetDevice()->WriteLnText(s->GetAsString());
  }
};

// 100 compartments of 100 records each, walked into a file.
void BM_InterpretExport(benchmark::State& state) {
  TOwnerEntity root;
  for (int c = 0; c < 100; ++c) {
    auto* compartment = new TOwnerEntity();
    root.AddElement(compartment);
    for (int r = 0; r < 100; ++r)
      compartment->AddElement(TStringElement::CreateValue(std::to_string(c) + "@" + std::to_string(r) + "@SM@1234.50"));
  }
  const auto path = BenchFile("export.txt");
  for (auto _ : state) {
    TTextFileDevice device;
    TLineInterpret interpret;
    {
      TDeviceBinding binding(interpret, &device);
      device.SetFileName(path.string());
      interpret.SetInput(&root);
      interpret.DoIt();
    }
    device.Close();
  }
  state.SetItemsProcessed(state.iterations() * 10'000);
  std::filesystem::remove(path);
}
BENCHMARK(BM_InterpretExport);

}  // namespace
