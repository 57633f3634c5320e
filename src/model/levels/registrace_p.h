// registrace_p.h — private to the level classes: how a class registers its stored table and its
// computed properties with its metaclass. Included only by the .cpp files of this folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/classinfo.h"
#include "framework/propaccess.h"
#include "model/levels/lesniprvek.h"
#include "platform/sys/text.h"

namespace dozizi::model::detail {

// A stored field whose write runs a setter (the key setters).
struct TSetr {
  const char* Jmeno;   // the field's own name
  void (*PisS)(TLesniPrvek&, const std::string&) = nullptr;
  void (*PisI)(TLesniPrvek&, std::int64_t) = nullptr;
  void (*PisR)(TLesniPrvek&, double) = nullptr;
};

// The body of a computed property (the sides it has).
struct TTelo {
  const char* Jmeno;
  std::string (*CtiS)(TLesniPrvek&) = nullptr;
  std::int64_t (*CtiI)(TLesniPrvek&) = nullptr;
  double (*CtiR)(TLesniPrvek&) = nullptr;
  void (*PisS)(TLesniPrvek&, const std::string&) = nullptr;
  void (*PisI)(TLesniPrvek&, std::int64_t) = nullptr;
  void (*PisR)(TLesniPrvek&, double) = nullptr;
  // A stored name (or alias) read or written through this body instead of the plain value.
  bool NadUlozenym = false;
};

// The bodies of the accessor files (exchange texts, area sums, codes and names) for the class named
// trida. A body marked NadUlozenym replaces the plain read or write of a stored name.
std::vector<TTelo> DalsiTela(const char* trida);
// The bodies of the calculations (model/calc) for the class named trida; they win over every other
// body of the same name.
const std::vector<TTelo>& TelaVypoctu(const char* trida);

enum TDruhV { kText, kInt, kReal, kBool, kObj };
enum TStrana { kCti, kPis, kObe };
struct TRadekV {
  const char* Trida;
  const char* Jmeno;
  TDruhV Druh;
  TStrana Strana;
  const char* Typ;
  bool ZapisUklada;
};

// Notes a computed property registered without any body (no code and no stored value behind it).
void ZaznamenejBezTela(const char* trida, const std::string& jmeno);

// The computed properties of the class, in declaration order.
std::vector<const TRadekV*> VypocteneTridy(const char* trida);
// The stored name behind an exchange or store form (LHC_KOD_XML → LHC_KOD), empty when none.
std::string ZakladniJmeno(const std::string& jmeno, const TRozlozeni& r);
// The whole number of a computed integer property `vlastnost` read from its stored value's text: 0 for
// an empty text; std::invalid_argument for a text that is no whole number, std::range_error for one
// beyond a 32-bit integer, each naming the property and the text.
std::int64_t CeleZTextu(const std::string& vlastnost, const std::string& text);

// The properties of the own stored fields of layout r: every name of a field, in table order; the
// aliases are not stored. Names made are appended to jmena.
std::vector<framework::TPropInfo> UlozeneVlastnosti(const TRozlozeni& r, const std::vector<TSetr>& setry,
                                                    std::vector<std::string>& jmena,
                                                    const std::vector<TTelo>& nad = {});
// True when the computed property named jmeno is registered already (by the parent class predek, or
// under a name of jmena, ignoring letter case).
bool UzRegistrovana(const framework::TMetaClass& predek, const std::vector<std::string>& jmena,
                    const std::string& jmeno);
// The computed property v (not class-typed) of the class named trida: the bodies given, else the stored
// value behind an exchange or store form, else an empty body (its sides only). Never stored.
framework::TPropInfo VypoctenaVlastnost(const char* trida, const TRozlozeni& r, const TRadekV& v,
                                        const std::vector<TTelo>& tela);

// Registers the own stored fields of layout r (see UlozeneVlastnosti).
template <class C>
void PridejUlozene(framework::TClassBuilder<C>& b, const TRozlozeni& r, const std::vector<TSetr>& setry,
                   std::vector<std::string>& jmena, const std::vector<TTelo>& nad = {}) {
  for (framework::TPropInfo& p : UlozeneVlastnosti(r, setry, jmena, nad)) b.Property(std::move(p));
}

// Registers the computed properties of the class named trida that are not registered yet (see
// VypoctenaVlastnost). Class-typed ones go to objekt, which answers whether it registered the property.
template <class C, class O>
void PridejVypoctene(framework::TClassBuilder<C>& b, const char* trida, const TRozlozeni& r,
                     const std::vector<TTelo>& tela, std::vector<std::string>& jmena, O&& objekt) {
  const framework::TMetaClass& predek = C::inherited::ClassInfo();
  for (const TRadekV* v : VypocteneTridy(trida)) {
    const std::string n = v->Jmeno;
    if (UzRegistrovana(predek, jmena, n)) continue;
    if (v->Druh == kObj) {
      if (objekt(b, *v)) {
        b.Stored(false);
        jmena.push_back(n);
      }
      continue;
    }
    b.Property(VypoctenaVlastnost(trida, r, *v, tela));
    jmena.push_back(n);
  }
}

}  // namespace dozizi::model::detail
