// kolonkydotazu.h — the query-column catalogue: the row-view columns a selection or an export offers,
// each with its level, an optional condition, whether it is exported, its type kind and text length.
// A catalogue is a forest set, saved and loaded as a model file like any other.
#pragma once

#include <cstdint>
#include <string>

#include "framework/classinfo.h"
#include "model/lesnimnozina.h"

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::rowview {

class TKolonkaDotazu : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TKolonkaDotazu, model::TObecnyLesniPrvek)

 public:
  std::string Kolonka, Objekt, Podminka;
  std::int32_t DelkaFtString = 0;
  framework::TTypeKind TypeKind = framework::TTypeKind::tkUnknown;   // not stored

  const std::string& GetExportovat() const { return FExportovat; }
  // "ANO" when the trimmed, upper-cased text begins with "A"; otherwise "NE".
  void SetExportovat(const std::string& s);
  std::string GetTypeKind_nazev() const;
  // The names of the kinds 0 to 17 (exact case) set that kind; any other text changes nothing.
  void SetTypeKind_nazev(const std::string& s);

 private:
  std::string FExportovat = "NE";
};

class TKolonkaDotazuMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TKolonkaDotazuMN, model::TLesniMnozina)

 public:
  TKolonkaDotazuMN();
  std::string Nazev, OdkudPochazi;

  void pridej(const std::string& VKolonka, const std::string& VObjekt, const std::string& VPodminka,
              framework::TTypeKind VTypeKind, std::int32_t VDelkaFtString, const std::string& VExportovat);
  // Replaces the content by the 302 standard columns.
  void NovyDotaz();
};

// Start-up: registers the catalogue classes and installs the row view as the model's condition
// evaluator.
void RegisterRowViewClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::rowview
